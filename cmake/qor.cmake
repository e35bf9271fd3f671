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

# qor_benchmark(NAME name SOURCES ... LIBS ...): a Google Benchmark binary (built, not run by CTest).
function(qor_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  qor_warnings(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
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
