# A Debian package of everything `cmake --install` puts in place:
#   cmake --build build --target package    (or: cd build && cpack -G DEB)
# The library dependencies are found by dpkg-shlibdeps (package dpkg-dev) from the
# executables themselves, so they always match what was linked.

set(LOGOWERK_PACKAGE_MAINTAINER "Logowerk developers <packages@logowerk.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME logowerk)
set(CPACK_PACKAGE_VERSION "${LOGOWERK_VERSION_TEXT}")
set(CPACK_PACKAGE_VENDOR "Logowerk developers")
set(CPACK_PACKAGE_CONTACT "${LOGOWERK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the boot logo of Award BIOS PCs")
set(CPACK_PACKAGE_DESCRIPTION
    "Logowerk makes the boot logo of PCs with an Award BIOS 4.51PG, 6.0 or\n"
    "6.00PG: an EPA logo out of any picture or out of a black-and-white bitmap of\n"
    "136 x 126 or 136 x 84 pixels, coloured cell by cell with the 16 text-mode\n"
    "colours and shown as the board shows it, or an AWBM picture of 16 or 256\n"
    "colours. It takes logos out of BIOS images and puts new ones into a copy,\n"
    "keeping the checksums the board checks, and saves EPA files with numbered\n"
    "backups. The package also holds logowerk-cli, a command-line tool over the\n"
    "same core for scripts and batch work, and a thumbnailer that shows EPA logos\n"
    "and AWBM pictures in file managers.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${LOGOWERK_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)

# The licence, as Debian wants it in every package: /usr/share/doc/logowerk/copyright, in the
# machine-readable format. `cmake --install` puts it there too.
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/logowerk)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LOGOWERK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program refreshes the MIME and desktop caches with these packages' tools after it
# registers itself for EPA files; without them the desktop may not see the EPA type.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
