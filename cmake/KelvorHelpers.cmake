# Helpers every folder uses to declare its libraries and tests.
#
# kelvor_library(<name> [GUI] SOURCES ... [LINKS ...])
#   A static library. Without GUI it links Qt6::Core only (data modules and helpers);
#   with GUI it also links Widgets, PrintSupport and SerialPort and uses the shared
#   precompiled header of the few Qt widget headers the screens use. A screen's
#   .ui file is listed among its SOURCES; its form header includes the generated
#   "<folder>/ui_<Name>.h", which users of the library find as well.
#
# kelvor_test(<name> [DB] [GUI] SOURCES ... [LINKS ...] [TIMEOUT s])
#   A GoogleTest executable, each test case a CTest test. DB makes the cases require
#   the private MariaDB server fixture; GUI runs them with a QApplication (offscreen).

set(KELVOR_GUI_PCH
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QPlainTextEdit>
  <QComboBox> <QCheckBox> <QTimer> <QKeyEvent> <QString> <QStringList>)

function(kelvor_library name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_LINKS})
  if(A_GUI)
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort)
    # Where AUTOUIC writes the ui_*.h headers of the library's .ui files.
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
    if(TARGET kelvor_gui_pch)
      target_precompile_headers(${name} REUSE_FROM kelvor_gui_pch)
    endif()
  endif()
endfunction()

# One object library owns the GUI precompiled header; the GUI libraries reuse it.
add_library(kelvor_gui_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_stub.cpp)
target_link_libraries(kelvor_gui_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(kelvor_gui_pch PRIVATE ${KELVOR_GUI_PCH})

function(kelvor_test name)
  cmake_parse_arguments(A "DB;GUI" "TIMEOUT" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE kvtest_gui_main)
  else()
    target_link_libraries(${name} PRIVATE kvtest_main)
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
