# Fails unless the library's defined dynamic symbols are exactly the fifteen exports
# (cmake -DNM=nm -DLIBRARY=libqordll.so -P check_exports.cmake).

cmake_minimum_required(VERSION 3.25)

set(expected
  CalcAllTransp_sys CalcAllWindow_system CalcRCLayer CalcRCPane CalcRCShading CreateGraphPane
  CreateGraphShading CreateGraphTranspSys CreateReportPane CreateReportShading CreateTablePane
  CreateTableShading CreateTableTranspSys CreateTableTranspSysSolAbs CreateTableWindowSysSolAbs)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" symbol "${line}")
  list(APPEND exported ${symbol})
endforeach()
list(SORT exported)

set(extra ${exported})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
if(extra OR missing)
  list(JOIN extra "\n  " extraText)
  list(JOIN missing "\n  " missingText)
  message(FATAL_ERROR "${LIBRARY} must export the fifteen functions and nothing else.\n"
    "Exported beyond them:\n  ${extraText}\nNot exported:\n  ${missingText}")
endif()
list(LENGTH exported count)
message(STATUS "${LIBRARY}: the ${count} exports, nothing else")
