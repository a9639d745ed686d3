# cmake -DSOURCE=x.s -DOBJECT=x.o -P assemble_check.cmake
# Fails unless m68k-linux-gnu-as -m68000 --mri assembles SOURCE silently.
execute_process(COMMAND m68k-linux-gnu-as -m68000 --mri -o ${OBJECT} ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "${SOURCE} does not assemble cleanly (${status}):\n${out}${err}")
endif()
