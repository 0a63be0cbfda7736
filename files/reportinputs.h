#pragma once
// What the report reads besides the project: the texts of the main window's controls at the
// time the report is built, as plain values, so the report is built and tested without widgets.

#include "texts/captioncompositions.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Figures of a connected calibration curve.
struct TCurveSummary {
    bool OLS = false, ILS = false, TLS = false; // the method buttons that are on
    QString OLSHint, ILSHint, TLSHint;          // their hints
    int CalibrationModelOrder = 1;
    int CurvePointCount = 0;
    long double CurveB0 = 0, CurveB1 = 0, CurveB0StdError = 0, CurveB1StdError = 0, CurveR2 = 0;
    long double CurveB0StdDev = 0, CurveB1StdDev = 0;
    long double CurveOrd2B0 = 0, CurveOrd2B1 = 0, CurveOrd2B2 = 0, CurveOrd2R2 = 0;
    long double CurveOrd2B0StdDev = 0, CurveOrd2B1StdDev = 0, CurveOrd2B2StdDev = 0;
};

struct TReportWindowTexts {
    QString Title;       // the project's title as typed
    QString Description; // the project's description as typed
    // The page's heading of the GUM budget in the language in force.
    QString BudgetHeading = QStringLiteral("GUM UNCERTAINTY BUDGET");
    QString ModelText; // the model's text
    int Trials = 0;    // the number of trials
    int ProbabilityIndex = 2;
    QString ProbabilityText; // the coverage probability's list text, e.g. "p = 95%"
    bool CorrelationChecked = false;
    // Columns of the quantity grid (row 0 the heading, row i + 1 symbol i) and the description
    // column of the unit grid.
    QStringList InputGridNames, InputGridUnits, InputGridDistributions;
    QStringList UnitGridDescriptions;
    // The captions the report prints, by what they say, as the window shows them.
    QMap<TCaptionName, QString> Captions;
    std::optional<TCurveSummary> Curve; // set only while a curve is connected

    QString Caption(TCaptionName name) const { return Captions.value(name); }
};
