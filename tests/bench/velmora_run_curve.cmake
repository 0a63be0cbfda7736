# Runs velmora-run on a model reading a calibration curve, with the curve file connected first:
# the Monte Carlo mean and the report's calibration block; a curve file announcing 3
# observations is refused by its line and nothing runs, and so is one whose X are all equal,
# by the lines of its X, and one with a cell that is no number, by its line.
# Arguments: RUN (the driver), MODEL, CURVE (the examples), INPUTS (a model of regression-kind
# inputs), WORK (a folder for written files).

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

# The total fit prints the R^2 of its line on the data (1 - SSE / Syy of the principal axis,
# worked out apart: 0.99765719...), never the 1 of the points projected onto it, and no
# figure of the second-order curve it does not fit.
execute_process(COMMAND ${RUN} ${MODEL} --trials 100000 --seed 3 --curve ${CURVE} --method TLS
                --report OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT text MATCHES "\nCurve\\.CurveR2 = 0\\.9976571978[0-9]*\n"
   OR NOT text MATCHES "\nCoefficient of determination = 0\\.997657" OR text MATCHES "CurveOrd2")
  message(FATAL_ERROR "TLS gave status ${rc}, '${err}' and:\n${text}")
endif()

# A model whose regression-kind inputs were saved defined: the open alone cannot draw them, the
# connected curve does, so nothing is reported and the run goes on.
file(READ ${INPUTS} inputs)
string(REGEX REPLACE "%ParInit%([\r\n]+)F" "%ParInit%\\1T" inputs "${inputs}")
file(WRITE ${WORK}/velmora_run_curve_inputs.vmd "${inputs}")
execute_process(COMMAND ${RUN} ${WORK}/velmora_run_curve_inputs.vmd --trials 100000 --seed 3
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT err MATCHES "Block Par1 \\(b0\\): There is no connected curve")
  message(FATAL_ERROR "without a curve the inputs opened: status ${rc}, '${err}'")
endif()
execute_process(COMMAND ${RUN} ${WORK}/velmora_run_curve_inputs.vmd --trials 100000 --seed 3
                --curve ${CURVE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "\nCurve\\.CurveB1 = 1\\.97")
  message(FATAL_ERROR "with the curve: status ${rc}, standard error '${err}' and:\n${out}")
endif()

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
