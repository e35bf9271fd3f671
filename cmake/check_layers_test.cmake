# The layer check on small layouts made for it (cmake -DWORK=folder -P check_layers_test.cmake): two
# layers, low and high above it, each a folder; the check must pass a downward include, also from a
# layer's testing/ folder, refuse an upward one, one from the layer's testing/ folder and one of a
# header in no layer's folder, and leave tests out.

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(root ${WORK}/src)
file(WRITE ${root}/low/base.h "#pragma once\n")
file(WRITE ${root}/high/top.h "#pragma once\n#include \"low/base.h\"\n")
file(WRITE ${root}/high/testing/top_support.h "#pragma once\n#include \"low/base.h\"\n")
file(WRITE ${root}/shared/loose.h "#pragma once\n")
file(WRITE ${WORK}/manifest.cmake
  "set(ROOT \"${root}\")\nset(LAYERS low high)\n"
  "set(FOLDER_low \"${root}/low\")\nset(ALLOWED_low low)\n"
  "set(FOLDER_high \"${root}/high\")\nset(ALLOWED_high high low)\n")

# Writes the file (of the low layer), runs the check, and compares its outcome and output; the file
# is removed again.
function(check name file content expect_failure expected_text)
  file(WRITE ${root}/${file} "${content}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${WORK}/manifest.cmake
                          -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
                  RESULT_VARIABLE result ERROR_VARIABLE output)
  file(REMOVE ${root}/${file})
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

check("downward" low/base.cpp "#include \"base.h\"\n" FALSE "")
check("upward" low/base.cpp "#include \"base.h\"\n#include \"high/top.h\"\n" TRUE
  "low/base.cpp (low) includes \"high/top.h\" of high, a layer it does not build on")
check("upward from test support" low/testing/base_support.h "#include \"high/testing/top_support.h\"\n" TRUE
  "low/testing/base_support.h (low) includes \"high/testing/top_support.h\" of high, a layer it does not build on")
check("no layer" low/base.cpp "#include \"shared/loose.h\"\n" TRUE
  "low/base.cpp (low) includes \"shared/loose.h\", which lies in no layer's folder")
check("tests left out" low/base_test.cpp "#include \"high/top.h\"\n" FALSE "")
