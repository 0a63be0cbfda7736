#pragma once
// The connected calibration curve as the calibration functions read it: its value and standard
// uncertainty at a point by one fit, and the spread of its value there over many fits.

#include "engine/modelfunctions.h"
#include "engine/types.h"

#include <optional>
#include <span>

// What the calibration functions read of the connected curve (the summary of the curve fit).
struct TCurveData {
    std::span<const TRegResultados> RegressionTrials; // the fit of trial s is element s
    int CurvePointCount = 0;                          // n
    long double CurveMeanX = 0, CurveMeanY = 0, CurveSxx = 0, CurveSumX2 = 0;
    long double CurveResidualSd = 0, CurveOrd2ResidualSd = 0;
    long double CurveOrd2Sxx = 0, CurveOrd2Sxx2 = 0, CurveOrd2Sx2x2 = 0;
    int Replicates = 3; // r, the replicates box of the calibration step
    // The inverse and total methods fit no second-order curve, nor do data at fewer than three
    // X: ORD2_Y and ORD2_X are refused, with SecondOrderRefusal when it is not empty.
    bool SecondOrderFitted = true;
    // The fit of the data as typed, which serves the points of the GUM budget; without it they
    // take the first fit.
    std::optional<TRegResultados> TypedFit;
    QString SecondOrderRefusal = {};
    long double CurveMinX = 0, CurveMaxX = 0; // the range of the data's X
};

// The value of a calibration function f (REG_Y, REG_X, ORD2_Y, ORD2_X) at v and its standard
// uncertainty u.
struct TCurvePoint {
    long double value;
    long double u; // negative where the inverse of a falling curve is read
};

// f at v by `fit`. REG_X and ORD2_X raise MathError naming the function and v where no X of
// the curve, within the real numbers, gives v. ORD2_X takes the root on the branch the data
// cover: the one inside the data's X range; where both or neither lie inside, the one on the
// side of the vertex where the data's mean X lies.
TCurvePoint CurvePoint(TModelFunction f, const TCurveData& curve, const TRegResultados& fit,
                       long double v);

// The sample variance of f's value at v over the fits; 0 for fewer than two fits. Raises as
// CurvePoint does for any of them.
long double CurveFitVariance(TModelFunction f, const TCurveData& curve,
                             std::span<const TRegResultados> fits, long double v);
