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

# The page's own files (packaging/web/): its scripts in the order index.html runs them (each needs
# only those before it, start.js all), and what else the page itself loads (its style and manifest;
# the icon comes from resources/icons/). index.html's script tags and what the offline keeper keeps at
# a first visit are written from these lists.
set(page_scripts web-page.js download.js offline.js fit.js accessibility.js start.js)
set(page_other_files komponenty.css komponenty.webmanifest)

file(REMOVE_RECURSE "${PAGE}")
file(MAKE_DIRECTORY "${PAGE}")
set(web ${source}/packaging/web)
list(TRANSFORM page_scripts PREPEND ${web}/ OUTPUT_VARIABLE page_script_files)
list(TRANSFORM page_other_files PREPEND ${web}/ OUTPUT_VARIABLE page_other_file_paths)
file(COPY ${PROGRAM}/komponenty.js ${PROGRAM}/komponenty.wasm ${PROGRAM}/qtloader.js ${page_script_files} ${page_other_file_paths}
          ${source}/resources/icons/komponenty.svg ${FILES}
     DESTINATION "${PAGE}")
file(SIZE ${PROGRAM}/komponenty.wasm PROGRAM_BYTES) # the program's known size, for the page's progress bar
list(TRANSFORM page_scripts PREPEND "  <script src=\"" OUTPUT_VARIABLE script_tags)
list(TRANSFORM script_tags APPEND "\"></script>")
list(JOIN script_tags "\n" PAGE_SCRIPTS)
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
# What a first visit's page has fetched before the keeper is installed: the page's own files and Qt's
# loader (the page itself is kept as ./ and index.html).
json_list(FIRST_VISIT_FILES ${page_other_files} ${page_scripts} qtloader.js komponenty.svg)
configure_file(${web}/sw.js "${PAGE}/sw.js" @ONLY)

foreach(file komponenty.wasm komponenty.js qtloader.js)
    execute_process(COMMAND gzip -9 -n -k "${PAGE}/${file}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -k "${PAGE}/${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
