# Install rules and packaging.
#
# `cmake --install <build> --prefix <dir>` puts
#   <dir>/bin/velkor
#   <dir>/share/man/man1/velkor.1.gz
#   <dir>/share/velkor/katalog.schema.json   the catalogue's JSON Schema
#   <dir>/share/doc/velkor/README.md
#   <dir>/share/doc/velkor/docs/reference.md, site-*.png   what the README links to
#   <dir>/share/doc/velkor/examples/demo-board/   the sample board, ready to list
#   <dir>/share/doc/velkor/VELKOR.CFG
#   <dir>/share/doc/velkor/examples/velkor.service, velkor.timer   the nightly run
#   <dir>/share/doc/velkor/copyright      the license, in Debian's copyright format
#   <dir>/share/doc/velkor/changelog.gz   the package's changelog
# and `cpack` in the build tree makes a .deb and a .tar.gz of the same files;
# the .tar.gz also holds LICENSE at its top.
# The board builder and the tests are not installed.

include(GNUInstallDirs)

include(${PROJECT_SOURCE_DIR}/cmake/package_docs.cmake)

install(TARGETS velkor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELKOR_PACKAGE_DOCS}/velkor.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/examples/VELKOR.CFG
              ${VELKOR_PACKAGE_DOCS}/copyright
              ${VELKOR_PACKAGE_DOCS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/velkor.service
              ${PROJECT_SOURCE_DIR}/examples/velkor.timer
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The documents the README links to, where its links find them.
file(GLOB VELKOR_SCREENSHOTS ${PROJECT_SOURCE_DIR}/docs/site-*.png)
install(FILES ${PROJECT_SOURCE_DIR}/docs/reference.md ${VELKOR_SCREENSHOTS}
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${VELKOR_SAMPLE_BOARD}/
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/demo-board)
install(FILES ${PROJECT_SOURCE_DIR}/docs/katalog.schema.json
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velkor)

# Packages.
set(CPACK_PACKAGE_NAME velkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velkor")
# The project is the maintainer. It has no mail address of its own, so the
# address is in the reserved .invalid domain: well-formed, and no one's
# mailbox.
set(CPACK_PACKAGE_CONTACT "Velkor-Autoren <velkor@velkor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Filelistgenerator for Maximus CBCS 2.0x file areas")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velkor reads the area file and the FILES.DAT and FILES.DMP databases of\n"
    "a Maximus CBCS 2.0x bulletin board and writes the board's downloadable\n"
    "file lists in code page 437: a main list with every file, age markers,\n"
    "area totals and an area summary, and an optional list of new files.\n"
    "The same run can write a static HTML site of the board (an index of the\n"
    "areas, a page per area, a page of new files) and a JSON catalogue of\n"
    "every file for other programs. velkor --check finds slips in the\n"
    "configuration before a nightly run.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

# Debian package velkor_1.03_<arch>.deb, installing below /usr; the
# description is the summary followed by CPACK_PACKAGE_DESCRIPTION.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package's dependencies come from dpkg-shlibdeps (package dpkg-dev) and
# file; without them the C and C++ runtime libraries are named directly.
find_program(VELKOR_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VELKOR_FILE_COMMAND file)
mark_as_advanced(VELKOR_DPKG_SHLIBDEPS VELKOR_FILE_COMMAND)
if(VELKOR_DPKG_SHLIBDEPS AND VELKOR_FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

# Archive velkor-1.03-Linux.tar.gz, with a top folder velkor-1.03-Linux/
# that holds LICENSE, bin/, share/man/ and share/doc/. LICENSE is added by
# an install script that only the archive runs: a .deb keeps its license in
# the copyright file alone.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_generator.cmake)
set(CPACK_VELKOR_LICENSE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_VELKOR_ARCHIVE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/archive_license.cmake)

include(CPack)
