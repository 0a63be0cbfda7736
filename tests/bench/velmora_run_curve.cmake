# Runs velmora-run on a model reading a calibration curve, with the curve file connected first:
# the Monte Carlo mean and the report's calibration block; a curve file announcing 3
# observations is refused by its line and nothing runs, and so is one whose X are all equal,
# by the lines of its X, and one with a cell that is no number, by its line.
# Arguments: RUN (the driver), MODEL, CURVE (the examples), WORK (a folder for a bad file).

execute_process(COMMAND ${RUN} ${MODEL} --trials 100000 --seed 3 --curve ${CURVE} --report
                OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velmora-run failed (${rc}): ${err}")
endif()
foreach(line "\nMean = 7\\.00[0-9]*\n|\nMean = 6\\.99[0-9]*\n" "\nCurve\\.CurveB1 = 1\\.97[0-9]*\n"
             "Linear regression analysis\\(Ordinary Least Squares\\)" "\nB0 = 1\\.090000E00"
             "\nB1 = 1\\.970000E00" "\nstd\\. err\\. \\(B0\\) = 1\\.826655E-01"
             "\nCoefficient of determination = 0\\.997661" "\nDegrees of freedom = 3")
  if(NOT text MATCHES "${line}")
    message(FATAL_ERROR "no match for ${line} in:\n${text}")
  endif()
endforeach()

# A curve file the driver must refuse, with a message matching `expected`, running nothing.
function(expect_refused name content expected)
  file(WRITE ${WORK}/${name} "${content}")
  execute_process(COMMAND ${RUN} ${MODEL} --trials 100000 --seed 3 --curve ${WORK}/${name}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${name} gave status ${rc} and '${err}'")
  endif()
endfunction()

expect_refused(velmora_run_three.vcv "3\r\n4\r\n4\r\n1\r\n2\r\n3\r\n\r\n\r\n\r\n3\r\n5\r\n7\r\n\r\n\r\n\r\n"
               "velmora_run_three.vcv, line 1: 3 observations")
# A connection the data refuse names the lines of the file it is about.
expect_refused(velmora_run_equal.vcv "4\r\n4\r\n4\r\n2\r\n2\r\n2\r\n2\r\n\r\n\r\n\r\n\r\n3\r\n5\r\n7\r\n9\r\n\r\n\r\n\r\n\r\n"
               "velmora_run_equal.vcv, lines 4 to 7: The data leave the straight line undetermined")
# A cell that is no number reads as it stands and is refused by the connection, by its line.
expect_refused(velmora_run_text.vcv "4\r\n4\r\n4\r\n1\r\n2\r\n3\r\n4\r\n\r\n\r\n\r\n\r\n3\r\nn/a\r\n7\r\n9\r\n\r\n\r\n\r\n\r\n"
               "velmora_run_text.vcv, line 13: 'n/a' is not a Real number")
