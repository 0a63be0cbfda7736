/*
 * Copies the connected calibration curve's figures into the report's summary. The fit method
 * becomes three flags, and each method's hint falls back to a built-in caption when it is given
 * empty.
 */
#include "files/reportcurve.h"

#include "texts/captiontable.h"

TCurveSummary ReportCurveSummary(const TCalibrationCurve& c, int calibrationModelOrder,
                                 const QString& olsHint, const QString& ilsHint,
                                 const QString& tlsHint) {
    TCurveSummary s;
    // At most one of the three flags is true. A method outside these three leaves all of them
    // false.
    s.OLS = c.Method == TFitMethod::OLS;
    s.ILS = c.Method == TFitMethod::ILS;
    s.TLS = c.Method == TFitMethod::TLS;
    s.OLSHint = olsHint.isEmpty() ? BuiltInCaption(135) : olsHint;
    s.ILSHint = ilsHint.isEmpty() ? BuiltInCaption(136) : ilsHint;
    s.TLSHint = tlsHint.isEmpty() ? BuiltInCaption(137) : tlsHint;
    // Any order other than 2 (0, 3 or a negative value, say) is reported as 1.
    s.CalibrationModelOrder = calibrationModelOrder == 2 ? 2 : 1;
    // The coefficients of both curve orders are copied whatever the order.
    s.CurvePointCount = c.CurvePointCount;
    s.CurveB0 = c.CurveB0;
    s.CurveB1 = c.CurveB1;
    s.CurveB0StdError = c.CurveB0StdError;
    s.CurveB1StdError = c.CurveB1StdError;
    s.CurveR2 = c.CurveR2;
    s.CurveB0StdDev = c.CurveB0StdDev;
    s.CurveB1StdDev = c.CurveB1StdDev;
    s.CurveOrd2B0 = c.CurveOrd2B0;
    s.CurveOrd2B1 = c.CurveOrd2B1;
    s.CurveOrd2B2 = c.CurveOrd2B2;
    s.CurveOrd2R2 = c.CurveOrd2R2;
    s.CurveOrd2B0StdDev = c.CurveOrd2B0StdDev;
    s.CurveOrd2B1StdDev = c.CurveOrd2B1StdDev;
    s.CurveOrd2B2StdDev = c.CurveOrd2B2StdDev;
    return s;
}
