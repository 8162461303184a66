# Fails when the probe of the quiet data path linked any of the reporting
# road: the error window, the logs, notices, messages or the reconnect question.
execute_process(COMMAND ${NM} -C ${PROBE} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not read the symbols of ${PROBE}")
endif()
foreach(name HandleError HandleDbError ReconnectPrompt SendNotice ShowMessage WriteErrorLog MDL_Open_Recordset)
  string(FIND "${symbols}" "${name}(" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the quiet data path pulls in ${name}")
  endif()
endforeach()
