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

# Build-time switches (the defaults are what the build and the CI use):
#   KELVOR_PCH       the shared precompiled headers below.
#   KELVOR_LLD       links with lld where the compiler can use it (else the default
#                    linker): the test programs link several times faster.
#   KELVOR_TEST_OPT  the optimisation of the test units themselves (the code under
#                    test keeps the build type's): a test unit is mostly GoogleTest
#                    macros, whose optimisation costs a quarter of its compile time
#                    and buys nothing.
option(KELVOR_PCH "Shared precompiled headers" ON)
option(KELVOR_UNITY "Compile each library's units in batches (unity build)" ON)
set(KELVOR_UNITY_BATCH 8 CACHE STRING "Units of a library compiled together")
# The test programs' units in batches as well: a test unit is mostly GoogleTest and
# Qt templates, instantiated once per batch instead of once per unit, which halves
# the test units' compile time. Their fixtures, helpers and constants have names of
# their own, and a test's suite and name are unique in its program.
option(KELVOR_UNITY_TESTS "Compile each test program's units in batches" ON)
option(KELVOR_LLD "Link with lld when available" ON)
set(KELVOR_TEST_OPT -O1 CACHE STRING "Optimisation of the test units")

if(KELVOR_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld KELVOR_HAS_LLD)
  if(KELVOR_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

function(kelvor_use_pch name owner)
  if(KELVOR_PCH)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  endif()
endfunction()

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
  if(KELVOR_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELVOR_UNITY_BATCH})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_LINKS})
  if(A_GUI)
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort)
    # The ui_*.h headers of the library's .ui files, under the path the form
    # headers include them by ("stock/gui/ui_EstMov.h"). They are made by rules of
    # their own, not by AUTOUIC: AUTOUIC tells the build only of headers at the
    # top of its folder, so a header under such a path, which forms of other
    # libraries include as well, was rewritten unseen and their objects stayed
    # stale. A rule names the header as its product: every object that includes
    # it is rebuilt when the .ui changes (and none when uic writes the same text).
    set(ui_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
    set(stamps)
    target_include_directories(${name} PUBLIC ${ui_dir})
    foreach(source IN LISTS A_SOURCES)
      if(NOT source MATCHES "\\.ui$")
        continue()
      endif()
      get_filename_component(full ${source} ABSOLUTE)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${full})
      get_filename_component(rel_dir ${rel} DIRECTORY)
      get_filename_component(stem ${full} NAME_WE)
      set(header ${ui_dir}/${rel_dir}/ui_${stem}.h)
      set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_uic/ui_${stem}.stamp)
      add_custom_command(
        OUTPUT ${stamp}
        BYPRODUCTS ${header}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ui_dir}/${rel_dir} ${CMAKE_CURRENT_BINARY_DIR}/${name}_uic
        COMMAND Qt6::uic -o ${stamp}.h ${full}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${stamp}.h ${header}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${full} Qt6::uic
        COMMENT "uic ${rel}"
        VERBATIM)
      list(APPEND stamps ${stamp})
    endforeach()
    # A target of their own, which the library's moc step may wait for (the moc
    # reads the form headers that include them) without waiting for itself.
    if(stamps)
      add_custom_target(${name}_ui DEPENDS ${stamps})
      add_dependencies(${name} ${name}_ui)
    endif()
    set_target_properties(${name} PROPERTIES AUTOUIC OFF)
    kelvor_use_pch(${name} kelvor_gui_pch)
  else()
    kelvor_use_pch(${name} kelvor_core_pch)
  endif()
endfunction()

# kelvor_unity_apart(<target> <unit.cpp> ...)
#   Units compiled on their own, outside the batches of their library (or test
#   program): their file-local helpers share a name with another unit's. Called in
#   the target's folder. A new unit gives its file-local helpers names of its own
#   instead, a test's fixtures and helpers too.
function(kelvor_unity_apart name)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# One small library owns each precompiled header; the libraries and tests reuse it.
# A unit built with other definitions than its owner still compiles, only without
# the header (GCC says so under -Winvalid-pch).
function(kelvor_pch name)
  cmake_parse_arguments(A "" "" "HEADERS;LINKS" ${ARGN})
  add_library(${name} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_stub.cpp)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  if(KELVOR_PCH)
    target_precompile_headers(${name} PRIVATE ${A_HEADERS})
  endif()
endfunction()
kelvor_pch(kelvor_core_pch HEADERS ${KELVOR_CORE_PCH} LINKS Qt6::Core)
kelvor_pch(kelvor_gui_pch HEADERS ${KELVOR_GUI_PCH} LINKS Qt6::Core Qt6::Gui Qt6::Widgets)
kelvor_pch(kelvor_test_pch HEADERS ${KELVOR_CORE_PCH} <gtest/gtest.h> LINKS Qt6::Core GTest::gtest)
kelvor_pch(kelvor_test_gui_pch HEADERS ${KELVOR_GUI_PCH} <QApplication> <gtest/gtest.h>
           LINKS Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest)
if(KELVOR_TEST_OPT)
  # The test units' header is made as they are compiled.
  target_compile_options(kelvor_test_pch PRIVATE ${KELVOR_TEST_OPT})
  target_compile_options(kelvor_test_gui_pch PRIVATE ${KELVOR_TEST_OPT})
endif()

function(kelvor_test name)
  cmake_parse_arguments(A "DB;GUI" "TIMEOUT;LOCK" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(KELVOR_UNITY AND KELVOR_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELVOR_UNITY_BATCH})
  endif()
  if(A_GUI)
    target_link_libraries(${name} PRIVATE kvtest_gui_main)
    kelvor_use_pch(${name} kelvor_test_gui_pch)
  else()
    target_link_libraries(${name} PRIVATE kvtest_main)
    kelvor_use_pch(${name} kelvor_test_pch)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LINKS} kvtest GTest::gtest GTest::gmock)
  if(KELVOR_TEST_OPT)
    target_compile_options(${name} PRIVATE ${KELVOR_TEST_OPT})
  endif()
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
  # Tests that share something of the server beyond their own database (a
  # server-wide named lock, a scratch database of fixed name) run one at a time.
  if(A_LOCK)
    list(APPEND props RESOURCE_LOCK ${A_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# Qt's generators run only for the targets that need them: the moc for a target one
# of whose units (or the header of the same name beside it) declares Q_OBJECT,
# Q_GADGET or Q_NAMESPACE or includes a moc file, the uic for one that lists a .ui
# form or includes a ui_ header. Without this every test and benchmark paid a
# generator step and the compile of an empty unit. Called once, after every folder
# is added; scripts/build.sh configures on every run, so a unit that gains its
# first Q_OBJECT is seen by the next build (a bare "cmake --build" needs a
# "cmake ." first).
function(kelvor_autogen_where_needed)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(moc ${target} AUTOMOC)
      get_target_property(uic ${target} AUTOUIC)
      if(NOT moc AND NOT uic)
        continue()
      endif()
      get_target_property(source_dir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      set(needs_moc OFF)
      set(needs_uic OFF)
      foreach(source IN LISTS sources)
        if(source MATCHES "\\$<")
          # A source chosen by a generator expression: left to the generators.
          set(needs_moc ON)
          set(needs_uic ON)
          break()
        endif()
        get_filename_component(full ${source} ABSOLUTE BASE_DIR ${source_dir})
        if(full MATCHES "\\.ui$")
          set(needs_uic ON)
          continue()
        endif()
        get_filename_component(stem ${full} NAME_WLE)
        get_filename_component(folder ${full} DIRECTORY)
        foreach(file IN ITEMS ${full} ${folder}/${stem}.h ${folder}/${stem}.hpp ${folder}/${stem}_p.h)
          if(EXISTS ${file} AND NOT IS_DIRECTORY ${file})
            file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#[ \t]*include[ \t]*[\"<]([^\">]*/)?(moc_|ui_|[^\">]*\\.moc)")
            foreach(hit IN LISTS hits)
              if(hit MATCHES "ui_")
                set(needs_uic ON)
              else()
                set(needs_moc ON)
              endif()
            endforeach()
          endif()
        endforeach()
      endforeach()
      if(NOT needs_moc)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      endif()
      if(NOT needs_uic)
        set_target_properties(${target} PROPERTIES AUTOUIC OFF)
      endif()
    endforeach()
  endwhile()
endfunction()
