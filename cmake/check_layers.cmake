# Checks the includes of layered code (cmake -DMANIFEST=file -P check_layers.cmake). The manifest
# sets ROOT, LAYERS, and for each layer FILES_<layer> (the files it owns) and ALLOWED_<layer> (itself
# and the layers below it). An include "x/y.h" is looked for beside the including file, then under
# ROOT; one found under ROOT must belong to an allowed layer. Every refused include is listed, and
# the check fails.

cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

foreach(layer IN LISTS LAYERS)
  foreach(file IN LISTS FILES_${layer})
    set("OWNER_${file}" ${layer})
  endforeach()
endforeach()

set(refused "")
foreach(layer IN LISTS LAYERS)
  foreach(file IN LISTS FILES_${layer})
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
      set(owner "${OWNER_${found}}")
      file(RELATIVE_PATH shown ${ROOT} ${file})
      if(owner STREQUAL "")
        string(APPEND refused "\n  ${shown} (${layer}) includes \"${name}\", which belongs to no layer")
      elseif(NOT owner IN_LIST ALLOWED_${layer})
        string(APPEND refused "\n  ${shown} (${layer}) includes \"${name}\" of ${owner}, a layer it does not build on")
      endif()
    endforeach()
  endforeach()
endforeach()

if(refused)
  message(FATAL_ERROR "Includes against the layering:${refused}")
endif()
