# The browser build (Qt for WebAssembly, tools/web.sh), where Qt is linked statically.
#
# The program's errors are C++ exceptions that its error handler catches: emscripten lets them be
# caught only when asked to, in every part compiled and at the link.
foreach(target komponenty_toolkit komponenty_core komponenty)
    target_compile_options(${target} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
endforeach()

# A program for the browser: it names Qt Widgets itself, so that Qt's finalizer finds Qt Gui's plugins
# (the browser's platform among them) and links them in. Asyncify lets a modal box's exec() wait in the
# browser's event loop: without it the box would return at once and the set-up run on past its error.
# The benchmarks' programs are linked alike, so that they weigh the same.
function(komponenty_web_program target)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
    target_link_options(${target} PRIVATE -sASYNCIFY -Os -sDISABLE_EXCEPTION_CATCHING=0)
endfunction()
komponenty_web_program(komponenty)
# The page fetches the text files while the program loads and holds its start until they are in place.
set_target_properties(komponenty PROPERTIES QT_WASM_EXTRA_EXPORTED_METHODS "addRunDependency,removeRunDependency")

# The families that stand in for Tahoma and Courier New, as on Linux (the toolkit substitutes them):
# the browser lends a page none of the system's fonts, and the page's Qt is built with Liberation Sans
# and Liberation Mono as its own (tools/web.sh).
