# Runs velmora-run on a model file whose correlation cannot be made (a cell "NaN" while
# "Correlated" is set): the run stops with a message naming the cell and a non-zero status,
# and prints no results.
# Arguments: RUN (the driver), MODEL (the model file).

execute_process(COMMAND ${RUN} ${MODEL} --seed 5
                OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "velmora-run on ${MODEL} gave status 0 with '${err}' and:\n${text}")
endif()
if(NOT err STREQUAL "Correlation of a and b: NaN is not a Real number\n")
  message(FATAL_ERROR "velmora-run on ${MODEL} said '${err}'")
endif()
if(text MATCHES "Mean = ")
  message(FATAL_ERROR "velmora-run printed results without the correlation:\n${text}")
endif()
