# Helpers shared by every folder of the build.

# GCC's warning of a class of its own file's unnamed namespace used by a class that other files may
# see is left out: in a batch of the unity build every source is an included file, where it would
# name every test fixture.
function(qor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Test code itself is compiled without optimisation in the sanitizer build: its bodies of assertions
# cost most of the build there and little of the run, while the code under test keeps -O1.
function(qor_test_compile_options target)
  if(QOR_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# The headers of the standard library that most of the product's sources include, and Qt's that the
# code of its windows includes: parsing them was a quarter of compiling a source, and more than half
# of compiling one that includes Qt's. qor_precompiled_headers(target [QT]) precompiles them once for
# the sources of a library or program of several sources (QT: with Qt's), with its own options.
set(QOR_PRECOMPILED_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <functional> <map> <memory> <optional> <set> <sstream>
  <string> <string_view> <utility> <vector>)
set(QOR_QT_PRECOMPILED_HEADERS
  <QAction> <QApplication> <QDialog> <QFileDialog> <QHeaderView> <QKeyEvent> <QLabel> <QMainWindow> <QMenu>
  <QMessageBox> <QMouseEvent> <QPainter> <QPlainTextEdit> <QPushButton> <QSettings> <QStatusBar> <QString>
  <QStringList> <QTableView> <QTimer> <QTreeWidget> <QWidget>)

function(qor_precompiled_headers target)
  cmake_parse_arguments(P "QT" "" "" ${ARGN})
  set(headers ${QOR_PRECOMPILED_HEADERS})
  if(P_QT)
    list(APPEND headers ${QOR_QT_PRECOMPILED_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The headers that most tests include, precompiled once for all test binaries of a build: parsing them
# was a fifth of compiling a test. Every test binary is compiled with the same options (its own
# definitions and include folders aside, which these headers do not read), so the first one's
# precompiled header serves the rest.
set(QOR_TEST_PRECOMPILED_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <chrono> <cmath> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <string> <thread> <vector>)

# A test of the code of windows (QT) has a header of its own that holds Qt's as well.
function(qor_test_precompiled_headers target)
  cmake_parse_arguments(P "QT" "" "" ${ARGN})
  # Qt asks for position-independent code of what uses it; every test takes it, so that all share one
  # header. A binary whose options still differ says so.
  target_compile_options(${target} PRIVATE -fPIC -Winvalid-pch)
  get_property(host GLOBAL PROPERTY QOR_TEST_PRECOMPILED_HEADERS_HOST)
  if(P_QT)
    target_precompile_headers(${target} PRIVATE ${QOR_TEST_PRECOMPILED_HEADERS} ${QOR_QT_PRECOMPILED_HEADERS})
  elseif(host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    target_precompile_headers(${target} PRIVATE ${QOR_TEST_PRECOMPILED_HEADERS})
    set_property(GLOBAL PROPERTY QOR_TEST_PRECOMPILED_HEADERS_HOST ${target})
  endif()
endfunction()

# qor_test(NAME name [QT] SOURCES ... LIBS ...): a GoogleTest binary beside the programs, run by CTest
# (QT: a test of the code of windows). Parameterised cases are named by their own names only, without
# the printed parameter value.
function(qor_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  qor_warnings(${T_NAME})
  qor_test_compile_options(${T_NAME})
  if(T_QT)
    qor_test_precompiled_headers(${T_NAME} QT)
  else()
    qor_test_precompiled_headers(${T_NAME})
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} qor_testing GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${QOR_BIN_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qor_benchmark(NAME name SOURCES ... LIBS ... [OWN_FOLDER]): a Google Benchmark binary (built, not run
# by CTest), in the builds that measure: not in the sanitizer and fuzz builds, whose checks its
# figures would measure. OWN_FOLDER puts it in build/NAME, for benchmarks of the calculation library's
# exports, which look for their database beside the calling program.
function(qor_benchmark)
  cmake_parse_arguments(B "OWN_FOLDER" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND OR QOR_SANITIZE OR QOR_FUZZ)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  qor_warnings(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(B_OWN_FOLDER)
    set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${B_NAME})
  endif()
endfunction()

# qor_folder_test(NAME name SOURCES ... LIBS ...): a GoogleTest binary in a folder of its own
# (build/NAME), for tests that call the calculation library's exports, through libqordll.so or the
# entry layer (LIBS says which): the library makes the calling program's folder current and looks for
# its database and spectra files there, so these tests place them beside their binary and leave the
# programs' folder and its demo database untouched. The tests of one binary share that folder, so
# they do not run at the same time.
function(qor_folder_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  qor_warnings(${T_NAME})
  qor_test_compile_options(${T_NAME})
  qor_test_precompiled_headers(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE qor_test_database ${T_LIBS} qor_testing GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE QOR_SPECTRA_DIR="${CMAKE_SOURCE_DIR}/data/spectra"
    QOR_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo" QOR_BIN_DIR="${QOR_BIN_DIR}")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${T_NAME})
  gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES RESOURCE_LOCK ${T_NAME}_folder ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Fuzzing. A build configured with -DQOR_FUZZ=ON and clang (./qor test does it in build-fuzz/) has
# every source instrumented for libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer;
# `cmake --build build-fuzz --target qor_fuzzers` builds only the fuzz targets and what they need.
#
# qor_fuzz_target(NAME name SOURCES ... LIBS ... CORPUS dir): a libFuzzer binary from sources that
# define LLVMFuzzerTestOneInput (beside the code, as name_fuzz.cpp), and a CTest test labelled
# "fuzz" that runs it for QOR_FUZZ_SECONDS (30) seconds, starting from the seed inputs in CORPUS
# (a folder of the source tree, only read) and keeping what it finds in build-fuzz/fuzz/name/.
# A crash, a sanitizer report, an input slower than 10 s or above 2 GB fails the test; the input
# is left in build-fuzz/fuzz/name/ as crash-*, timeout-* or oom-*. Outside a fuzz build it does
# nothing. By hand, longer: build-fuzz/bin/name -max_total_time=600 build-fuzz/fuzz/name/corpus dir
function(qor_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT QOR_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  qor_warnings(${F_NAME})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  add_dependencies(qor_fuzzers ${F_NAME})
  set(work ${CMAKE_BINARY_DIR}/fuzz/${F_NAME})
  file(MAKE_DIRECTORY ${work}/corpus)
  add_test(NAME fuzz_${F_NAME}
    COMMAND ${F_NAME} -max_total_time=${QOR_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${work}/ ${work}/corpus ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS}
    WORKING_DIRECTORY ${work})
  set_tests_properties(fuzz_${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# qor_layer(NAME name SOURCES ... LIBS ... [PRIVATE_LIBS ...] [OBJECT]): one layer of a subsystem, a
# static library (OBJECT: an object library, whose objects a shared library can be made of) that
# links the layers below it in LIBS. Its code is hidden, as everything in the shared libraries but
# their C entry points. A layer without sources yet is an interface library, so that the layers above
# can link it already. Headers of the same name as a source belong to the layer; other headers are
# listed among its sources.
function(qor_layer)
  cmake_parse_arguments(L "OBJECT" "NAME" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT L_SOURCES)
    add_library(${L_NAME} INTERFACE)
    target_link_libraries(${L_NAME} INTERFACE ${L_LIBS})
    return()
  endif()
  if(L_OBJECT)
    add_library(${L_NAME} OBJECT ${L_SOURCES})
  else()
    add_library(${L_NAME} STATIC ${L_SOURCES})
  endif()
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${L_NAME} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  set_target_properties(${L_NAME} PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  qor_warnings(${L_NAME})
  qor_precompiled_headers(${L_NAME})
endfunction()

# qor_layer_check(NAME name ROOT folder LAYERS target...): a file's layer is the folder of its layer's
# target (with everything under it, such as its testing/ folder); the build refuses an include, by a
# file of one of the layers, of a header under ROOT that lies in the folder of a layer the including
# layer does not link (directly or through the layers it links), or in no layer's folder at all.
# Tests, benchmarks and fuzz targets are left out: their targets' links say what they may use. A
# layer's sources must lie in its folder.
function(qor_layer_check)
  cmake_parse_arguments(C "" "NAME;ROOT" "LAYERS" ${ARGN})
  set(manifest "set(ROOT \"${C_ROOT}\")\nset(LAYERS ${C_LAYERS})\n")
  set(watched ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
  foreach(layer IN LISTS C_LAYERS)
    get_target_property(type ${layer} TYPE)
    get_target_property(dir ${layer} SOURCE_DIR)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(sources ${layer} SOURCES)
      foreach(source IN LISTS sources)
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
        string(FIND "${source}" "${dir}/" at)
        if(NOT at EQUAL 0)
          message(FATAL_ERROR "${source} is a source of ${layer} but lies outside its folder ${dir}")
        endif()
      endforeach()
    endif()
    # The layers it may include: itself and every layer it links, directly or through another.
    set(allowed ${layer})
    set(pending ${layer})
    while(pending)
      list(POP_FRONT pending current)
      get_target_property(current_type ${current} TYPE)
      if(current_type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(links ${current} LINK_LIBRARIES)
      endif()
      foreach(link IN LISTS links)
        if(link IN_LIST C_LAYERS AND NOT link IN_LIST allowed)
          list(APPEND allowed ${link})
          list(APPEND pending ${link})
        endif()
      endforeach()
    endwhile()
    string(APPEND manifest "set(FOLDER_${layer} \"${dir}\")\nset(ALLOWED_${layer} ${allowed})\n")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
    list(APPEND watched ${files})
  endforeach()
  set(manifest_file ${CMAKE_CURRENT_BINARY_DIR}/${C_NAME}_layers.cmake)
  file(WRITE ${manifest_file} "${manifest}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${C_NAME}_layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${watched} ${manifest_file}
    COMMENT "Checking that the layers of ${C_NAME} include only what lies below them")
  add_custom_target(${C_NAME}_layer_check ALL DEPENDS ${stamp})
endfunction()
