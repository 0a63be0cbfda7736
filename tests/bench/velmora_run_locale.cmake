# Runs velmora-run with seed 7 under the C locale and under a German one, on a model with its
# report and on a model reading a calibration curve: every line it prints, figures and report
# alike, is the same in both (the times and the memory aside), so no figure takes the German
# decimal comma and the files are read alike.
# Arguments: RUN (the driver), MODEL, CURVEMODEL, CURVE (the examples).

execute_process(COMMAND locale -a OUTPUT_VARIABLE locales)
if(NOT locales MATCHES "(^|\n)de_DE\\.(utf8|UTF-8)\n")
  message(FATAL_ERROR "the German locale de_DE.UTF-8 is missing: run scripts/install-deps.sh")
endif()

function(run_driver out locale)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} LANG=${locale}
                          ${RUN} ${ARGN} --trials 100000 --seed 7
                  OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velmora-run under ${locale} failed (${rc}): ${err}")
  endif()
  string(REGEX REPLACE "(TiempoSimulado|SampleSeconds|RunSeconds|PeakMemoryMB|ConnectSeconds) = [^\n]*\n"
         "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(arguments "${MODEL};--report" "${CURVEMODEL};--curve;${CURVE};--method;TLS")
  run_driver(plain C.UTF-8 ${arguments})
  run_driver(german de_DE.UTF-8 ${arguments})
  if(NOT plain MATCHES "\nMean = [0-9]+\\.[0-9]+")
    message(FATAL_ERROR "no mean in:\n${plain}")
  endif()
  if(NOT plain STREQUAL german)
    message(FATAL_ERROR "${arguments}: the German locale printed\n${german}\n---- where C printed\n${plain}")
  endif()
endforeach()
