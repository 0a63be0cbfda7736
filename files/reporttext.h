#pragma once
// The report of a run: the GUM text, the Monte Carlo text and the filled report page. Built as
// lines with their attributes so the window only renders them.

#include "engine/project.h"
#include "engine/resulttexts.h"
#include "files/reportinputs.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TReportLine {
    QString Text;
    bool Bold = false;
    bool Italic = false;
    int SizeStep = 0;  // relative to the view's font
    bool Mono = false; // "Courier New"
    bool operator==(const TReportLine&) const = default;
};
using TReportText = std::vector<TReportLine>;

struct TReport {
    TReportText Gum;               // RichEditGUM
    TReportText Mcm;               // RichEdit1
    QString TransMemo2;            // the Monte Carlo text as plain text
    QString HtmlText;              // ReportHtmlText, without the page names of the counter
    QString CoverageIntervalLabel; // extended by the GUM interval
};

// Pads a cell text to its column: 0 centred, 1 right-aligned, -1 left-aligned; a text as long
// as the column or longer is cut and ends in ".".
QString TabularData(const QString& dato, int largoesperado, int alineacion);

// Steps 1 to 3 of the report pass. `fillPageNames` supplies "%ChartName%" and "%ExenamePath%".
TReport BuildReport(const Project& project, const TResultTexts& results,
                    const TReportWindowTexts& window, const QString& reportTemplate,
                    const QString& chartName, const QString& exenamePath);

// The built-in page template with its 29 placeholders.
const QString& DefaultReportTemplate();

// Escapes a text for the page (&, <, >, ").
QString HtmlEscape(const QString& text);
