# Runs calc-replay on INPUT and compares its standard output with EXPECTED
# byte for byte; or, with EXPECT_EXIT, checks the exit code and that standard
# error contains EXPECT_STDERR.
#   cmake -DREPLAY=... -DINPUT=... -DEXPECTED=... -DOUTPUT=... [-DARGS=a;b]
#         [-DENV=NAME=VALUE;...] -P RunReplay.cmake
set(command ${REPLAY} ${ARGS})
if(ENV)
  set(command ${CMAKE_COMMAND} -E env ${ENV} ${command})
endif()
execute_process(COMMAND ${command}
                INPUT_FILE ${INPUT}
                OUTPUT_FILE ${OUTPUT}
                ERROR_VARIABLE stderr
                RESULT_VARIABLE exit_code)
if(DEFINED EXPECT_EXIT)
  if(NOT exit_code EQUAL EXPECT_EXIT)
    message(FATAL_ERROR "calc-replay exited with ${exit_code}, expected ${EXPECT_EXIT}")
  endif()
  string(FIND "${stderr}" "${EXPECT_STDERR}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "standard error lacks '${EXPECT_STDERR}':\n${stderr}")
  endif()
  return()
endif()
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "calc-replay exited with ${exit_code}: ${stderr}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
                RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${EXPECTED} ${OUTPUT})
  message(FATAL_ERROR "transcript differs from ${EXPECTED}")
endif()
