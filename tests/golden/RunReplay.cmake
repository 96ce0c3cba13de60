# Runs calc-replay on INPUT and compares its standard output with EXPECTED
# byte for byte; or, with EXPECT_EXIT, checks the exit code and that standard
# error contains EXPECT_STDERR.
#   cmake -DREPLAY=... -DINPUT=... -DEXPECTED=... -DOUTPUT=... [-DARGS=a;b]
#         [-DENV=NAME=VALUE;...] [-DEMULATOR=wine-run;--state-dir;...] -P RunReplay.cmake
# EMULATOR runs a cross-built calc-replay (its CROSSCOMPILING_EMULATOR).
set(command ${EMULATOR} ${REPLAY} ${ARGS})
if(ENV)
  set(command ${CMAKE_COMMAND} -E env ${ENV} ${command})
endif()
# Standard error through a file too: ERROR_VARIABLE, like file(READ) without
# HEX, drops the \r of a \r\n.
execute_process(COMMAND ${command}
                INPUT_FILE ${INPUT}
                OUTPUT_FILE ${OUTPUT}
                ERROR_FILE ${OUTPUT}.stderr
                RESULT_VARIABLE exit_code)
file(READ ${OUTPUT}.stderr stderr)
if(DEFINED EXPECT_EXIT)
  if(NOT exit_code EQUAL EXPECT_EXIT)
    message(FATAL_ERROR "calc-replay exited with ${exit_code}, expected ${EXPECT_EXIT}")
  endif()
  string(FIND "${stderr}" "${EXPECT_STDERR}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "standard error lacks '${EXPECT_STDERR}':\n${stderr}")
  endif()
  # The same bytes on every system: Windows' text mode would add a \r.
  file(READ ${OUTPUT}.stderr stderr_bytes HEX)
  if(stderr_bytes MATCHES "^(..)*0d")
    message(FATAL_ERROR "standard error holds a carriage return")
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
