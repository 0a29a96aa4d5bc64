# Compresses one file the way Debian wants it: best compression, and neither
# the file's name nor its time in the header, so every build gives the same
# bytes.
# Called as: cmake -DGZIP=... -DINPUT=... -DOUTPUT=... -P gzip_file.cmake
execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}"
                OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip ${INPUT} ended with status ${status}")
endif()
