# The documents a package carries besides README.md and the example
# configuration, made in <build>/package-docs:
#   velkor.1.gz    the manual page, compressed as Debian wants it
#   changelog.gz   the package's changelog (cmake/debian/changelog), likewise
#   copyright      Debian's machine-readable copyright file with the text of
#                  LICENSE
# Sets VELKOR_PACKAGE_DOCS to that folder.

set(VELKOR_PACKAGE_DOCS ${PROJECT_BINARY_DIR}/package-docs)

find_program(VELKOR_GZIP gzip REQUIRED)
mark_as_advanced(VELKOR_GZIP)
set(VELKOR_GZIPPED)
foreach(source man/velkor.1 cmake/debian/changelog)
  get_filename_component(name ${source} NAME)
  set(gzipped ${VELKOR_PACKAGE_DOCS}/${name}.gz)
  add_custom_command(
    OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${VELKOR_GZIP} -DINPUT=${PROJECT_SOURCE_DIR}/${source}
            -DOUTPUT=${gzipped} -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND VELKOR_GZIPPED ${gzipped})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${VELKOR_GZIPPED})

# The license paragraphs, from "Permission" on, as the License field: every
# line indented by one blank, an empty line written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE VELKOR_LICENSE_PARAGRAPHS)
string(FIND "${VELKOR_LICENSE_PARAGRAPHS}" "Permission" VELKOR_LICENSE_START)
if(VELKOR_LICENSE_START LESS 0)
  message(FATAL_ERROR "LICENSE has no paragraph beginning with 'Permission'")
endif()
string(SUBSTRING "${VELKOR_LICENSE_PARAGRAPHS}" ${VELKOR_LICENSE_START} -1
       VELKOR_LICENSE_PARAGRAPHS)
string(STRIP "${VELKOR_LICENSE_PARAGRAPHS}" VELKOR_LICENSE_PARAGRAPHS)
string(REPLACE "\n\n" "\n.\n" VELKOR_LICENSE_PARAGRAPHS "${VELKOR_LICENSE_PARAGRAPHS}")
string(REPLACE "\n" "\n " VELKOR_LICENSE_PARAGRAPHS " ${VELKOR_LICENSE_PARAGRAPHS}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in
               ${VELKOR_PACKAGE_DOCS}/copyright @ONLY)
