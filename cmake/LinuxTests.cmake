# The tests' parts of their own on Linux (and any other system that is neither Windows nor the
# browser). Included by tests/CMakeLists.txt before its tests, which run as the host runs them; it calls
# system_tests() after them.

function(system_tests)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        # Under qemu the process's resident memory is the emulator's: the test weighs the heap instead.
        set_property(TEST tst_soak APPEND PROPERTY ENVIRONMENT KOMPONENTY_UNDER_EMULATOR=1)
    endif()

    # The clipboard of a real window system too: an X server's (Xvfb).
    add_test(NAME tst_paste_x11 COMMAND xvfb-run -a -s "-screen 0 1024x768x24" ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:tst_paste>)
    set_tests_properties(tst_paste_x11 PROPERTIES ENVIRONMENT "${test_environment};QT_QPA_PLATFORM=xcb" TIMEOUT 120)

    # The shell checks of the component layer's boundary.
    add_test(NAME toolkit_boundary COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/toolkit_boundary.sh ${PROJECT_SOURCE_DIR}/src/toolkit)
    # The check itself refuses a layer file that climbs out to the program ("../Unit1.h").
    add_test(NAME toolkit_boundary_refuses_a_way_out
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/toolkit_boundary.sh ${CMAKE_CURRENT_SOURCE_DIR}/boundary/side_doors/toolkit)
    set_tests_properties(toolkit_boundary_refuses_a_way_out PROPERTIES
        PASS_REGULAR_EXPRESSION "includes what lies outside it:\n[^\n]*toolkit/WayOut\\.cpp: \\.\\./Unit1\\.h")
    # And a file of the program that reaches in past the include root ("toolkit/Hidden.h" from beside).
    add_test(NAME toolkit_boundary_refuses_a_way_in
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/toolkit_boundary.sh ${CMAKE_CURRENT_SOURCE_DIR}/boundary/side_doors/toolkit)
    set_tests_properties(toolkit_boundary_refuses_a_way_in PROPERTIES
        PASS_REGULAR_EXPRESSION "reaches the component layer's internals:\n[^\n]*side_doors/Unit1\\.cpp: toolkit/Hidden\\.h")

    # The release's source and the Debian package.
    add_test(NAME release_source COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/release_source_test.sh ${PROJECT_SOURCE_DIR})
    add_test(NAME package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh ${PROJECT_BINARY_DIR} ${KOMPONENTY_APP_ID})
    set_tests_properties(package PROPERTIES LABELS package TIMEOUT 900)
endfunction()
