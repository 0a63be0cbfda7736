# Runs velmora-run --report on the example model: the report is the window's, with the file's
# title and description and the built-in captions, not empty ones.
# Arguments: RUN (the driver), MODEL (the example).

execute_process(COMMAND ${RUN} ${MODEL} --trials 100000 --seed 3 --report
                OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velmora-run --report failed (${rc}): ${err}")
endif()
string(FIND "${text}" "\nReport:\n" at)
if(at LESS 0)
  message(FATAL_ERROR "no report in:\n${text}")
endif()
string(SUBSTRING "${text}" ${at} -1 report)
string(REPLACE "\r\n" "\n" report "${report}")

foreach(expected
        "\nReport:\nCALIBRATION OF A 100 G WEIGHT AGAINST A REFERENCE\nMonte Carlo Simulation - "
        "\nTECHNICAL DESCRIPTION\nMass comparison in air with buoyancy correction.\n"
        "\n RESULTS\n"
        "\n Iterations  = 100000\n"
        "\n Mean  = "
        "\n Result = "
        "\n Uncertainty Contributors\n"
        "\nEQUATIONS GROUP\ndm=(mRc+dmRc)*(1+(rhoa-1.2)*(1/rhoW-1/rhoR))-100000\n"
        "\n PARAMETER\n"
        "\n>> mRc\n Units: "
        "\n Description: "
        "\n Distribution of simulation: Normal (Gaussian)\n Mean = ")
  string(FIND "${report}" "${expected}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the report lacks '${expected}':\n${report}")
  endif()
endforeach()
# No caption left empty: no line begins with its separator.
if(report MATCHES "\n *(=|:) " OR report MATCHES "UNNAMED PROJECT")
  message(FATAL_ERROR "the report has an empty caption or no title:\n${report}")
endif()
