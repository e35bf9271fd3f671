# cmake --install BUILD --prefix DIR: the programs with their libraries and components, the standard
# spectra files, the help page and the demo databases in the one folder DIR, which runs from there or
# wherever it is moved: every binary finds its libraries beside it ($ORIGIN), and the components are
# registered in DIR/qorcomponents.reg relative to that folder. In the build tree they lie beside their
# libraries too, so they are linked with that RUNPATH at once.

set(QOR_INSTALLED_PROGRAMS qorprobe qorplot qordbm qorregsvr)
set(QOR_INSTALLED_COMPONENTS umbraset sashset coatgrade taskmeter)

# Every shared library of the project that lands beside the programs (test stand-ins built into
# folders of their own are left out), so that a new one is installed without being listed here.
function(qor_shared_libraries_beside_programs dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(libraries)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
    if(type STREQUAL "SHARED_LIBRARY" AND (NOT folder OR folder STREQUAL QOR_BIN_DIR)
       AND NOT target IN_LIST QOR_INSTALLED_COMPONENTS)
      list(APPEND libraries ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    qor_shared_libraries_beside_programs(${subdir} below)
    list(APPEND libraries ${below})
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()
qor_shared_libraries_beside_programs(${CMAKE_SOURCE_DIR} QOR_INSTALLED_LIBRARIES)
qor_library_names(${QOR_INSTALLED_LIBRARIES})

set(installed)
foreach(target IN LISTS QOR_INSTALLED_PROGRAMS QOR_INSTALLED_LIBRARIES QOR_INSTALLED_COMPONENTS)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
    list(APPEND installed ${target})
  endif()
endforeach()
install(TARGETS ${installed} RUNTIME DESTINATION . LIBRARY DESTINATION .)
# Everything the install takes from the build, built on its own: cmake --build BUILD --target qor_program_folder.
add_custom_target(qor_program_folder DEPENDS ${installed} qor_spectra qordbm_help qor_demo_database qor_product_database)

# What ships, and the database builder that makes its demo databases, is hardened.
qor_hardening_test(TARGETS ${installed} qordbbuild)

file(GLOB QOR_INSTALLED_SPECTRA ${CMAKE_SOURCE_DIR}/data/spectra/*.dat)
install(FILES ${QOR_INSTALLED_SPECTRA} "${QOR_BIN_DIR}/QOR database manager help.html" ${QOR_BIN_DIR}/QOR.mdb
  ${QOR_BIN_DIR}/qordata.mdb DESTINATION .)

# The components registered by the installed registration tool, for the folder they now lie in.
set(components)
foreach(component IN LISTS QOR_INSTALLED_COMPONENTS)
  if(TARGET ${component})
    list(APPEND components "$<TARGET_FILE_NAME:${component}>")
  endif()
endforeach()
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(libraries)
  foreach(name ${components})
    list(APPEND libraries \"\${folder}/\${name}\")
  endforeach()
  execute_process(COMMAND \"\${folder}/qorregsvr\" -r \"\${folder}/qorcomponents.reg\" \${libraries}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"the components could not be registered in \${folder}\")
  endif()")

# The installed folder, moved elsewhere, runs the test driver and the database manager (which creates
# its components) with every library of the project loaded from that folder.
add_test(NAME program_folder_runs_anywhere
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/program_folder_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
          ${CMAKE_SOURCE_DIR})
set_tests_properties(program_folder_runs_anywhere PROPERTIES TIMEOUT 300)
