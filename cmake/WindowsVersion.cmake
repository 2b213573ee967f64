# Windows counts a version in four numbers; those the version leaves out are 0 (0.1 is 0.1.0.0).
# Included, it gives windows_version(VERSION VARIABLE); run as a script it prints the four numbers:
#   cmake -DVERSION=0.1 -P cmake/WindowsVersion.cmake      prints 0.1.0.0
function(windows_version version variable)
    string(REPLACE "." ";" numbers "${version}")
    list(APPEND numbers 0 0 0 0)
    list(SUBLIST numbers 0 4 numbers)
    list(JOIN numbers "." four)
    set(${variable} "${four}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    windows_version("${VERSION}" four)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${four}")
endif()
