# The builds that ship (Release and RelWithDebInfo) are hardened as a Linux distribution hardens its
# packages: a stack protector in every function with arrays or addresses of its locals, the C
# library's checked forms of calls whose buffer sizes the compiler knows (they need optimisation),
# and relocations read-only once loaded, with every symbol bound at load. The sanitizer and fuzz
# builds are built for their checks instead (_FORTIFY_SOURCE does not go with AddressSanitizer).
# Flags given in CMAKE_<LANG>_FLAGS and CMAKE_<LANG>_FLAGS_<CONFIG> come on top of these; a fortify
# level or a stack protector chosen there is kept.
string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
if(NOT QOR_SANITIZE AND NOT QOR_FUZZ AND config MATCHES "^(RELEASE|RELWITHDEBINFO)$")
  set(QOR_HARDENED ON)
else()
  set(QOR_HARDENED OFF)
endif()

if(QOR_HARDENED)
  set(given_flags "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS_${config}} ${CMAKE_CXX_FLAGS_${config}}")
  if(NOT given_flags MATCHES "_FORTIFY_SOURCE")
    # Undefined first, for compilers that define a level of their own.
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  endif()
  if(NOT given_flags MATCHES "-f(no-)?stack-protector")
    add_compile_options(-fstack-protector-strong)
  endif()
  add_link_options(-Wl,-z,relro,-z,now)
endif()

# qor_protect_every_function(target): a stack protector in every function of a library none of whose
# functions has an array or takes the address of a local, which are what the strong protector guards,
# so that it carries a protector as the others do.
function(qor_protect_every_function target)
  if(QOR_HARDENED AND NOT given_flags MATCHES "-f(no-)?stack-protector")
    target_compile_options(${target} PRIVATE -fstack-protector-all)
  endif()
endfunction()

# qor_hardening_test(TARGETS target...): a test that the files of the given programs and libraries
# carry the hardening above, as a packager checks them (readelf, nm), and that every source of the
# build is compiled fortified; only in a hardened build.
function(qor_hardening_test)
  cmake_parse_arguments(H "" "" "TARGETS" ${ARGN})
  if(NOT QOR_HARDENED)
    return()
  endif()
  set(files)
  foreach(target IN LISTS H_TARGETS)
    list(APPEND files $<TARGET_FILE:${target}>)
  endforeach()
  add_test(NAME hardening COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/hardening_test.sh ${CMAKE_READELF} ${CMAKE_NM}
    ${CMAKE_BINARY_DIR}/compile_commands.json ${files})
endfunction()
