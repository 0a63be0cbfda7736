# Runs velmora-run --report on two small models and checks the GUM budget printed after the Monte
# Carlo text: u_c and U with two significant digits, names and values whole in aligned columns.
# Arguments: RUN (the driver), ONE (y = x, x = 1000 +- 0.1), LONG (long names, long values).

function(gum_report model out)
  execute_process(COMMAND ${RUN} ${model} --trials 100000 --seed 5 --report
                  OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velmora-run --report ${model} failed (${rc}): ${err}")
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  # The budget comes after the Monte Carlo text's quantities.
  string(FIND "${text}" "\n PARAMETER\n" mcm)
  string(FIND "${text}" "\nGUM UNCERTAINTY BUDGET\n" budget)
  string(FIND "${text}" "\nSampleSeconds = " end)
  if(mcm LESS 0 OR budget LESS mcm OR end LESS budget)
    message(FATAL_ERROR "no GUM budget after the Monte Carlo text:\n${text}")
  endif()
  math(EXPR length "${end} - ${mcm}")
  string(SUBSTRING "${text}" ${mcm} ${length} gum)
  set(${out} "${gum}" PARENT_SCOPE)
endfunction()

function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "the GUM text lacks '${pattern}':\n${text}")
  endif()
endfunction()

gum_report(${ONE} gum)
foreach(part "\nONE READING\nGUM Framework Estimation - Velmora [^\n]*\n\nGUM UNCERTAINTY BUDGET\n" "\nQuantity   Value    Unit  Distribution"
        "\n x +1000\\.0+ +mm +Normal +0\\.1 +1\\.0 " "\nRESULTS\n_+\nMeasurand    Value"
        "\n y +1000\\.00 +mm +0\\.10 +[^ ]+ +1\\.96 +0\\.20 *$")
  expect("${gum}" "${part}")
endforeach()

gum_report(${LONG} gum)
expect("${gum}" "\n delta_alpha_rydberg_constant +1\\.0973731568539e7 +1/m ")
expect("${gum}" "\n delta_alpha_planck_constant +6\\.626069570e-34 +J s ")
expect("${gum}" "\n delta_theta_rydberg_constant +10973731\\.56854 +1/m ")
# Both input rows as wide as the rule over them (the rule has no three-byte infinity sign).
string(REGEX MATCH "\n(_+)\n delta_alpha_rydberg[^\n]*\n delta_alpha_planck[^\n]*\n" rows "${gum}")
if(NOT rows)
  message(FATAL_ERROR "no budget rows:\n${gum}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${rows}")
list(GET lines 0 rule)
list(GET lines 1 first)
list(GET lines 2 second)
string(LENGTH "${rule}" ruleLength)
string(LENGTH "${first}" firstLength)
string(LENGTH "${second}" secondLength)
math(EXPR ruleLength "${ruleLength} + 2")
if(NOT firstLength EQUAL ruleLength OR NOT secondLength EQUAL ruleLength)
  message(FATAL_ERROR "budget rows not as wide as their rule:\n${rows}")
endif()
