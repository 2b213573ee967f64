# The page's folder, installed into an empty folder (cmake --install BUILD --prefix FOLDER) as
# cmake/WebPage.cmake makes it: the page, the program, Qt's loader, the icons, the text files, and the
# files named in KOMPONENTY_WEB_FILES beside them (the licence notices, which tools/web.sh makes).
set(KOMPONENTY_WEB_FILES "" CACHE STRING "Files put into the page's folder beside the page (the licence notices)")
install(CODE "
    set(PAGE \"\${CMAKE_INSTALL_PREFIX}\")
    set(PROGRAM \"${CMAKE_BINARY_DIR}\")
    set(VERSION \"${PROJECT_VERSION}\")
    set(FILES \"${KOMPONENTY_WEB_FILES}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake\")
")
