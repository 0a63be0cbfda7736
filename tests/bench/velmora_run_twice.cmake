# Runs velmora-run on the example model twice with one seed and compares every printed number
# except the times and the memory; a third run with another seed must differ, and a bad file
# must end with its message and a non-zero status.
# Arguments: RUN (the driver), MODEL (the example), WORK (a folder to write a bad file into).

function(run_driver out)
  execute_process(COMMAND ${RUN} ${MODEL} --trials 100000 ${ARGN}
                  OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velmora-run failed (${rc}): ${err}")
  endif()
  foreach(field Mean GUM_U Intervalodesde Contributors\\[0\\]\\.Nombre Contributors\\[5\\]\\.GUM_distr
                SampleSeconds RunSeconds PeakMemoryMB)
    if(NOT text MATCHES "(^|\n)${field} = [^\n]+\n")
      message(FATAL_ERROR "no line ${field} in:\n${text}")
    endif()
  endforeach()
  string(REGEX REPLACE "(TiempoSimulado|SampleSeconds|RunSeconds|PeakMemoryMB) = [^\n]*\n" ""
         text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_driver(first --seed 42)
run_driver(second --seed 42 --probability 2)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with seed 42 differ:\n${first}\n----\n${second}")
endif()
run_driver(other --seed 43)
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 42 and 43 printed the same numbers")
endif()

file(READ ${MODEL} model)
string(REGEX REPLACE "%ParDistrib%(\r?\n)1(\r?\n)" "%ParDistrib%\\1x\\2" bad "${model}")
file(WRITE ${WORK}/velmora_run_bad.vmd "${bad}")
execute_process(COMMAND ${RUN} ${WORK}/velmora_run_bad.vmd --seed 1
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "'x' is not a valid integer value")
  message(FATAL_ERROR "a bad file gave status ${rc} and '${err}'")
endif()
if(NOT err MATCHES "ParDistrib of [^:]+: 'x' is not a valid integer value")
  message(FATAL_ERROR "the bad value is not named by tag and quantity: '${err}'")
endif()

# An empty file and a file without a model say so.
file(WRITE ${WORK}/velmora_run_empty.vmd "")
file(WRITE ${WORK}/velmora_run_nomodel.vmd "%Titulo%\r\nx\r\n%/Titulo%\r\n")
foreach(name empty nomodel)
  execute_process(COMMAND ${RUN} ${WORK}/velmora_run_${name}.vmd --seed 1
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT err MATCHES "velmora_run_${name}.vmd\" (is empty|holds no model)")
    message(FATAL_ERROR "${name}: status ${rc} and '${err}'")
  endif()
endforeach()

# A record its page refuses is named with its block before the run refuses to start.
string(REGEX REPLACE "%Par_a%(\r?\n)[^\r\n]*(\r?\n)" "%Par_a%\\1\\2" partly "${model}")
file(WRITE ${WORK}/velmora_run_partly.vmd "${partly}")
execute_process(COMMAND ${RUN} ${WORK}/velmora_run_partly.vmd --seed 1
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "Block Par[0-9]+ \\([^)]+\\): ")
  message(FATAL_ERROR "a partly opened file gave status ${rc} and '${err}'")
endif()

# A number of trials outside the bounds, or no number, is refused with the bounds named.
foreach(trials 10000 2000001 many)
  execute_process(COMMAND ${RUN} ${MODEL} --trials ${trials}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT err MATCHES "--trials ${trials}: the number of trials must lie between 100000 and 2000000")
    message(FATAL_ERROR "--trials ${trials} gave status ${rc} and '${err}'")
  endif()
endforeach()
