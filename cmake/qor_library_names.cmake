# Names of their own. The dynamic loader takes a library that an object needs by name from any object
# of that name that the process has loaded already, wherever it came from: a host that loads the
# calculation library from two folders would run the second on the first one's libraries. So every
# shared library of the program folder carries a tag of its build in its file name and SONAME
# (libqor_ado.so.TAG, with the link libqor_ado.so beside it): another build's, whose tag differs, is
# never taken for it, while the programs and libraries of one build, in one folder, share one copy of
# each in a process. The calculation library has a versioned name instead (libqordll.so.1, set with
# its target), the same for every build, so that a program built against one runs with another, and a
# stand-in can take its place.
#
# The tag is made once per build folder, at random; a packager who wants the same files from every
# build of a release sets it (-DQOR_LIBRARY_TAG=...), to a tag of that release.
set(QOR_LIBRARY_TAG "" CACHE STRING "The tag of this build in the names of its shared libraries (made at random when empty)")
if(NOT QOR_LIBRARY_TAG)
  string(RANDOM LENGTH 8 ALPHABET 0123456789abcdef tag)
  set_property(CACHE QOR_LIBRARY_TAG PROPERTY VALUE ${tag})
endif()
if(NOT QOR_LIBRARY_TAG MATCHES "^[A-Za-z0-9_.-]+$")
  message(FATAL_ERROR "QOR_LIBRARY_TAG must be letters, digits, '_', '.' or '-': \"${QOR_LIBRARY_TAG}\"")
endif()

# qor_library_names(target...): the tag in the names of the libraries that have no version of their own.
function(qor_library_names)
  foreach(target IN LISTS ARGN)
    get_target_property(version ${target} SOVERSION)
    if(NOT version)
      set_target_properties(${target} PROPERTIES SOVERSION ${QOR_LIBRARY_TAG})
    endif()
  endforeach()
endfunction()
