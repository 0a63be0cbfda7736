/*
 * Writes the Monte Carlo part of the report in two forms at once: as styled lines added to a
 * TReportBuilder, whose bold, italic and size settings hold for every Add until changed, and as
 * HTML snippets stored under placeholder names in the page map. BuildMcmText drives it in a fixed
 * order. It calls CalibrationBlock only when a curve is connected, ContributionChart for the text
 * alone, and Quantities last. The helpers that feed the page collect lines in a list, which
 * BuildMcmText joins into a single placeholder. The inputs are the project, the run's result texts
 * and the window's captured texts.
 */
#include "engine/evaluate.h"
#include "engine/formatresult.h"
#include "engine/inputkinds.h"
#include "engine/mccontributions.h"
#include "files/reportbuilder.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "platform/version.h"
#include "texts/messagetable.h"

#include <QList>
#include <cmath>
#include <utility>

namespace {

// Indents a page line by eight spaces and ends it with a line break, the form every line of the
// MCM data and calibration blocks takes; callers escape content that may hold markup characters.
QString PageLine(const QString& content) {
    return QStringLiteral("        ") + content + QStringLiteral("<br />");
}

// Scientific pattern with six decimals, shared by every standard error and deviation line so they
// print alike.
QString Fmt6(long double v) {
    return FormatFloat(QStringLiteral("0.000000E-00"), v);
}
// A coefficient to the digit of the smaller of its standard errors that is not 0.
QString Coefficient(long double v, long double error, long double otherError = 0) {
    // Picks the resolution. It is error by default, but otherError when that is positive and error
    // is zero, negative or larger than it. E.g. error 0.02 and otherError 0.005 give 0.005; error
    // 0 and otherError 0.01 give 0.01; otherError 0 keeps error whatever it is.
    long double u = error;
    if (otherError > 0 && !(u > 0 && u <= otherError)) u = otherError;
    // Only the chosen error is narrowed to double for FormatResolved; the value itself stays long
    // double.
    return FormatResolved(QStringLiteral("0.000000E-00"), v, static_cast<double>(u));
}

void CalibrationBlock(const TCurveSummary& c, TReportBuilder& text, QStringList& page) {
    // One line per method button that is on, each with its hint in parentheses; with none on, no
    // method line is printed.
    QStringList methods;
    if (c.OLS) methods << Msg(kSlotRegression) + u'(' + c.OLSHint + u')';
    if (c.ILS) methods << Msg(kSlotRegression) + u'(' + c.ILSHint + u')';
    if (c.TLS) methods << Msg(kSlotRegression) + u'(' + c.TLSHint + u')';
    QStringList coefficients, inputErrors;
    QString equation, r2;
    // Order 2 prints three coefficients, each resolved by its own standard deviation; any other
    // order falls through to the straight line.
    if (c.CalibrationModelOrder == 2) {
        equation = QStringLiteral("y = B0 + B1.x + B2.x^2");
        coefficients << QStringLiteral("B0 = ") + Coefficient(c.CurveOrd2B0, c.CurveOrd2B0StdDev)
                     << QStringLiteral("B1 = ") + Coefficient(c.CurveOrd2B1, c.CurveOrd2B1StdDev)
                     << QStringLiteral("B2 = ") + Coefficient(c.CurveOrd2B2, c.CurveOrd2B2StdDev);
        r2 = QStringLiteral("Coefficient of determination = ") +
             FormatFloat(QStringLiteral("0.000000"), c.CurveOrd2R2);
        inputErrors << QStringLiteral("std. err. (B0) = ") + Fmt6(c.CurveOrd2B0StdDev)
                    << QStringLiteral("std. err. (B1) = ") + Fmt6(c.CurveOrd2B1StdDev)
                    << QStringLiteral("std. err. (B2) = ") + Fmt6(c.CurveOrd2B2StdDev);
    } else {
        equation = QStringLiteral("y = B0 + B1.x");
        // For the straight line, the coefficient list also carries the two standard errors, so
        // they print right after B0 and B1, while the deviations go under the input errors
        // heading. Each coefficient is resolved by the smaller positive of its error and
        // deviation.
        coefficients << QStringLiteral("B0 = ") +
                            Coefficient(c.CurveB0, c.CurveB0StdError, c.CurveB0StdDev)
                     << QStringLiteral("B1 = ") +
                            Coefficient(c.CurveB1, c.CurveB1StdError, c.CurveB1StdDev)
                     << QStringLiteral("std. err. (B0) = ") + Fmt6(c.CurveB0StdError)
                     << QStringLiteral("std. err. (B1) = ") + Fmt6(c.CurveB1StdError);
        r2 = QStringLiteral("Coefficient of determination = ") +
             FormatFloat(QStringLiteral("0.000000"), c.CurveR2);
        inputErrors << QStringLiteral("std. err. (B0) = ") + Fmt6(c.CurveB0StdDev)
                    << QStringLiteral("std. err. (B1) = ") + Fmt6(c.CurveB1StdDev);
    }
    // The degrees of freedom come from the point count and the model order through
    // CurveResidualDof.
    const QString dof =
        Msg(kSlotDegreesOfFreedom) + QStringLiteral(" = ") +
        QString::number(CurveResidualDof(c.CurvePointCount, c.CalibrationModelOrder));
    // Text output: a blank entry stands wherever the page puts a lone line break, so both forms
    // keep the same spacing.
    for (const QString& l : methods)
        text.Add(l);
    text.Add(equation);
    for (const QString& l : coefficients)
        text.Add(l);
    text.Add(r2);
    text.Add(QString());
    text.Add(dof);
    text.Add(QString());
    text.Add(Msg(kSlotInputErrors));
    for (const QString& l : inputErrors)
        text.Add(l);
    text.Add(QString());

    // Page output: lines built from hints and messages are escaped, while the equation,
    // coefficient, r2 and error lines are built from fixed ASCII and numbers and go in as they
    // are.
    for (const QString& l : methods)
        page << PageLine(HtmlEscape(l));
    page << PageLine(equation);
    for (const QString& l : coefficients)
        page << PageLine(l);
    page << PageLine(r2) << QStringLiteral("        <br />") << PageLine(HtmlEscape(dof))
         << QStringLiteral("        <br />") << PageLine(HtmlEscape(Msg(kSlotInputErrors)));
    for (const QString& l : inputErrors)
        page << PageLine(l);
    page << QStringLiteral("        <br />");
}

void ContributionChart(const Project& project, TReportBuilder& text) {
    // Works on a copy, so sorting and padding never touch the project's contributor order; an
    // empty list writes nothing.
    std::vector<TContribuyente> copy = project.Contributors;
    if (copy.empty()) return;
    qsizetype width = 0;
    double largest = 0;
    for (const TContribuyente& c : copy) {
        // Names longer than kWidestPaddedText do not widen the column and, since leftJustified
        // does not cut, stay at full length; the rest pad to the widest short name.
        if (c.Nombre.size() <= kWidestPaddedText) width = std::max(width, c.Nombre.size());
        // largest starts at 0, so when no percentage is positive every bar count below is 0.
        largest = std::max(largest, double(c.Uncertpercent));
    }
    for (TContribuyente& c : copy)
        if (!c.Nombre.isEmpty()) c.Nombre = c.Nombre.leftJustified(width, u' ');
    // Largest Uncert first; equal values keep the earlier element in front.
    for (size_t p = 0; p < copy.size(); ++p) {
        float maximum = float(copy[p].Uncert);
        size_t candidate = p;
        for (size_t q = p + 1; q < copy.size(); ++q)
            if (float(copy[q].Uncert) > maximum) {
                maximum = float(copy[q].Uncert);
                candidate = q;
            }
        if (candidate != p) std::swap(copy[p], copy[candidate]);
    }
    // The unit is read from the first contributor of the project's own, unsorted list and serves
    // every line.
    const QString unit = project.Contributors[0].unidades;
    for (const TContribuyente& c : copy) {
        // Contributors that ShowsContribution rejects are still sorted but not printed.
        if (!ShowsContribution(c)) continue;
        // The share of the largest first: the largest's is exactly 1, so it gets all 15.
        const int bars = largest > 0 ? int(Trunc(c.Uncertpercent / largest * 15)) : 0;
        // One space more before the figures when the share is below 10 keeps one- and two-digit
        // shares aligned.
        text.Add(c.Nombre +
                 (c.Uncertpercent >= 10 ? QStringLiteral(" ( ") : QStringLiteral(" (  ")) +
                 ContributionFigures(c, unit) + QStringLiteral(")  ") + QString(bars, u'='));
    }
}

void Quantities(const Project& project, const TResultTexts& results, const TReportWindowTexts& w,
                TReportBuilder& text, QStringList& page) {
    // Adapts the window's caption lookup to the form the input kind's Report takes, so each kind
    // names its fields in the captions the window shows.
    const TCaptionOf caption = [&w](TCaptionName name) { return w.Caption(name); };
    for (size_t i = 0; i < project.ParameterList.size(); ++i) {
        const TParameter& p = project.ParameterList[i];
        // Grid row 0 holds the headings, so parameter i reads row i + 1; QStringList::value gives
        // an empty string for a row the grid lacks.
        const qsizetype row = qsizetype(i) + 1;
        text.bold = true;
        text.Add(QStringLiteral(">> ") + p.Nombre);
        page << QStringLiteral("<p><strong>>> ") + HtmlEscape(p.Nombre) +
                    QStringLiteral("</strong><br />");
        const QString units =
            w.InputGridUnits.value(0) + QStringLiteral(": ") + w.InputGridUnits.value(row);
        text.Add(units);
        page << HtmlEscape(units) + QStringLiteral("<br />");
        const QString desc = w.UnitGridDescriptions.value(0) + QStringLiteral(": ") +
                             w.UnitGridDescriptions.value(row);
        text.Add(desc);
        page << HtmlEscape(desc) + QStringLiteral("<br />");
        // The input kind decides the distribution name, whether raw readings are printed and which
        // labelled lines follow.
        const TKindReport kind = ReadInput(p)->Report(caption);
        const QString kindLine =
            w.Caption(TCaptionName::SimulationDistribution) + QStringLiteral(": ") + kind.kind;
        text.Add(u' ' + kindLine);
        page << HtmlEscape(kindLine) + QStringLiteral("<br />");
        if (kind.showsReadings) {
            text.Add(p.Lecturas);
            page << HtmlEscape(p.Lecturas) + QStringLiteral("<br />");
        }
        for (const TKindReport::TLine& l : kind.lines) {
            // Lines without a caption are skipped in both outputs.
            if (l.caption.isEmpty()) continue;
            const QString line =
                l.caption + QStringLiteral(" = ") + (l.runResult ? results.Resultado_res : l.value);
            text.Add(u' ' + line);
            page << HtmlEscape(line) + QStringLiteral("<br />");
        }
        // Closed, so the page stays well-formed XHTML.
        page << QStringLiteral("</p>");
        // A blank text line separates one quantity from the next.
        text.Add(QString());
    }
}

} // namespace

// Clears the text builder first, so a reused builder holds only this run's lines. Placeholders are
// only added to the page map, so entries written there earlier stay.
void BuildMcmText(const Project& project, const TResultTexts& results, const TReportWindowTexts& w,
                  TReportBuilder& text, TPlaceholders& page) {
    const TSimulStatParameters& s = project.SimulStats;
    text.Clear();
    text.size = 1;
    text.bold = true;
    text.Add(UpperTitle(w));
    text.size = -1;
    text.italic = true;
    text.Add(QStringLiteral("Monte Carlo Simulation - Velmora ") + ProgramVersion());
    // The duration is a day fraction; whole seconds, minutes counted in full.
    const long long seconds = s.TiempoSimulado > 0 ? Trunc(s.TiempoSimulado * 86400.0L + 1e-6L) : 0;
    // Minutes then seconds, each at least two digits with leading zeros. E.g. a TiempoSimulado of
    // 90/86400 gives 90 s, printed 01:30 here; the 1e-6 added above keeps a product just under 90
    // from truncating to 89.
    text.Add(QStringLiteral("%1:%2")
                 .arg(seconds / 60, 2, 10, QChar(u'0'))
                 .arg(seconds % 60, 2, 10, QChar(u'0')));
    // The page gives the same duration as whole seconds only, e.g. 90s.
    page.insert(QStringLiteral("SimTime"), HtmlEscape(Msg(kSlotSimulationTime)) +
                                               QStringLiteral(" = ") + QString::number(seconds) +
                                               u's');
    page.insert(QStringLiteral("CovProb"), HtmlEscape(w.Caption(TCaptionName::CoverageProbability) +
                                                      u' ' + w.ProbabilityText));
    text.Add(QString());
    // The description heading and its lines appear only when a description was typed.
    if (!w.Description.isEmpty()) {
        text.bold = true;
        text.Add(UpperCaseText(w.Caption(TCaptionName::TechnicalDescription)));
        text.bold = false;
        for (const QString& l : SplitLines(w.Description))
            text.Add(l);
    }
    // Resets the style the header left on: normal size, no italics, and bold for the results
    // heading.
    text.size = 0;
    text.italic = false;
    text.bold = true;
    text.Add(QString());
    text.Add(u' ' + UpperCaseText(w.Caption(TCaptionName::Results)));
    text.Add(QString());
    page.insert(QStringLiteral("Iterations"), HtmlEscape(w.Caption(TCaptionName::Iterations)) +
                                                  QStringLiteral(" = ") +
                                                  QString::number(w.Trials));

    QStringList data;
    // The calibration block is written while bold is still on from the heading; bold goes off only
    // after it.
    if (w.Curve) CalibrationBlock(*w.Curve, text, data);
    text.bold = false;
    const TTextGrid& grid = results.StringGrid2;
    // Every row of the statistics grid becomes a line, with cell 0 as the name and cell 1 as the
    // value; the summary placeholders below pick their rows from the same grid by StatRow.
    for (int r = 0; r < grid.RowCount(); ++r) {
        const QString line = grid.Cell(0, r) + QStringLiteral(" = ") + grid.Cell(1, r);
        text.Add(u' ' + line);
        data << PageLine(HtmlEscape(line));
    }
    auto statRow = [&](int r) {
        return HtmlEscape(grid.Cell(0, r) + QStringLiteral(" = ") + grid.Cell(1, r));
    };
    page.insert(QStringLiteral("MCM_Mean"), statRow(StatRow::Mean));
    page.insert(QStringLiteral("MCM_Std"), statRow(StatRow::StdDev));
    page.insert(QStringLiteral("MCM_Median"), statRow(StatRow::Median));
    text.Add(u' ' + s.JarqueVeraTxt);
    data << PageLine(HtmlEscape(s.JarqueVeraTxt));
    const QString result = w.Caption(TCaptionName::ResultIs) + u' ' + results.Resultado_res;
    text.Add(u' ' + result);
    data << PageLine(HtmlEscape(result));
    text.Add(u' ' + results.Label60);
    data << PageLine(HtmlEscape(results.Label60));
    page.insert(QStringLiteral("MCM_Coverage"), HtmlEscape(results.Label60));
    const QString half = Msg(kSlotHalfWidth) + QStringLiteral(" = ") + results.Label_semiintervalo;
    // The half-width goes in parentheses in both forms, and without them as its own placeholder.
    text.Add(u'(' + half + u')');
    data << QStringLiteral("        (") + HtmlEscape(half) + QStringLiteral(")<br />");
    page.insert(QStringLiteral("MCM_HInterval"), HtmlEscape(half));
    text.Add(QString());
    text.bold = true;
    text.Add(u' ' + results.Label28);
    text.bold = false;
    data << QStringLiteral("        <br /><strong>") + HtmlEscape(results.Label28) +
                QStringLiteral("</strong>");
    page.insert(QStringLiteral("MCM_Classic"), HtmlEscape(results.Label28));
    // All the MCM lines collected so far become one placeholder.
    page.insert(QStringLiteral("MCMData"), JoinPageLines(data));

    const QString rule(56, u'-');
    text.Add(QString());
    text.Add(rule);
    text.Add(QString());
    text.bold = true;
    text.Add(u' ' + w.Caption(TCaptionName::UncertaintyContributors));
    text.bold = false;
    text.Add(QString());
    // The contribution chart goes to the text only; it has no page counterpart here.
    ContributionChart(project, text);
    text.Add(QString());
    text.Add(rule);
    text.Add(QString());
    const QString eqGroup = UpperCaseText(w.Caption(TCaptionName::EquationsGroup));
    page.insert(QStringLiteral("EqGroup"), HtmlEscape(eqGroup));
    page.insert(QStringLiteral("EqEq"), HtmlEscape(w.ModelText));
    text.bold = true;
    text.Add(QString());
    text.Add(eqGroup);
    text.bold = false;
    for (const QString& l : SplitLines(w.ModelText))
        text.Add(l);
    text.bold = true;
    text.Add(QString());
    // The heading of the quantity list is the quantity grid's heading cell, upper-cased.
    text.Add(UpperCaseText(w.InputGridNames.value(0)));
    text.Add(QString());
    text.bold = false;

    // Comparison of the two methods (page only). A zero uncertainty has a zero tolerance.
    const double tolerance = NumericalTolerance(s.GUM_U);
    // Scientific form above 1000 or below 0.001, fixed form in between. E.g. a tolerance of 0.0005
    // prints with 0.0e-0, and one of 0.05 with ####0.0####. The difference line reuses the same
    // pattern.
    const QString pattern = tolerance > 1000 || tolerance < 1e-3 ? QStringLiteral("0.0e-0")
                                                                 : QStringLiteral("####0.0####");
    page.insert(QStringLiteral("NumToleranceLine"),
                QStringLiteral("Numerical tolerance of GUM uncertainty: ") +
                    FormatFloat(pattern, tolerance));
    // Of the figures: the half-width's text keeps four digits only.
    page.insert(QStringLiteral("DiffMCMGUM"), QStringLiteral("Difference MCM-GUM: ") +
                                                  FormatFloat(pattern, s.Incertidumbre - s.GUM_U));

    QStringList quantities;
    // Quantities run last, so their text follows the equations and the quantity heading.
    Quantities(project, results, w, text, quantities);
    page.insert(QStringLiteral("quantities"), JoinPageLines(quantities));
}
