# The browser build (Qt for WebAssembly, tools/web.sh), where Qt is linked statically: the program
# names Qt Widgets itself, so that Qt's finalizer finds Qt Gui's plugins (the browser's platform among
# them) and links them in. Asyncify lets a modal box's exec() wait in the browser's event loop: without
# it the box would return at once and the set-up run on past its error. The program's errors are C++
# exceptions that its error handler catches: emscripten lets them be caught only when asked to.
target_link_libraries(komponenty PRIVATE Qt6::Widgets)
foreach(target komponenty_toolkit komponenty_core komponenty)
    target_compile_options(${target} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
endforeach()
target_link_options(komponenty PRIVATE -sASYNCIFY -Os -sDISABLE_EXCEPTION_CATCHING=0)
