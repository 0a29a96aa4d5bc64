# Makes the sample board in a fresh folder, lists it and writes its site.
# Called as: cmake -DMKBOARD=... -DVELKOR=... -DSOURCE=... -DBOARD=... -P run_demo.cmake
file(REMOVE_RECURSE "${BOARD}")
file(MAKE_DIRECTORY "${BOARD}")
execute_process(COMMAND "${MKBOARD}" "${SOURCE}/board.txt" "${BOARD}" COMMAND_ERROR_IS_FATAL ANY)
file(COPY "${SOURCE}/VELKOR.CFG" "${SOURCE}/KOPF.TXT" "${SOURCE}/FUSS.TXT" DESTINATION "${BOARD}")
# The build tool is no terminal, so velkor writes its console as code page
# 437 bytes; they are shown here as UTF-8. The lists stay code page 437.
set(console "${BOARD}/console.437")
execute_process(COMMAND "${VELKOR}" VELKOR.CFG WORKING_DIRECTORY "${BOARD}" RESULT_VARIABLE status
                OUTPUT_FILE "${console}")
find_program(ICONV iconv)
if(ICONV)
  execute_process(COMMAND "${ICONV}" -f CP437 -t UTF-8 "${console}")
else()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${console}")
endif()
file(REMOVE "${console}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velkor ended with status ${status}")
endif()
message("
The area CDROM of the sample board has no FILES.DMP on purpose: the console
above shows how a missing file database is reported, and the area is left out.

The lists of the sample board are in ${BOARD}:
  FILES.TXT  all files      NEUE.TXT  the new files
They are code page 437 text; to read them on a UTF-8 terminal:
  iconv -f CP437 -t UTF-8 ${BOARD}/FILES.TXT | less

The site of the sample board is in ${BOARD}/site; open it in a browser:
  file://${BOARD}/site/index.html
Its newest files are on neu.html, and as an Atom feed in neu.atom.

The catalogue, the same facts as JSON (see docs/katalog.schema.json):
  jq . ${BOARD}/KATALOG.JSON | less

The program itself stays in the build tree as ${VELKOR}.
Check the sample board's configuration with it, in the board's folder:
  cd ${BOARD} && ${VELKOR} --check VELKOR.CFG
")
