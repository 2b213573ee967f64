# Makes the page's folder: the page's own files (packaging/web/), a program built for the browser
# (komponenty.js, komponenty.wasm and Qt's qtloader.js), the icons a home screen shows, the text files
# of data/ with their list (soubory.json), and further files beside them (the notices). The offline
# keeper (sw.js) is given the version and the list of the page's files; the program's large files get
# precompressed copies (.br, .gz) for a server that sends them so (needs rsvg-convert, gzip, brotli).
# Run by `cmake --install` of the browser's build (cmake/InstallWeb.cmake), and by the tests of the
# page's own scripts around a stand-in program:
#   cmake -DPAGE=FOLDER -DPROGRAM=FOLDER -DVERSION=V [-DFILES=A;B] -P cmake/WebPage.cmake
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
foreach(required PAGE PROGRAM VERSION)
    if(NOT ${required})
        message(FATAL_ERROR "WebPage.cmake: ${required} not given")
    endif()
endforeach()

# Made anew: an earlier page in the folder is replaced; any other folder with something in it is
# refused (an install prefix left at /usr/local, say).
file(GLOB already "${PAGE}/*")
if(already AND NOT (EXISTS "${PAGE}/index.html" AND EXISTS "${PAGE}/sw.js"))
    message(FATAL_ERROR "WebPage.cmake: ${PAGE} holds something else than an earlier page; give an empty folder")
endif()
# Names as the items of a JSON list: "a", "b" (the folder's names need no escapes).
function(json_list variable)
    list(TRANSFORM ARGN PREPEND "\"" OUTPUT_VARIABLE quoted)
    list(TRANSFORM quoted APPEND "\"")
    list(JOIN quoted ", " joined)
    set(${variable} "${joined}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PAGE}")
file(MAKE_DIRECTORY "${PAGE}")
set(web ${source}/packaging/web)
file(COPY ${PROGRAM}/komponenty.js ${PROGRAM}/komponenty.wasm ${PROGRAM}/qtloader.js
          ${web}/komponenty.css ${web}/fit.js ${web}/web-page.js ${web}/start.js ${web}/download.js ${web}/accessibility.js
          ${web}/komponenty.webmanifest ${source}/resources/icons/komponenty.svg ${FILES}
     DESTINATION "${PAGE}")
file(SIZE ${PROGRAM}/komponenty.wasm PROGRAM_BYTES) # the program's known size, for the page's progress bar
configure_file(${web}/index.html "${PAGE}/index.html" @ONLY)
configure_file(${web}/htaccess "${PAGE}/.htaccess" COPYONLY) # Apache's settings for the folder (docs/browser.md)
# The icons a home screen or an installed app shows, drawn from the program's own.
foreach(size 180 192 512)
    execute_process(COMMAND rsvg-convert -w ${size} -h ${size} ${source}/resources/icons/komponenty.svg
                            -o "${PAGE}/komponenty-${size}.png" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The text files the page fetches into the program's working directory: those of the data folder.
file(GLOB text_files RELATIVE ${source}/data ${source}/data/*.txt)
list(SORT text_files)
foreach(name ${text_files})
    file(COPY ${source}/data/${name} DESTINATION "${PAGE}")
endforeach()
json_list(TEXT_FILES ${text_files})
file(WRITE "${PAGE}/soubory.json" "[${TEXT_FILES}]\n")

# What keeps the page offline: its version, and the files that make it up (all but the text files
# and their list; the keeper itself, and the compressed copies, which a server sends in the files'
# place, are not there yet).
file(GLOB page_files RELATIVE "${PAGE}" "${PAGE}/*")
list(REMOVE_ITEM page_files soubory.json .htaccess ${text_files})
list(SORT page_files)
json_list(PROGRAM_FILES ${page_files})
configure_file(${web}/sw.js "${PAGE}/sw.js" @ONLY)

foreach(file komponenty.wasm komponenty.js qtloader.js)
    execute_process(COMMAND gzip -9 -n -k "${PAGE}/${file}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -k "${PAGE}/${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
