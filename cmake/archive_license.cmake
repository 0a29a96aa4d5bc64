# Run by cpack for the .tar.gz only: LICENSE at the top of the archive, where
# an unpacked archive shows it first.
file(INSTALL "${CPACK_VELKOR_LICENSE_FILE}" DESTINATION "${CMAKE_INSTALL_PREFIX}")
