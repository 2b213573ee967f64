# What keeps the version by hand agrees with the project's: the changelog's newest entry, the Debian
# source package's (its upstream part, before the Debian revision) and the AppStream metadata's
# newest release. (The manual page, the Windows resources and packages and the
# page's offline keeper get it from the build.)
#   cmake -DVERSION=<project version> -DSOURCE=<source folder> -P version_everywhere.cmake
string(REPLACE "." "\\." version_pattern "${VERSION}")
file(STRINGS ${SOURCE}/packaging/changelog entries REGEX "^komponenty \\(")
list(GET entries 0 newest)
if(NOT newest MATCHES "^komponenty \\(${version_pattern}\\) ")
    message(FATAL_ERROR "packaging/changelog: the newest entry is \"${newest}\", not version ${VERSION}")
endif()
file(STRINGS ${SOURCE}/debian/changelog entries REGEX "^komponenty \\(")
list(GET entries 0 newest)
# (A build for one Debian release adds an entry of its own, as 0.1-1+deb12.)
if(NOT newest MATCHES "^komponenty \\(${version_pattern}-[0-9][0-9A-Za-z.+~]*\\) ")
    message(FATAL_ERROR "debian/changelog: the newest entry is \"${newest}\", not version ${VERSION}-<revision>")
endif()
file(STRINGS ${SOURCE}/packaging/komponenty.metainfo.xml.in releases REGEX "<release ")
list(GET releases 0 newest)
if(NOT newest MATCHES "version=\"${version_pattern}\"")
    message(FATAL_ERROR "the metainfo's newest release is \"${newest}\", not version ${VERSION}")
endif()
