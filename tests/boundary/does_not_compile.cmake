# Passes when building TARGET in BUILD fails for the missing header HEADER: whatever the compiler, its
# message names the header it could not find, and the build ends in failure.
#   cmake -DBUILD=<dir> -DTARGET=<target> -DHEADER=<name> -P does_not_compile.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled: the component layer reaches ${HEADER}")
endif()
string(FIND "${output}" "${HEADER}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TARGET} did not compile, but not for want of ${HEADER}:\n${output}")
endif()
message(STATUS "${TARGET} does not compile: ${HEADER} is out of the component layer's reach")
