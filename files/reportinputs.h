#pragma once
// What the report reads besides the project: the texts of the main window's controls at the
// time the report is built, as plain values, so the report is built and tested without widgets.

#include <QHash>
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
    QString Title;            // Edit1
    QString TitlePlaceholder; // what Edit1 shows when empty
    QString Description;      // TransMemo1
    QString DescriptionPlaceholder;
    // The page's heading of the GUM budget in the language in force.
    QString BudgetHeading = QStringLiteral("GUM UNCERTAINTY BUDGET");
    QString ModelText; // Memo1
    int Trials = 0;    // SpinEdit1
    int ProbabilityIndex = 2;
    QString ProbabilityText; // ComboBox1's text, e.g. "p = 95%"
    bool CorrelationChecked = false;
    // Columns of the quantity grid AsStringGrid2 (row 0 the heading, row i + 1 symbol i) and
    // column 2 of the unit grid StringGrid3.
    QStringList InputGridNames, InputGridUnits, InputGridDistributions;
    QStringList UnitGridDescriptions;
    // Captions of labels, tabs and buttons by component name (LabelS1_dat, LB_S5, Label47,
    // Label56, Label57, LabelSet, LabelS3_iter, LabelS3_probab, Label97, the page labels
    // LabelNorm1 ..., TabSheet22, RadioButton1 to RadioButton7).
    QHash<QString, QString> Captions;
    std::optional<TCurveSummary> Curve; // set only while a curve is connected

    QString Caption(const QString& name) const { return Captions.value(name); }
};
