# The layer check on small layouts made for it (cmake -DWORK=folder -P check_layers_test.cmake): two
# layers, low and high above it; the check must pass a downward include and refuse an upward one and
# one of a header that belongs to no layer.

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(root ${WORK}/src)
file(WRITE ${root}/low/base.h "#pragma once\n")
file(WRITE ${root}/high/top.h "#pragma once\n#include \"low/base.h\"\n")
file(WRITE ${root}/high/testing_support.h "#pragma once\n")

function(check name low_source expect_failure expected_text)
  file(WRITE ${root}/low/base.cpp "${low_source}")
  file(WRITE ${WORK}/manifest.cmake
    "set(ROOT \"${root}\")\nset(LAYERS low high)\n"
    "set(FILES_low \"${root}/low/base.cpp;${root}/low/base.h\")\nset(ALLOWED_low low)\n"
    "set(FILES_high \"${root}/high/top.h\")\nset(ALLOWED_high high low)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${WORK}/manifest.cmake
                          -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
                  RESULT_VARIABLE result ERROR_VARIABLE output)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "${name}: the check passed")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the check failed:\n${output}")
  endif()
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  string(FIND "${output}" "${expected_text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: \"${expected_text}\" not in the output:\n${output}")
  endif()
endfunction()

check("downward" "#include \"base.h\"\n" FALSE "")
check("upward" "#include \"base.h\"\n#include \"high/top.h\"\n" TRUE
  "low/base.cpp (low) includes \"high/top.h\" of high, a layer it does not build on")
check("no layer" "#include \"../high/testing_support.h\"\n" TRUE
  "low/base.cpp (low) includes \"../high/testing_support.h\", which belongs to no layer")
