/*
 * Holds the built-in HTML page and fills it in. A page is a template with %name% placeholders.
 * BuildReport runs the GUM text builder and then the MCM one, both adding to one placeholder map,
 * adds the ChartName and ExenamePath entries, and has FillTemplate substitute everything in one
 * pass. It also returns the styled GUM and MCM lines and the MCM lines as plain text.
 */
#include "files/reportbuilder.h"

#include <QRegularExpression>

const QString& DefaultReportTemplate() {
    // Built on the first call and returned by reference afterwards. Each %name% is a placeholder
    // filled from the map; src=%ChartName% has no quotes of its own, and %ExenamePath% is followed
    // directly by the icon's file name.
    static const QString page = QStringLiteral(
        R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />
<title>%title%</title>
<style type="text/css">
Body { background: #f2f2f2; color: #193232; }
p { font-family: Geneva, Arial,Helvetica, sans-serif; font-size: 16px; margin-bottom: 5px; }
hr { width: 100%; height: 1px; background: #86949D; }
.Container { top: 0; left: 0; right: 0; font-family: Arial, Helvetica, sans-serif; padding: 40px; }
.simuldata { width: 30%; height: 5px; text-align: right; float: right; }
h1 { font-size: 24px; font-weight: bold; margin-bottom: -18px; }
h2 { font-size: 16px; font-weight: bold; width: 100%; text-align: center; border-bottom: 3px solid #86949D; line-height: 0.1em; margin: 10px 0 20px; }
h2 span { background: #f2f2f2; padding: 20px; }
h3 { font-size: 16px; font-weight: bold; }
.style3 { font-family: "Times New Roman", Times, serif; font-size: 16px; font-weight: bold; font-style: italic; color: #999999; }
.Descri { padding-bottom: 10px; }
.Descri2 { padding: 0 20px 10px 20px; border-bottom: 1px solid; }
.column, .column p { float: left; width: 50%; }
.column p { margin-top: 0; }
.row:after { content: ""; display: table; clear: both; }
.validation { margin-top: 10px; text-align: right; font-weight: bold; font-style: italic; font-size: 0.9em; }
.chart { float: left; margin-right: 50px; }
.MCM { line-height: 130%; }
table { font-size: 14px; page-break-inside: avoid; border-collapse: collapse; }
tbody tr:nth-child(2) { border-top: 2pt solid #86949D; }
.space { border-bottom: 1px solid #86949D; }
td { padding: 6px 30px; }
@media print {
@page { size: auto; margin: 0mm 10mm 0mm 10mm; }
body { background: #ffffff; margin-top: 1.6cm; }
.space, .space2 { font-size: 1vw; }
.MCM { font-size: 12px; line-height: 150%; display: block; page-break-after: always; }
.chart { width: 300px; height: 300px; margin-right: 30px; margin-bottom: 30px; }
h1 { font-size: 18px; }
h2, h3, h4 { font-size: 14px; }
p { font-size: 12px; }
.validation { font-size: 9px; }
.style3 { margin-top: 18px; font-size: 12px; }
th, td { font-size: 9px; padding: 0px 10px; }
.column { width: 45%; }
.no-print, .no-print * { display: none !important; }
}
</style>
</head>
<body>
<div class="Container">
<div class="simuldata"><p><strong><script type="text/javascript">document.write(new Date().toLocaleDateString());</script></strong></p><p><strong>%Iterations%</strong><br /><strong>%SimTime%</strong><br /><strong>%CovProb%</strong></p></div>
<h1>%title%</h1>
<p class="style3">Velmora 5 - MCM &amp; GUM uncertainty estimation </p>
<p><div class="no-print"><img src="%ExenamePath%print-icon.png" alt="prn" onclick="window.print();" /></div></p>
<p class="style3">&nbsp;</p>
<div class="Descri"><h3>%TechDesc%</h3><p>%DescDesc%</p></div>
<h3>OVERALL SUMMARY RESULTS </h3>
<div class="Descri2"><div class="row"><div class="column"><h4>MCM results </h4><p>%MCM_Mean%<br />%MCM_Std%<br />%MCM_Median%<br />%MCM_HInterval%<br />%MCM_Coverage%</p><p><strong>%MCM_Classic%</strong></p></div><div class="column"><h4>GUM results</h4><p>%GUM_Value%<br />%ui%<br />%EffDf%<br />%CoverageF%<br />%GUM_Coverage%</p><p><strong>%ClassicGUM%</strong></p></div></div></div>
<div class="validation">%NumToleranceLine%<br />%DiffMCMGUM%</div>
<p>&nbsp;</p><h2><span>GENERAL RESULTS</span></h2><br /><h3>MONTE CARLO SIMULATION RESULTS</h3>
<p><img class="chart" src=%ChartName% alt="chart" /></p>
<div class="MCM">%MCMData%</div><p>&nbsp;</p><hr class="no-print" /><p class="no-print">&nbsp;</p>
<h3>%GUM_budget%</h3>
<table class="space"><tr><th scope="col"><div align="center">Quantity</div></th><th scope="col"><div align="center">Value</div></th><th scope="col"><div align="center">Unit</div></th><th scope="col"><div align="center">Distribution</div></th><th scope="col"><div align="center">Std<br />Uncertainty<br />u<sub>i</sub></div></th><th scope="col"><div align="center">Sensitivity<br />coefficient<br />c<sub>i</sub></div></th><th scope="col"><div align="center">Degrees of<br />freedom<br />&nu;<sub>i</sub></div></th><th scope="col"><div align="center">Uncertainty<br />contribution<br />u<sub>i</sub>c<sub>i</sub></div></th><th scope="col"><div align="center">Signif.<br />level<br />%</div></th></tr>
%lineasbudget%</table>
<p>&nbsp;</p>
<table class="space2"><tr><th scope="col"><div align="center">Measurand</div></th><th scope="col"><div align="center">Value</div></th><th scope="col"><div align="center">Unit</div></th><th scope="col"><div align="center">Combined<br />standard<br />Uncertainty</div></th><th scope="col"><div align="center">Effective<br />degrees of<br />freedom</div></th><th scope="col"><div align="center">Coverge factor </div></th><th scope="col"><div align="center">Expanded<br />uncertainty</div></th></tr>
%lineasbudget2%</table>
<p>&nbsp;</p><p>&nbsp;</p><h2><span>COMPREHENSIVE MATHEMATHICAL MODEL</span></h2><br /><h3>%EqGroup%</h3><p>%EqEq%</p><p>&nbsp;</p><h3>QUANTITIES AND SIMULATION DATA</h3>
%quantities%</div>
</body>
</html>
)");
    return page;
}

QString FillTemplate(const QString& reportTemplate, const TPlaceholders& values) {
    // One pass: text inserted for a placeholder is never read again as a placeholder.
    static const QRegularExpression name(QStringLiteral("%([A-Za-z_0-9]+)%"));
    QString out;
    // Room for twice the template as a guess at the filled size; the string still grows past it
    // when needed.
    out.reserve(reportTemplate.size() * 2);
    qsizetype pos = 0;
    auto it = name.globalMatch(reportTemplate);
    while (it.hasNext()) {
        const auto m = it.next();
        const auto found = values.constFind(m.captured(1));
        // A name missing from the map leaves pos where it was, so its %name% text is copied out
        // unchanged with the next chunk. Matches do not overlap: in %a%b%, the percent sign after
        // a is consumed by the first match, so b is never seen as a placeholder.
        if (found == values.constEnd()) continue;
        // Copies the text between the previous replacement and this match, then the value; e.g. "x
        // %title% y" with title mapped to T gives "x T y".
        out += QStringView(reportTemplate).mid(pos, m.capturedStart() - pos);
        out += *found;
        pos = m.capturedEnd();
    }
    // The tail after the last replaced placeholder, or the whole template when nothing was
    // replaced.
    out += QStringView(reportTemplate).mid(pos);
    return out;
}

TReport BuildReport(const Project& project, const TResultTexts& results,
                    const TReportWindowTexts& window, const QString& reportTemplate,
                    const QString& chartName, const QString& exenamePath) {
    TReport report;
    TPlaceholders page;
    TReportBuilder gum, mcm;
    // The results' coverage interval label seeds the report's, which is then handed to
    // BuildGumText.
    report.CoverageIntervalLabel = results.CoverageIntervalLabel;
    // GUM first, then MCM: both add to the same placeholder map, and each clears or fills only its
    // own builder's lines.
    BuildGumText(project, window, gum, page, report.CoverageIntervalLabel);
    BuildMcmText(project, results, window, mcm, page);
    // Quoted here because the template writes src=%ChartName% without quotes; escaped so a name
    // with markup characters cannot break the attribute.
    page.insert(QStringLiteral("ChartName"), u'"' + HtmlEscape(chartName) + u'"');
    // Stands directly before the icon's file name in the template, so the value must end with
    // whatever separator the path needs.
    page.insert(QStringLiteral("ExenamePath"), HtmlEscape(exenamePath));
    report.Gum = gum.Lines();
    report.Mcm = mcm.Lines();
    QStringList plain;
    for (const TReportLine& l : report.Mcm)
        plain << l.Text;
    // The MCM lines' text without styling, joined with CR LF line ends.
    report.TransMemo2 = plain.join(QStringLiteral("\r\n"));
    // The map is complete only now, after both builders and the two entries above, so filling has
    // to come last.
    report.HtmlText = FillTemplate(reportTemplate, page);
    return report;
}
