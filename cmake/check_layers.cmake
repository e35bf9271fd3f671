# Checks the includes of layered code (cmake -DMANIFEST=file -P check_layers.cmake). The manifest
# sets ROOT, LAYERS, and for each layer FOLDER_<layer> (its folder: every header and source under it
# belongs to the layer) and ALLOWED_<layer> (itself and the layers below it). Tests, benchmarks and
# fuzz targets include nothing on the layer's behalf and are not checked. An include "x/y.h" is
# looked for beside the including file, then under ROOT; one found under ROOT must lie in the folder
# of an allowed layer. Every refused include is listed, and the check fails.

cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

# The layer whose folder holds the file, or "".
function(owner_of file out)
  set(owner "")
  foreach(layer IN LISTS LAYERS)
    string(FIND "${file}" "${FOLDER_${layer}}/" at)
    if(at EQUAL 0)
      set(owner ${layer})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

set(refused "")
foreach(layer IN LISTS LAYERS)
  file(GLOB_RECURSE files ${FOLDER_${layer}}/*.h ${FOLDER_${layer}}/*.cpp)
  list(FILTER files EXCLUDE REGEX "_(test|benchmark|fuzz)\\.cpp$")
  foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" name "${line}")
      set(found "")
      foreach(candidate ${folder}/${name} ${ROOT}/${name})
        if(EXISTS ${candidate})
          get_filename_component(found ${candidate} ABSOLUTE)
          break()
        endif()
      endforeach()
      string(FIND "${found}" "${ROOT}/" under)
      if(NOT under EQUAL 0)
        continue()  # a header outside the layered code, or none
      endif()
      owner_of(${found} owner)
      file(RELATIVE_PATH shown ${ROOT} ${file})
      if(owner STREQUAL "")
        string(APPEND refused "\n  ${shown} (${layer}) includes \"${name}\", which lies in no layer's folder")
      elseif(NOT owner IN_LIST ALLOWED_${layer})
        string(APPEND refused "\n  ${shown} (${layer}) includes \"${name}\" of ${owner}, a layer it does not build on")
      endif()
    endforeach()
  endforeach()
endforeach()

if(refused)
  message(FATAL_ERROR "Includes against the layering:${refused}")
endif()
