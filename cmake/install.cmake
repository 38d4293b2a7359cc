# Install and package: the door folder as a sysop lays it out. Everything goes into the
# install prefix (default /opt/lexidie), which is the door folder itself: the program and the
# dictionary tool, the dictionary, its index and the instructions, the sample configuration
# and DOOR.SYS, and the word lists' licence; the manual page under share/man/man6. The player file, the
# saved games, the hall of fame and TRELIS.ERR are made by the sysop's runs, never here.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/lexidie CACHE PATH "The door folder" FORCE)
endif()

install(TARGETS lexidie lexidie-dict RUNTIME DESTINATION .)
install(FILES data/LEXIDIE.DIC data/LEXIDIE.DIX data/LEXIDIE.INS data/COPYING.SCOWL
        DESTINATION .)
# Under its own name, so an upgrade never overwrites the sysop's configuration files.
install(FILES data/lexidie.cfg DESTINATION . RENAME lexidie.cfg.sample)
# A test caller's DOOR.SYS, for trying the door from a telnet client before a BBS is set up.
install(FILES data/DOOR.SYS.sample DESTINATION .)
install(FILES doc/lexidie.6 DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexidie)
set(CPACK_PACKAGE_VERSION 1.0)
# Who answers for the package: the project's maintainers unless a packager names themselves.
set(LEXIDIE_MAINTAINER "LEXIDIE maintainers <maintainers@users.noreply.c-seed-42192bff.example>"
    CACHE STRING "The package's Maintainer line: Name <address>")
set(CPACK_PACKAGE_CONTACT "${LEXIDIE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LEXIDIE_MAINTAINER}")
# The summary is the line a package list shows; the paragraph is what `apt show` adds.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-dice game door for Linux bulletin board systems")
# Lines of the paragraph as a package list shows them (CPack indents each).
set(CPACK_PACKAGE_DESCRIPTION
"LEXIDIE is a native Linux door for BBSes: the BBS starts it for one caller,
who throws seven letter dice up to three times a turn and places words in the
twelve categories of a score card, up to three games side by side, in ANSI
colour. Scores feed a player file shared by every node, top-players bulletins
and a monthly hall of fame. The door reads DOOR.SYS, DOOR32.SYS, DORINFOx.DEF,
CHAIN.TXT, PCBOARD.SYS and six more drop files, takes the caller on standard
input and output, a socket or a serial line, and writes the drop file back
when the caller leaves. It installs as a door folder in /opt/lexidie, with a
sample configuration and a manual page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/lexidie)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries a shared link needs, as dpkg-shlibdeps finds them (none when static).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# socat: to try the door from a telnet client, or to bridge a BBS that hands out a TCP port.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "socat, telnet")
include(CPack)
