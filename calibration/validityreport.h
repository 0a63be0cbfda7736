#pragma once
// The fixed English report on whether the straight-line model suits the calibration data: the
// fits of order 1 to 4, a t test of the correlation and the four assumption tests. Its texts
// are never translated.

#include "calibration/curvefit.h"

#include <QStringList>
#include <array>
#include <vector>

// The numbers the report works on, read from the grid.
struct TEvalRegInput {
    std::vector<double> x, y;
    std::vector<double> uy; // standard uncertainty of each Y (0 for kinds 0 and 4)
    std::vector<int> dof;   // degrees of freedom of each Y: replicates - 1
    int KindY = UncertaintyKind::Constant;
};

// Reads columns X, Y and u(Y) of the n observations, '.' as the decimal separator. u(Y) is
// the value (Normal), the value / sqrt 3 (Rectangular) or / sqrt 6 (Triangular); it is not
// read for the other kinds. A cell that does not convert raises ConvertError.
TEvalRegInput ReadEvalRegInput(const TCalibrationGrid& grid);

// The values of the report, kept for whoever looks after it.
struct TEvalRegValues {
    double EvalLinearR = 0, EvalLinearR2 = 0, EvalLinearStdError = 0;
    double EvalOrder2R = 0, EvalOrder2StdError = 0;
    double EvalOrder3R = 0, EvalOrder3StdError = 0;
    double EvalOrder4R = 0, EvalOrder4StdError = 0;
    double EvalTStatistic = 0, EvalTCritical = 0;
};

// The report's lines in order ("" is an empty line). A statistic that cannot be formed makes
// its own section read "indeterminate"; the other sections are written.
QStringList EvalRegReport(const TEvalRegInput& input, TEvalRegValues* values = nullptr);
