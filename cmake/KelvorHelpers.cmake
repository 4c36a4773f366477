# Helpers every folder uses to declare its libraries and tests.
#
# kelvor_library(<name> [GUI] SOURCES ... [LINKS ...])
#   A static library. Without GUI it links Qt6::Core only (data modules and helpers)
#   and uses the shared precompiled header of the Qt Core headers; with GUI it also
#   links Widgets, PrintSupport and SerialPort and uses the shared precompiled header
#   that adds the few Qt widget headers the screens use. A screen's
#   .ui file is listed among its SOURCES; its form header includes the generated
#   "<folder>/ui_<Name>.h", which users of the library find as well.
#
# kelvor_test(<name> [DB] [GUI] SOURCES ... [LINKS ...] [TIMEOUT s])
#   A GoogleTest executable, each test case a CTest test. DB makes the cases require
#   the private MariaDB server fixture; GUI runs them with a QApplication (offscreen).
#   The test units share a precompiled header of GoogleTest and the Qt headers.
#
# Most of a unit's compile time goes to the Qt, standard library and GoogleTest
# headers (over a hundred thousand lines each time), not to the project's own, so
# each kind of unit reuses one precompiled header of them, made once per build.

set(KELVOR_CORE_PCH
  <QString> <QStringList> <QList> <QByteArray> <QHash> <QMap> <QSet> <QVariant>
  <QDate> <QDateTime> <QFile> <QFileInfo> <QDir> <QRegularExpression> <QTimer>
  <functional> <memory> <optional> <vector>)
set(KELVOR_GUI_PCH ${KELVOR_CORE_PCH}
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QPlainTextEdit>
  <QComboBox> <QCheckBox> <QKeyEvent>)

function(kelvor_library name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_LINKS})
  if(A_GUI)
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort)
    # Where AUTOUIC writes the ui_*.h headers of the library's .ui files.
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
    target_precompile_headers(${name} REUSE_FROM kelvor_gui_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM kelvor_core_pch)
  endif()
endfunction()

# One small library owns each precompiled header; the libraries and tests reuse it.
# A unit built with other definitions than its owner still compiles, only without
# the header (GCC says so under -Winvalid-pch).
function(kelvor_pch name)
  cmake_parse_arguments(A "" "" "HEADERS;LINKS" ${ARGN})
  add_library(${name} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_stub.cpp)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
endfunction()
kelvor_pch(kelvor_core_pch HEADERS ${KELVOR_CORE_PCH} LINKS Qt6::Core)
kelvor_pch(kelvor_gui_pch HEADERS ${KELVOR_GUI_PCH} LINKS Qt6::Core Qt6::Gui Qt6::Widgets)
kelvor_pch(kelvor_test_pch HEADERS ${KELVOR_CORE_PCH} <gtest/gtest.h> LINKS Qt6::Core GTest::gtest)
kelvor_pch(kelvor_test_gui_pch HEADERS ${KELVOR_GUI_PCH} <QApplication> <gtest/gtest.h>
           LINKS Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest)

function(kelvor_test name)
  cmake_parse_arguments(A "DB;GUI" "TIMEOUT" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE kvtest_gui_main)
    target_precompile_headers(${name} REUSE_FROM kelvor_test_gui_pch)
  else()
    target_link_libraries(${name} PRIVATE kvtest_main)
    target_precompile_headers(${name} REUSE_FROM kelvor_test_pch)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LINKS} kvtest GTest::gtest GTest::gmock)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # gtest_discover_tests splits a list value into separate arguments, so each
  # variable goes through a property of its own (the offscreen platform is also set
  # by the test main).
  set(props TIMEOUT ${A_TIMEOUT} ENVIRONMENT "KV_TESTDB_INFO=${KELVOR_TESTDB_DIR}/info")
  if(A_DB)
    list(APPEND props FIXTURES_REQUIRED testdb)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
