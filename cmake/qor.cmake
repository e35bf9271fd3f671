# Helpers shared by every folder of the build.

function(qor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# qor_test(NAME name SOURCES ... LIBS ...): a GoogleTest binary beside the programs, run by CTest.
function(qor_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  qor_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${QOR_BIN_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qor_benchmark(NAME name SOURCES ... LIBS ... [OWN_FOLDER]): a Google Benchmark binary (built, not run
# by CTest). OWN_FOLDER puts it in build/NAME, for benchmarks of the calculation library's exports,
# which look for their database beside the calling program.
function(qor_benchmark)
  cmake_parse_arguments(B "OWN_FOLDER" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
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
# (build/NAME), for tests that call the calculation library's exports: the library makes the calling
# program's folder current and looks for its database and spectra files there, so these tests place
# them beside their binary and leave the programs' folder and its demo database untouched. The tests
# of one binary share that folder, so they do not run at the same time.
function(qor_folder_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  qor_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE qordll qor_dbbuild ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE QOR_SPECTRA_DIR="${CMAKE_SOURCE_DIR}/data/spectra"
    QOR_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo" QOR_BIN_DIR="${QOR_BIN_DIR}")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${T_NAME})
  gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK ${T_NAME}_folder ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
