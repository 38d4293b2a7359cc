# Install and package: the door folder as a sysop lays it out. Everything goes into the
# install prefix (default /opt/lexidie), which is the door folder itself: the program and the
# dictionary tool, the dictionary, its index and the instructions, the sample configuration
# and the word lists' licence; the manual page under share/man/man6. The player file, the
# saved games, the hall of fame and TRELIS.ERR are made by the sysop's runs, never here.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/lexidie CACHE PATH "The door folder" FORCE)
endif()

install(TARGETS lexidie lexidie-dict RUNTIME DESTINATION .)
install(FILES data/LEXIDIE.DIC data/LEXIDIE.DIX data/LEXIDIE.INS data/COPYING.SCOWL
        DESTINATION .)
# Under its own name, so an upgrade never overwrites the sysop's configuration files.
install(FILES data/lexidie.cfg DESTINATION . RENAME lexidie.cfg.sample)
install(FILES doc/lexidie.6 DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexidie)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_PACKAGE_CONTACT "LEXIDIE sysop support <sysop@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-dice game door for Linux bulletin board systems")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/lexidie)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries a shared link needs, as dpkg-shlibdeps finds them (none when static).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# socat: to try the door from a telnet client, or to bridge a BBS that hands out a TCP port.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "socat, telnet")
include(CPack)
