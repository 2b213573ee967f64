# Runs PROGRAM (under EMULATOR, if any): the error must be on standard error, and with ASSERTIONS on
# the program must have stopped there.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT errors MATCHES "an error reached no error handler: Cannot open file \"chybi.txt\"")
    message(FATAL_ERROR "the error did not reach standard error; it said: ${errors}")
endif()
if(ASSERTIONS AND result EQUAL 0)
    message(FATAL_ERROR "the program went on after an error that no handler took")
endif()
