#pragma once
// The figures of the connected calibration curve as the report prints them.

#include "engine/types.h"
#include "files/reportinputs.h"

// The summary for the report: the method of the curve (with the hints of the method buttons,
// built-in captions unless given), its coefficients and deviations, and the order of the curve
// function the model used last (1 or 2).
TCurveSummary ReportCurveSummary(const TCalibrationCurve& curve, int calibrationModelOrder,
                                 const QString& olsHint = {}, const QString& ilsHint = {},
                                 const QString& tlsHint = {});
