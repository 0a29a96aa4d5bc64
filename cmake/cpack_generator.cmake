# Read by cpack once for each package format.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_SCRIPTS "${CPACK_VELKOR_ARCHIVE_SCRIPT}")
endif()
