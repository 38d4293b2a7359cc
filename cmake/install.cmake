# Install and package, as a Debian game installs: the program and the dictionary tool in
# games/ under the install prefix (default /usr/local; the package's is /usr), the manual page
# in share/man/man6, the data `lexidie setup` copies into a door folder (the dictionary, its
# index, the instructions, the sample configuration and a test caller's DOOR.SYS) in
# share/games/lexidie, static game data as Debian keeps it, and the word lists' licence as
# share/doc/lexidie/copyright. A door folder is the sysop's, made by `lexidie setup`; nothing
# here is ever written by a run.
set(LEXIDIE_BIN_DIR games CACHE STRING "The programs' folder under the install prefix")
set(LEXIDIE_DATA_DIR share/games/lexidie)

# The folder setup reads, fixed at build time from the prefix (LEXIDIE_DATA overrides it).
target_compile_definitions(lexidie_setup PRIVATE
  LEXIDIE_INSTALLED_DATA="${CMAKE_INSTALL_PREFIX}/${LEXIDIE_DATA_DIR}")

install(TARGETS lexidie lexidie-dict RUNTIME DESTINATION ${LEXIDIE_BIN_DIR})
install(FILES data/LEXIDIE.DIC data/LEXIDIE.DIX data/LEXIDIE.INS data/DOOR.SYS.sample
        DESTINATION ${LEXIDIE_DATA_DIR})
install(FILES data/lexidie.cfg DESTINATION ${LEXIDIE_DATA_DIR} RENAME lexidie.cfg.sample)
install(FILES data/COPYING.SCOWL DESTINATION share/doc/lexidie RENAME copyright)

# Manual pages are installed compressed, without a name or a time in the gzip header, so the
# same page gives the same bytes.
set(LEXIDIE_MAN_PAGE ${PROJECT_BINARY_DIR}/lexidie.6.gz)
add_custom_command(OUTPUT ${LEXIDIE_MAN_PAGE}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/doc/lexidie.6 > ${LEXIDIE_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/lexidie.6 VERBATIM)
add_custom_target(lexidie-man ALL DEPENDS ${LEXIDIE_MAN_PAGE})
add_dependencies(lexidie lexidie-man)
install(FILES ${LEXIDIE_MAN_PAGE} DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexidie)
set(CPACK_PACKAGE_VERSION 1.0)
# Whoever builds the package answers for it: `make package` names them as Debian's tools do
# (DEBFULLNAME and DEBEMAIL, else the builder's login and mail address on this host).
set(LEXIDIE_MAINTAINER "" CACHE STRING "The package's Maintainer line: Name <address>")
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
when the caller leaves. `lexidie setup` makes a door folder for Synchronet,
WWIV, ENiGMA or Envy (or any BBS) from the data in /usr/share/games/lexidie.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries a shared link needs, as dpkg-shlibdeps finds them (none when static).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# socat: to try the door from a telnet client, or to bridge a BBS that hands out a TCP port.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "socat, telnet")
include(CPack)
