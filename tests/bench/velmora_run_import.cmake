# Runs velmora-run on a foreign ".smu" model: it is imported, opened and run, and prints the
# expected GUM result and uncertainty, and a Monte Carlo mean and deviation close to them.
# Arguments: RUN (the driver), MODEL (the foreign model).

execute_process(COMMAND ${RUN} ${MODEL} --seed 5
                OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "velmora-run on ${MODEL} gave status ${rc} and '${err}'")
endif()

# The printed field lies in [low, high] (CMake compares numbers as doubles).
function(expect_between name low high)
  if(NOT text MATCHES "(^|\n)${name} = ([^\n]+)\n")
    message(FATAL_ERROR "no line ${name} in:\n${text}")
  endif()
  set(value "${CMAKE_MATCH_2}")
  if(value LESS ${low} OR value GREATER ${high})
    message(FATAL_ERROR "${name} = ${value}, expected between ${low} and ${high}")
  endif()
endfunction()

# L = Ls + d + Ls*alpha*dT + e = 50.00002 + 0.000215 mm; u_c = 1.667176e-4 mm.
expect_between(GUM_Resultado 50.0002349999 50.0002350001)
expect_between(GUM_ucomb 1.667175e-4 1.667177e-4)
expect_between(Mean 50.000232 50.000238)
expect_between(Std 1.634e-4 1.701e-4)
