# Makes the sample board in a fresh folder: its databases from the board's
# description, and its configuration, header and footer beside them.
# Called as: cmake -DMKBOARD=... -DSOURCE=... -DBOARD=... -P make_sample_board.cmake
file(REMOVE_RECURSE "${BOARD}")
file(MAKE_DIRECTORY "${BOARD}")
execute_process(COMMAND "${MKBOARD}" "${SOURCE}/board.txt" "${BOARD}" OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY "${SOURCE}/VELKOR.CFG" "${SOURCE}/KOPF.TXT" "${SOURCE}/FUSS.TXT" DESTINATION "${BOARD}")
