/*
 * Tests the report builder. BuildReport turns a Project's parameter list, budget rows and
 * simulation statistics, plus the result texts and window texts, into several outputs: GUM and
 * Monte Carlo line lists with attributes, an HTML page filled from DefaultReportTemplate, a memo
 * text and a coverage-interval label. TwoInputRun builds one baseline run, y = a + b. Each test
 * copies it, changes a few fields and rebuilds, so the fixture's numbers are the reference for
 * every width and digit checked. Row and Param fill the parallel Contributors and ParameterList
 * entries, and tests that add inputs extend the window's grid lists alongside them. Output is read
 * back as plain texts (Texts), as texts with attributes (Annotated) or against stored golden files
 * (Golden).
 */
#include "files/reporttext.h"
#include "platform/textfile.h"
#include "engine/deviatechoice.h"
#include "support/gtest_qt.h"
#include "support/resolution.h"
#include "texts/messagetable.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Builds one budget row from its figures, so tests can state a row in a single call.
TContribuyente Row(const QString& name, int distr, double value, const QString& unit, double ui,
                   double ci, float gl, float percent) {
    TContribuyente c;
    c.Nombre = name;
    c.GUM_distr = distr;
    c.Esperanza = value;
    c.unidades = unit;
    c.GUM_ui = ui;
    c.GUM_ci = ci;
    // The product is derived here rather than passed in, so it always agrees with ui and ci. For
    // example, the Planck row later has ui 2.9e-42 and ci 1e30, giving 2.9e-12, which is the
    // "2.900e-12" that test expects in the product column.
    c.GUM_uici = ui * ci;
    c.GUM_gl = gl;
    c.GUM_percent = percent;
    return c;
}

// Sets only the name, distribution code, value text and first parameter text; Par_b, Lecturas and
// ModeExp keep their defaults unless the caller sets them afterwards.
TParameter Param(const QString& name, int dist, const QString& valor, const QString& a) {
    TParameter p;
    p.Nombre = name;
    p.Distribucion = dist;
    p.Valor = valor;
    p.Par_a = a;
    return p;
}

// The three inputs BuildReport reads besides the template and the chart and icon locations; tests
// take a fresh copy and mutate only what they examine.
struct Fixture {
    Project project;
    TResultTexts results;
    TReportWindowTexts window;
};

// y = a + b: a normal (10 +- 0.1 mm), b rectangular (0, half-width 0.3464 mm).
Fixture TwoInputRun() {
    // Runs before any message or caption is read, so tests comparing Msg texts see the same table
    // whatever ran before.
    UseBuiltInMessages();
    Fixture f;
    // Index 0 is the measurand (Resultado) and the inputs follow; the Contributors list below is
    // kept in the same order, index for index.
    f.project.ParameterList = {Param("y", DistCode::Resultado, "", ""),
                               Param("a", DistCode::Normal, "10", "0.1"),
                               Param("b", DistCode::Rectangular, "0", "0.3464")};
    // The uncertainties 0.1 and 0.2 combine to sqrt(0.01 + 0.04) = 0.2236068, the GUM_ucomb set
    // below; percents 20 and 80 sum to 100; a GUM_gl of 1000000 is what the budget prints as the
    // infinity sign.
    f.project.Contributors = {Row("y", DistCode::Resultado, 10.0, "mm", 0, 0, 0, 0),
                              Row("a", DistCode::Normal, 10.0, "mm", 0.1, 1, 1000000, 20.0f),
                              Row("b", DistCode::Rectangular, 0.0, "", 0.2, 1, 1000000, 80.0f)};
    // Uncert and Uncertpercent are separate from GUM_ui and GUM_percent; the contribution chart in
    // the Monte Carlo text reads these, as the chart tests show by changing only them.
    f.project.Contributors[1].Uncert = 0.1;
    f.project.Contributors[1].Uncertpercent = 20;
    f.project.Contributors[2].Uncert = 0.2;
    f.project.Contributors[2].Uncertpercent = 80;
    TSimulStatParameters& s = f.project.SimulStats;
    s.Resultado = 10.0001;
    s.GUM_Resultado = 10.0;
    s.GUM_ucomb = 0.2236068;
    s.GUM_gl_ef = 100000;
    // k times the combined uncertainty: 1.96 * 0.2236068 = 0.43827, the expanded U below, so the
    // coverage interval becomes 10.0 +- 0.43827 = [ 9.56173 , 10.43827 ].
    s.GUM_k = 1.96;
    s.GUM_U = 0.43827;
    // Held in days: 75 s / 86400 s, which the page reports as "simulation time = 75s".
    s.TiempoSimulado = 75.0 / 86400.0;
    s.JarqueVeraTxt = "Jarque-Bera test: 1.2 (normality not rejected)";
    // Eleven label/value pairs; the loop below writes labels into column 0 and values into column
    // 1, rows 0 to 10, so its bound must equal the table's length.
    const char* stats[][2] = {{"Iterations ", "500000"},
                              {"Mean ", "10.0001"},
                              {"Variance ", "0.05"},
                              {"Standard Deviation ", "0.2236"},
                              {"Skew ", "0.001"},
                              {"Kurtosis ", "2.5"},
                              {"Maximum value ", "10.9"},
                              {"Minimum value ", "9.1"},
                              {"Most probable number ", "10.0"},
                              {"Median ", "10.0"},
                              {"Range ", "1.8"}};
    for (int r = 0; r < 11; ++r) {
        f.results.StringGrid2.SetCell(0, r, stats[r][0]);
        f.results.StringGrid2.SetCell(1, r, stats[r][1]);
    }
    // The Monte Carlo result text, which the Monte Carlo report repeats as given even when the GUM
    // estimate differs.
    f.results.Resultado_res = "10.0001 mm";
    // This label's limits are not the ones reported; the builder produces its own interval label
    // from the GUM figures, and the golden test expects [ 9.56173 , 10.43827 ].
    f.results.Label60 = "Coverage interval (p = 95%): [ 9.6 , 10.4 ]";
    // The half-width text and Incertidumbre agree here; the page's MCM-GUM difference uses the
    // number, 0.41 - 0.43827 = -0.02827, not this text.
    f.results.Label_semiintervalo = "0.4100";
    s.Incertidumbre = 0.41;
    f.results.Label28 = "y = (10.00 ± 0.41) mm";
    // The leading part of the coverage-interval label; the builder's label starts with it and
    // appends the limits.
    f.results.CoverageIntervalLabel = "Coverage interval (p = 95%): [ ";
    TReportWindowTexts& w = f.window;
    // Contains a non-ASCII letter so the upper-casing of the title into "GAUGE AÑO" is exercised.
    w.Title = QString::fromUtf8("Gauge año");
    // Two lines joined by CRLF, the same line break the readings and memo texts use.
    w.Description = "Line one\r\nLine two";
    w.ModelText = "y=a+b";
    w.Trials = 500000;
    w.ProbabilityIndex = 2;
    w.ProbabilityText = "p = 95%";
    // Each grid list starts with a header cell and then has one entry per parameter in
    // ParameterList order; tests that push parameters append matching entries.
    w.InputGridNames = {" Parameter", "y", "a", "b"};
    w.InputGridUnits = {" Units", "mm", "mm", ""};
    w.InputGridDistributions = {" Distribution", "Result", "Normal", "Rectangular"};
    w.UnitGridDescriptions = {" Description", "length", "reading", "resolution"};
    // Only these captions exist by default; tests that need Student, von Mises or
    // degrees-of-freedom captions insert them, and the report uses the caption text as given.
    w.Captions = {{TCaptionName::TechnicalDescription, "Technical description"},
                  {TCaptionName::ResultsStep, "RESULTS"},
                  {TCaptionName::Results, "Results"},
                  {TCaptionName::ResultIs, "Result ="},
                  {TCaptionName::UncertaintyContributors, "Uncertainty Contributors"},
                  {TCaptionName::EquationsGroup, "Equations group"},
                  {TCaptionName::Iterations, "Iterations"},
                  {TCaptionName::CoverageProbability, "Probability"},
                  {TCaptionName::SimulationDistribution, "Distribution of simulation"},
                  {TCaptionName::Mean, "Mean"},
                  {TCaptionName::StandardDeviation, "Standard Deviation"},
                  {TCaptionName::RectangularMean, "Mean"},
                  {TCaptionName::RectangularHalfWidth, "half-width of the interval"},
                  {TCaptionName::Value, "Value"},
                  {TCaptionName::Readings, "Experimental"},
                  {TCaptionName::ReadingsDirect, "Direct"},
                  {TCaptionName::ReadingsSX, "Indirect SX"},
                  {TCaptionName::ReadingsNormal, "Normal"},
                  {TCaptionName::ReadingsStudent, "Student t"}};
    return f;
}

// Drops the bold, italic, mono and size attributes and keeps only each line's text.
QStringList Texts(const TReportText& lines) {
    QStringList out;
    for (const auto& l : lines)
        out << l.Text;
    return out;
}

// With no actual text, this only reads the golden file. With VELMORA_WRITE_GOLDEN set, the actual
// text is written first and then read back, so that run compares the text with itself and always
// passes. A file that cannot be opened for writing is skipped without notice. A failed read fails
// the test, names the file and returns an empty text.
QString Golden(const QString& name, const QString& actual = QString()) {
    if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN") && !actual.isNull()) {
        QFile f(QStringLiteral(VELMORA_SOURCE_DIR "/tests/golden/") + name);
        if (f.open(QIODevice::WriteOnly)) f.write(actual.toUtf8());
    }
    QString text;
    EXPECT_TRUE(ReadTextFile(QStringLiteral(VELMORA_SOURCE_DIR "/tests/golden/") + name, text))
        << name.toStdString();
    return text;
}

// Lines with their attributes as one text: "B I M +1|text".
QString Annotated(const TReportText& lines) {
    // Each line becomes three flag letters or dashes, the size step right-aligned in two places, a
    // bar, and the text; a bold line of step 1 reading "Title" gives "B-- 1|Title".
    QString out;
    for (const auto& l : lines)
        out += QStringLiteral("%1%2%3%4|%5\n")
                   .arg(l.Bold ? "B" : "-", l.Italic ? "I" : "-", l.Mono ? "M" : "-")
                   .arg(l.SizeStep, 2)
                   .arg(l.Text);
    return out;
}

// A text is kept whole only when shorter than the width: "abcde" in 6 pads to "abcde ", while
// "Length" in 6 and "abc" in 3 lose their last kept character to a dot. Align -1 pads on the
// right, 1 on the left, and 0 centres with any odd blank on the right ("ab" in 7 gives two blanks
// before and three after). An unknown align such as 7 yields an empty text.
TEST(ReportText, TabularData) {
    const struct {
        const char* dato;
        int width, align;
        const char* expected;
    } cases[] = {{"Length", 6, -1, "Lengt."}, {"abcde", 6, -1, "abcde "}, {"ab", 7, 0, "  ab   "},
                 {"ab", 5, 1, "   ab"},       {"ab", 5, 7, ""},           {"abc", 3, 0, "ab."}};
    for (const auto& c : cases)
        EXPECT_EQ(TabularData(c.dato, c.width, c.align), c.expected) << c.dato;
}

// Input a's budget row is Gum[9]; its value lies in columns 7 to 19, its degrees of freedom in 64
// to 72 and its percent from column 89 on.
TEST(ReportText, BudgetCellNumberRules) {
    Fixture f = TwoInputRun();
    const struct {
        double value;
        float gl, percent;
        const char* valueText;
        const char* glText;
        const char* percentText;
    } cases[] = {
        {0.0, 1000000, 3.25f, "0.000e0", "\u221E", "3.3"},
        {0.002, 49, 12.5f, "2.000e-3", "49.0", "13"},
        {12.5, 4, 0.05f, "12.5", "4", "0.1"},
        {20000, 10, 100, "2.000000e4", "10.0", "100"}, // digits down to u = 0.1
        {-3, 1, 9.96f, "-3.000e0", "1", "10.0"},       // its column one wider
        {-3, 1, 9.95f, "-3.000e0", "1", "9.9"},
    };
    // Only a's figures change between cases, so every other column stays as in the fixture.
    for (const auto& c : cases) {
        f.project.Contributors[1].Esperanza = c.value;
        f.project.Contributors[1].GUM_gl = c.gl;
        f.project.Contributors[1].GUM_percent = c.percent;
        const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                      "Chart000000.jpg", "/opt/");
        const QString line = r.Gum[9].Text;
        // The row is 93 characters, or 94 when the percent text is four characters long, as "10.0"
        // is; the comparison adds the boolean as 0 or 1.
        ASSERT_EQ(line.size(), 93 + (strlen(c.percentText) > 3));
        EXPECT_EQ(line.mid(7, 13).trimmed(), QString::fromUtf8(c.valueText)) << c.value;
        EXPECT_EQ(line.mid(64, 9).trimmed(), QString::fromUtf8(c.glText)) << c.gl;
        EXPECT_EQ(line.mid(89).trimmed(), QString::fromUtf8(c.percentText)) << c.percent;
    }
}

// Compares both line lists with their attributes against the golden files. The memo text must
// equal the Monte Carlo lines joined by CRLF. The interval label carries 10.0 - 0.43827 and 10.0 +
// 0.43827.
TEST(ReportText, GoldenTwoInputRun) {
    const Fixture f = TwoInputRun();
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000000.jpg", "/opt/");
    EXPECT_EQ(Annotated(r.Gum), Golden("report_gum_two_inputs.txt", Annotated(r.Gum)));
    EXPECT_EQ(Annotated(r.Mcm), Golden("report_mcm_two_inputs.txt", Annotated(r.Mcm)));
    EXPECT_EQ(r.TransMemo2, Texts(r.Mcm).join("\r\n"));
    EXPECT_EQ(r.CoverageIntervalLabel, "Coverage interval (p = 95%): [ 9.56173 , 10.43827 ]");
}

// With a five-character unit the budget's rule is 94 underscores, one more than the fixture's 93,
// and the closing rule below the rows is six longer, 100. The first row after the rule is a, not
// the measurand: the rule is followed by a and then b. b's empty unit is shown as a centred "--".
TEST(ReportText, UnitColumnsFitTheirLongestUnit) {
    Fixture f = TwoInputRun();
    const QString density = QString::fromUtf8("kg/m³"); // as long as the designed column
    f.project.Contributors[1].unidades = density;
    f.project.Contributors[0].unidades = QString::fromUtf8("mol/(kg·K)");
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000000.jpg", "/opt/");
    const QStringList gum = Texts(r.Gum);
    // One blank more: the titles, rows and rules of the budget grow alike, "Unit" stays centred.
    const qsizetype rule = gum.indexOf(QString(94, '_'));
    ASSERT_GT(rule, 2);
    // Three lines above the rule hold the column titles and the line just above holds the
    // sub-titles; both shift by the extra blank.
    EXPECT_EQ(gum[rule - 3].indexOf("Unit   Distribution"), 20);
    EXPECT_EQ(gum[rule - 1].indexOf("ui"), 45);
    EXPECT_EQ(gum[rule + 1].size(), 94);
    EXPECT_EQ(gum[rule + 1].mid(20, 6), density + " ");
    EXPECT_EQ(gum[rule + 2].mid(20, 6), "  --  ");
    EXPECT_TRUE(gum.contains(QString(100, '_')));
    // The measurand's unit: ten characters in a column of eleven.
    const QString measurand = gum.last();
    EXPECT_EQ(measurand.size(), 95);
    EXPECT_EQ(measurand.mid(22, 11), QString::fromUtf8("mol/(kg·K) "));
    EXPECT_EQ(gum[gum.size() - 4].indexOf("Unit"), 25);
    EXPECT_EQ(gum[gum.size() - 2], QString(95, '_'));
    // Short units keep the designed widths: the golden run.
}

// Adds an intermediate input z and an experimental input e with direct readings, and turns on the
// correlation row. The five lines after the 96-underscore rule are a, b, z, e and the correlation
// row, with lengths 96, 96, 98, 96 and 97. The measurand line keeps its 92.
TEST(ReportText, IntermediateAndCorrelationRowsAndAnExperimentalInput) {
    Fixture f = TwoInputRun();
    f.project.ParameterList.push_back(Param("z", DistCode::Intermedio, "", ""));
    TParameter e = Param("e", DistCode::Experimental, "10.2", "0.0577");
    e.Lecturas = "Directa\r\n10.1\r\n10.3";
    e.Par_b = "Normal";
    e.ModeExp = 0;
    f.project.ParameterList.push_back(e);
    f.project.Contributors.push_back(Row("z", DistCode::Intermedio, 0, "mm", 0, 0, 0, 0));
    f.project.Contributors.push_back(
        Row("e", DistCode::Experimental, 10.2, "", 0.0577, 1, 2, 0.5f));
    // The window lists get entries for z and e in the order the parameters were pushed, after the
    // fixture's entries for y, a and b.
    f.window.InputGridDistributions << "Interim result"
                                    << "Experimental";
    f.window.InputGridUnits << "mm"
                            << "";
    f.window.UnitGridDescriptions << ""
                                  << "";
    // Both the check box and a correlation contribution are set; with them the budget ends in a
    // "corr." row.
    f.window.CorrelationChecked = true;
    f.project.SimulStats.GUM_correl_contrib = 0.01;
    f.project.SimulStats.GUM_correl_percent = 12.34;
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000000.jpg", "/opt/");
    const QStringList gum = Texts(r.Gum);
    // The distribution column fits "Interim result" and a blank: three wider.
    const qsizetype first = gum.indexOf(QString(96, '_')) + 1;
    QList<qsizetype> widths;
    for (qsizetype i = first; i < first + 5; ++i)
        widths << gum[i].size();
    EXPECT_EQ(widths, QList<qsizetype>({96, 96, 98, 96, 97}));
    // An intermediate row carries its name, its unit and dashes in every figure column.
    EXPECT_EQ(gum[first + 2], " z     " + QString("     --      ") + " --  " + "Interim result " +
                                  "       --       " + "    --     " + "    --     " +
                                  "       --       " + " -- ");
    EXPECT_TRUE(gum[first + 4].startsWith(" corr.    -------    --      -------    "));
    EXPECT_EQ(gum.last().size(), 92);
    // The arguments are in the reverse order to the other golden checks; EXPECT_EQ compares them
    // the same either way.
    EXPECT_EQ(Golden("report_mcm_mixed.txt", Annotated(r.Mcm)), Annotated(r.Mcm));
    // The intermediate row on the page: name, dash, unit, six dashes.
    const QString page = r.HtmlText;
    EXPECT_TRUE(page.contains("       <td><div align=\"center\">z</div></td>\r\n"
                              "       <td><div align=\"center\">---</div></td>\r\n"
                              "       <td><div align=\"center\">mm</div></td>\r\n"));
    // The experimental input's kind is written from three captions: "Experimental", the Par_b
    // choice "Normal", and "Direct" for direct readings.
    EXPECT_TRUE(page.contains("Experimental (Normal) - Direct"));
}

// The description holds markup and a text shaped like a template placeholder; both must come out
// escaped or literal, never substituted. The parameter name is escaped as well. The title is
// upper-cased, U is rounded to 0.44, and the time in days is written back as 75 seconds.
TEST(ReportText, PageIsFilledAndEscaped) {
    Fixture f = TwoInputRun();
    f.window.Description = "<b>&%EqEq%";
    f.project.ParameterList[1].Nombre = "a<1>";
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000007.jpg", "/opt/v/");
    EXPECT_TRUE(r.HtmlText.contains("<p>&lt;b&gt;&amp;%EqEq%</p>"));
    EXPECT_TRUE(r.HtmlText.contains("<p><strong>>> a&lt;1&gt;</strong><br />"));
    EXPECT_TRUE(r.HtmlText.contains("src=\"Chart000007.jpg\""));
    // The icon path is the given directory followed by "print-icon.png".
    EXPECT_TRUE(r.HtmlText.contains("src=\"/opt/v/print-icon.png\""));
    EXPECT_TRUE(r.HtmlText.contains(QString::fromUtf8("<title>GAUGE AÑO</title>")));
    EXPECT_TRUE(r.HtmlText.contains("Results: U<sub>95</sub> = (10.00 &plusmn; 0.44) mm"));
    EXPECT_TRUE(r.HtmlText.contains("simulation time = 75s"));
    // The Monte Carlo half-width 0.41 less U = 0.43827.
    EXPECT_TRUE(r.HtmlText.contains("Difference MCM-GUM: -0.02827"));
    // A heading reads as a title on its rule.
    EXPECT_TRUE(r.HtmlText.contains("h2 span { background: #f2f2f2; padding: 20px; }"));
    // Any %name% left in the page is an unfilled placeholder; the description's literal "%EqEq%"
    // is removed first so it is not counted.
    const QRegularExpression left("%[A-Za-z_0-9]+%");
    const QString withoutDescription = QString(r.HtmlText).remove("%EqEq%");
    EXPECT_FALSE(left.match(withoutDescription).hasMatch())
        << left.match(withoutDescription).captured().toStdString();
    // Every placeholder of the template is one the report fills.
    QSet<QString> names;
    // Counts the distinct placeholders in the template itself; the count is fixed at 29, so adding
    // one to the template needs this number changed too.
    for (auto it = left.globalMatch(DefaultReportTemplate()); it.hasNext();)
        names.insert(it.next().captured());
    EXPECT_EQ(names.size(), 29);
}

// An empty title becomes "UNNAMED PROJECT" and an empty description "--- --- ---" on the page. The
// "TECHNICAL DESCRIPTION" section appears in the Monte Carlo text only for a non-empty
// description. A text equal to a field's placeholder message is kept as typed; the title is only
// upper-cased.
TEST(ReportText, TitleAndDescriptionAsTyped) {
    // The fields never hold their placeholders: a text typed equal to one is the user's own.
    const QString titleShown = Msg(kSlotTitlePlaceholder);
    const QString descriptionShown = Msg(kSlotDescriptionPlaceholder);
    const struct {
        QString title, description, heading, pageDescription;
    } cases[] = {
        {"", "", "UNNAMED PROJECT", "--- --- ---"},
        {titleShown, descriptionShown, titleShown.toUpper(), descriptionShown},
    };
    for (const auto& c : cases) {
        Fixture f = TwoInputRun();
        f.window.Title = c.title;
        f.window.Description = c.description;
        const TReport r =
            BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
        EXPECT_EQ(r.Gum[0].Text, c.heading);
        EXPECT_EQ(r.Mcm[0].Text, c.heading);
        EXPECT_TRUE(r.HtmlText.contains("<p>" + c.pageDescription + "</p>"))
            << c.pageDescription.toStdString();
        const bool described = std::any_of(r.Mcm.begin(), r.Mcm.end(), [&](const TReportLine& l) {
            return l.Text == "TECHNICAL DESCRIPTION";
        });
        EXPECT_EQ(described, !c.description.isEmpty());
        if (!c.description.isEmpty()) {
            EXPECT_TRUE(std::any_of(r.Mcm.begin(), r.Mcm.end(),
                                    [&](const TReportLine& l) { return l.Text == c.description; }));
        }
    }
}

// With U and the combined uncertainty both zero, the tolerance shows as "0.0e0". The MCM-GUM
// difference 0.41 - 0 is written in exponent form as "4.1e-1". A k of 2 is shown with one decimal.
TEST(ReportText, TitleRulesAndZeroUncertainty) {
    Fixture f = TwoInputRun();
    f.window.Title.clear();
    f.project.SimulStats.GUM_U = 0;
    f.project.SimulStats.GUM_ucomb = 0;
    f.project.SimulStats.GUM_k = 2.0;
    const TReport r =
        BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
    EXPECT_EQ(r.Gum[0].Text, "UNNAMED PROJECT");
    EXPECT_EQ(r.Mcm[0].Text, "UNNAMED PROJECT");
    EXPECT_TRUE(r.HtmlText.contains("Numerical tolerance of GUM uncertainty: 0.0e0"));
    EXPECT_TRUE(r.HtmlText.contains("Coverage Factor = 2.0"));
    EXPECT_TRUE(r.HtmlText.contains("Difference MCM-GUM: 4.1e-1"));
}

// First case: y = x^2 + x at x = 10 gives 110. The sensitivity 2x + 1 = 21 times 0.5 gives uc =
// 10.5, U = 1.96 * 10.5 = 20.58, and so the interval [ 89.42 , 130.58 ]. Second case: y = x^2 at 0
// gives estimate 0 while the mean is 1, and U = 1.96 is printed in exponent form.
TEST(ReportText, GumFiguresAreTheModelAtTheEstimates) {
    // The Monte Carlo mean of a non-linear model is not the GUM estimate: y = x^2 + x with
    // x = 10 +- 0.5, and y = x^2 with x = 0 +- 1.
    const struct {
        double mean, estimate, uc, U;
        const char* value;
        const char* interval;
    } cases[] = {
        {110.26, 110, 10.5, 20.58, "110", "[ 89.42 , 130.58 ]"},
        {1.0, 0.0, 1.0, 1.96, "0.0", "[ -1.9600e0 , 1.9600e0 ]"},
    };
    for (const auto& c : cases) {
        Fixture f = TwoInputRun();
        TSimulStatParameters& s = f.project.SimulStats;
        s.Resultado = c.mean;
        s.GUM_Resultado = c.estimate;
        s.GUM_ucomb = c.uc;
        s.GUM_U = c.U;
        const TReport r =
            BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
        const QString value = QString::fromUtf8(c.value);
        // The measurand row's value column, columns 9 to 21, must hold the estimate, not the Monte
        // Carlo mean.
        EXPECT_EQ(Texts(r.Gum).last().mid(9, 13).trimmed(), value) << c.mean;
        EXPECT_TRUE(r.HtmlText.contains(">Value = " + value + "<br />")) << c.mean;
        EXPECT_TRUE(r.HtmlText.contains("Results: U<sub>95</sub> = (" + value + " &plusmn; "))
            << c.mean;
        EXPECT_TRUE(r.CoverageIntervalLabel.endsWith(QString::fromUtf8(c.interval)))
            << r.CoverageIntervalLabel.toStdString();
        // The Monte Carlo text keeps the Monte Carlo result.
        EXPECT_TRUE(Texts(r.Mcm).contains(" Result = " + f.results.Resultado_res));
    }
}

// Each value and uncertainty pair is placed in input a's value, the GUM result and uncertainties
// (U = 2u) and a curve intercept. The check is that the printed texts carry enough digits to
// resolve u, as judged by the Resolves and LimitsResolve helpers.
TEST(ReportText, ValuesAndIntervalResolveTheirUncertainty) {
    // The gauge block: l_s = 50 000 623.6 nm with u = 25 nm, l = 50 000 838 nm with U = 61 nm.
    std::vector<TValueWithUncertainty> cases{{50000623.6, 25}, {50000838, 30.5}};
    for (const TValueWithUncertainty& c : ResolutionCases())
        cases.push_back(c);
    for (const auto& [x, u] : cases) {
        Fixture f = TwoInputRun();
        f.project.Contributors[1].Esperanza = x;
        f.project.Contributors[1].GUM_ui = u;
        TSimulStatParameters& s = f.project.SimulStats;
        s.GUM_Resultado = x;
        s.GUM_ucomb = u;
        s.GUM_U = 2 * u;
        // A curve's intercept with its two standard errors.
        TCurveSummary curve;
        // The intercept's standard error is ten times u and its standard deviation u; the B0 line
        // is checked against u, the smaller, so it must print digits down to it.
        curve.CurveB0 = x;
        curve.CurveB0StdError = 10 * u;
        curve.CurveB0StdDev = u;
        f.window.Curve = curve;
        const TReport r =
            BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
        EXPECT_TRUE(Resolves(r.Gum[9].Text.mid(7, 13).trimmed(), x, u));
        EXPECT_TRUE(LimitsResolve(r.CoverageIntervalLabel, x - 2 * u, x + 2 * u, u));
        const QStringList mcm = Texts(r.Mcm);
        const auto b0 = std::find_if(mcm.begin(), mcm.end(),
                                     [](const QString& l) { return l.startsWith("B0 = "); });
        // The Monte Carlo text must contain a line starting "B0 = " once a curve is set on the
        // window; the figure is read from character 5 on.
        ASSERT_NE(b0, mcm.end());
        EXPECT_TRUE(Resolves(b0->mid(5), x, u));
    }
}

namespace {
// The two-input run's report with its combined and expanded uncertainties set.
TReport ReportWithUncertainties(double uc, double U) {
    // Changes only the two uncertainties, so the expanded uncertainty's decade can be varied
    // independently of uc.
    Fixture f = TwoInputRun();
    f.project.SimulStats.GUM_ucomb = uc;
    f.project.SimulStats.GUM_U = U;
    return BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
}
} // namespace

// The combined uncertainty keeps at least two significant digits, 0.0632 giving "6.3e-2", whatever
// U is. When U's decade would give more digits, as for 0.45678, all of them stay. It is read from
// columns 30 to 49 of the measurand row and from the page.
TEST(ReportText, CombinedUncertaintyKeepsTwoDigitsOfItsOwn) {
    const struct {
        double uc, U;
        const char* text;
    } cases[] = {
        {0.0632, 0.124, "6.3e-2"}, // U a decade higher
        {0.0632, 0.0999, "6.3e-2"}, {0.06, 0.1176, "6.0e-2"},  {1500, 2940, "1.5e3"},
        {0.45678, 0.9, "0.45678"},  {0.45678, 8.9, "0.45678"}, // never fewer digits than U's decade
                                                               // gave
    };
    for (const auto& c : cases) {
        const TReport r = ReportWithUncertainties(c.uc, c.U);
        EXPECT_TRUE(r.HtmlText.contains(
            "Combined standard uncertainty = " + QString::fromUtf8(c.text) + "<br />"))
            << c.uc << " " << c.U;
        EXPECT_EQ(Texts(r.Gum).last().mid(30, 20).trimmed(), QString::fromUtf8(c.text)) << c.uc;
    }
}

// The measurand row splits on blanks into seven cells: the fourth is uc and the seventh is U. Both
// are shown to two significant digits, 0.196 giving "0.20" and 1200 giving "1.2e3". Exceptions
// appear in the cases: uc 0.2236068 shows "0.22361", and uc 25 and 600 show "25.0" and "600.0".
TEST(ReportText, CombinedAndExpandedUncertaintyShowTwoSignificantDigits) {
    const struct {
        double uc, U;
        const char *ucText, *UText;
    } cases[] = {
        {0.1, 0.196, "0.10", "0.20"},
        {0.3, 0.588, "0.30", "0.59"},
        {0.3, 0.6, "0.30", "0.60"},
        {0.5, 1.0, "0.50", "1.0"},
        {1.0, 1.96, "1.0", "2.0"},
        {0.012, 0.0201, "1.2e-2", "0.020"},
        {0.2236068, 0.43827, "0.22361", "0.44"},
        {25, 49, "25.0", "49"},
        {600, 1200, "600.0", "1.2e3"},
    };
    for (const auto& c : cases) {
        const TReport r = ReportWithUncertainties(c.uc, c.U);
        const QStringList cells = Texts(r.Gum).last().split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(cells.size(), 7) << c.uc;
        EXPECT_EQ(cells[3], QString::fromUtf8(c.ucText)) << c.uc;
        EXPECT_EQ(cells[6], QString::fromUtf8(c.UText)) << c.U;
        EXPECT_TRUE(r.HtmlText.contains(
            "Combined standard uncertainty = " + QString::fromUtf8(c.ucText) + "<br />"))
            << c.uc;
        EXPECT_TRUE(r.HtmlText.contains(" &plusmn; " + QString::fromUtf8(c.UText) + ") mm")) << c.U;
    }
}

// The difference is Incertidumbre less U: 123.45678 - 127.63882 = -4.18204. Taking the half-width
// text "1.235e2" instead would give -4.13882. The text itself is still shown unchanged.
TEST(ReportText, DifferenceOfTheMethodsFromTheirFigures) {
    // The half-width's text keeps four digits; the difference is of the figures.
    Fixture f = TwoInputRun();
    TSimulStatParameters& s = f.project.SimulStats;
    s.GUM_Resultado = 999999985.3;
    s.Incertidumbre = 123.45678;
    f.results.Label_semiintervalo = "1.235e2";
    s.GUM_ucomb = 65.12;
    s.GUM_U = 127.63882;
    const TReport r =
        BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
    EXPECT_TRUE(r.HtmlText.contains("Difference MCM-GUM: -4.18204<"));
    EXPECT_TRUE(r.HtmlText.contains("half-width of the interval = 1.235e2"));
}

// Rows of a monospaced table as cells: each text between blanks with the column of its centre.
struct TPlacedCell {
    // The column of the text's middle character, start plus half the length with integer division;
    // "ab" starting at column 3 gives 4.
    QString text;
    qsizetype centre;
};
std::vector<TPlacedCell> PlacedCells(const QString& line) {
    std::vector<TPlacedCell> cells;
    // Cells are split at whitespace, so a text holding a blank would count as two cells; the names
    // and units used with it have none.
    static const QRegularExpression word("\\S+");
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        cells.push_back({m.captured(), m.capturedStart() + m.capturedLength() / 2});
    }
    return cells;
}

// The Rydberg value prints whole as "1.0973731568539e7", wider than its designed column. The two
// names differ only after their twelfth character and must both appear whole. The Planck row's
// product is 2.9e-42 * 1e30 = 2.9e-12. Percents 99.9 and 0 show as "100" and "0.0".
TEST(ReportText, BudgetColumnsFitWholeNamesAndFigures) {
    // Names alike in their first dozen characters, values longer than their columns in both
    // notations, a value as long as its column, and a long unit.
    Fixture f = TwoInputRun();
    const QString rydberg = "delta_alpha_rydberg", planck = "delta_alpha_planck", short5 = "dalph";
    const QString unit = QString::fromUtf8("kg·m^2·s^-1·Hz^-1");
    const QString measurand = "delta_theta_rydberg_constant";
    f.project.ParameterList = {Param(measurand, DistCode::Resultado, "", ""),
                               Param(rydberg, DistCode::Normal, "10973731.568539", "0.000083"),
                               Param(planck, DistCode::Normal, "6.62606957e-34", "2.9e-42"),
                               Param(short5, DistCode::Normal, "0", "5e-7")};
    f.project.Contributors = {
        Row(measurand, DistCode::Resultado, 10973731.568539, "1/m", 0, 0, 0, 0),
        Row(rydberg, DistCode::Normal, 10973731.568539, "1/m", 0.000083, 1, 1000000, 99.9f),
        Row(planck, DistCode::Normal, 6.62606957e-34, unit, 2.9e-42, 1e30, 1000000, 0.1f),
        Row(short5, DistCode::Normal, 0, "1/m", 5e-7, 1, 1000000, 0)};
    f.window.InputGridDistributions = {" Distribution", "Result", "Normal", "Normal", "Normal"};
    TSimulStatParameters& s = f.project.SimulStats;
    s.GUM_Resultado = 10973731.568539;
    s.GUM_ucomb = 0.000083;
    s.GUM_U = 0.000163;
    const TReport r =
        BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
    const QStringList gum = Texts(r.Gum);
    // The first line made only of underscores is the budget's rule; rows follow it and titles
    // stand three lines above.
    const qsizetype ruleAt = gum.indexOf(QRegularExpression("^_+$"));
    ASSERT_GT(ruleAt, 2);
    const QString rule = gum[ruleAt];
    const QStringList rows = gum.mid(ruleAt + 1, 3);
    const QList<QStringList> expected = {{rydberg, "1.0973731568539e7", "1/m", "Normal", "8.300e-5",
                                          "1.0", QString::fromUtf8("\u221E"), "8.300e-5", "100"},
                                         {planck, "6.626069570e-34", unit, "Normal", "2.900e-42",
                                          "1.000e30", QString::fromUtf8("\u221E"), "2.900e-12",
                                          "0.1"},
                                         {short5, "0.00000000e0", "1/m", "Normal", "5.000e-7",
                                          "1.0", QString::fromUtf8("\u221E"), "5.000e-7", "0.0"}};
    std::vector<std::vector<TPlacedCell>> placed;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Every budget row is exactly as long as the rule, so each widened column widens the rule
        // too.
        EXPECT_EQ(rows[i].size(), rule.size()) << rows[i].toStdString();
        placed.push_back(PlacedCells(rows[i]));
        QStringList texts;
        for (const TPlacedCell& c : placed.back())
            texts << c.text;
        EXPECT_EQ(texts, expected[i]) << rows[i].toStdString();
    }
    // Each column's texts centred alike in every row; the titles over their columns.
    for (size_t col = 1; col < placed[0].size(); ++col)
        for (const auto& row : placed) {
            ASSERT_EQ(row.size(), placed[0].size());
            EXPECT_LE(std::abs(row[col].centre - placed[0][col].centre), 1) << col;
        }
    const QString titles = gum[ruleAt - 3];
    // The first name starts one blank into the line: rydberg's 19 characters centre at 10, and 10
    // - 19/2 = 1.
    EXPECT_EQ(placed[0][0].centre - rydberg.size() / 2, 1);
    const std::pair<QString, size_t> columns[] = {{"Value", 1}, {"Unit", 2}, {"Distribution", 3}};
    for (const auto& [title, col] : columns)
        EXPECT_LE(std::abs(titles.indexOf(title) + title.size() / 2 - placed[0][col].centre), 2)
            << title.toStdString();
    // The closing rule below the three rows is six characters longer than the rule above them.
    EXPECT_EQ(gum[ruleAt + 4], QString(rule.size() + 6, '_'));
    // The measurand row: its name and value whole under their titles.
    const std::vector<TPlacedCell> out = PlacedCells(gum.last());
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0].text, measurand);
    // The measurand's value here is written in fixed notation, not in the exponent form the budget
    // row uses.
    EXPECT_EQ(out[1].text, "10973731.56854");
    EXPECT_EQ(gum.last().size(), gum[gum.size() - 2].size());
    const QString outTitles = gum[gum.size() - 4];
    EXPECT_EQ(outTitles.indexOf("Measurand"), 0);
    EXPECT_LE(std::abs(outTitles.indexOf("Value") + 2 - out[1].centre), 2);
    EXPECT_LE(std::abs(outTitles.indexOf("Unit") + 2 - out[2].centre), 2);
    // The page holds the same texts whole.
    for (const QString& text : {rydberg, planck, QString("1.0973731568539e7"), unit})
        EXPECT_TRUE(r.HtmlText.contains("\">" + text + "</div>")) << text.toStdString();
    EXPECT_TRUE(r.HtmlText.contains("<strong>" + measurand + "</strong>"));
}

// Names built as (length - 1) letters plus a digit, so each has exactly the given length. A
// widening name adds length + 1 - 6 to the budget rule for an input, or length + 1 - 8 to the
// measurand line; at 255 that is 250 or 248. Beyond 255, a long measurand line is length + 85 long
// (341 for 256), and the whole text stays under length + 3000.
TEST(ReportText, AnOverLongNameLengthensOnlyItsOwnRow) {
    // Up to 255 characters a name widens its column for every row; beyond, it is printed whole
    // and unpadded, so the text grows with the name, not with rows times the name.
    const struct {
        qsizetype length;
        bool widens;
    } cases[] = {{255, true}, {256, false}, {200000, false}};
    for (const auto& c : cases) {
        for (const bool measurand : {false, true}) {
            Fixture f = TwoInputRun();
            const int at = measurand ? 0 : 1;
            const QString name = QString(c.length - 1, 'n') + QString::number(at);
            f.project.ParameterList[at].Nombre = name;
            f.project.Contributors[at].Nombre = name;
            const TReport r =
                BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
            const QStringList gum = Texts(r.Gum);
            const std::string label = std::to_string(c.length) + (measurand ? " y" : " a");
            // The name stands whole, in one line.
            const auto named = std::find_if(gum.begin(), gum.end(), [&](const QString& l) {
                // Found by a leading blank and a trailing blank around the whole name, which
                // proves it is neither cut nor split across lines.
                return l.startsWith(' ' + name + ' ');
            });
            ASSERT_NE(named, gum.end()) << label;
            qsizetype total = 0;
            for (const QString& l : gum)
                total += l.size();
            const qsizetype widened = c.widens ? c.length + 1 - (measurand ? 8 : 6) : 0;
            // The other lines keep the widths the name's column allows them.
            const qsizetype rule = gum.indexOf(QRegularExpression("^_+$"));
            ASSERT_GT(rule, 2) << label;
            EXPECT_EQ(gum[rule].size(), 93 + (measurand ? 0 : widened)) << label;
            EXPECT_EQ(gum.last().size(),
                      measurand && !c.widens ? c.length + 85 : 92 + (measurand ? widened : 0))
                << label;
            if (!c.widens) {
                EXPECT_LT(total, c.length + 3000) << label;
            }
            // The two chart lines are a's and b's; the measurand has none.
            QStringList chart;
            for (const QString& l : Texts(r.Mcm))
                if (l.contains("% | ")) chart << l;
            ASSERT_EQ(chart.size(), 2) << label;
            const QString other = chart[0].startsWith(name) ? chart[1] : chart[0];
            // While the name widens its column, the other chart line's name is padded to the long
            // name's length, so " ( " sits at that index; beyond 255, the one-letter name stands
            // unpadded and " ( " is at 1.
            EXPECT_EQ(other.indexOf(" ( "), c.widens ? c.length : 1) << label;
        }
    }
}

// Whatever the split, the input with the largest percent gets the full bar of 15 '=' characters.
// The bar is the part after ")  " in each chart line.
TEST(ReportText, LargestContributionGetsAllItsBars) {
    // 70.3 rounds up in single precision; 87.4 * 15 / 87.4 is below 15 in double.
    for (const double largest : {70.3, 87.4, 60.1}) {
        Fixture f = TwoInputRun();
        f.project.Contributors[1].Uncertpercent = 100 - largest;
        f.project.Contributors[2].Uncertpercent = largest;
        const TReport r =
            BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
        QStringList bars;
        for (const QString& l : Texts(r.Mcm))
            if (l.contains("% | ")) bars << l.section(")  ", 1);
        ASSERT_EQ(bars.size(), 2) << largest;
        EXPECT_EQ(bars[0], QString(15, '=')) << largest;
    }
}

// Upper-casing covers accented Latin letters in the title and Cyrillic in a caption, in both line
// lists and on the page.
TEST(ReportText, CapitalsOfEveryScript) {
    Fixture f = TwoInputRun();
    f.window.Title = QString::fromUtf8("étalonnage");
    f.window.Captions[TCaptionName::TechnicalDescription] = QString::fromUtf8("Описание");
    const TReport r =
        BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
    const QString title = QString::fromUtf8("ÉTALONNAGE");
    EXPECT_EQ(r.Gum[0].Text, title);
    EXPECT_EQ(r.Mcm[0].Text, title);
    EXPECT_TRUE(
        r.HtmlText.contains(QStringLiteral("<title>") + title + QStringLiteral("</title>")));
    EXPECT_TRUE(Texts(r.Mcm).contains(QString::fromUtf8("ОПИСАНИЕ")));
    EXPECT_TRUE(r.HtmlText.contains(QString::fromUtf8("ОПИСАНИЕ")));
}

// a and b have equal Uncert, and a, given first, stays first. Bars scale to 15 at 100%, so 50%
// gives 7.5, printed as 7 characters. The added input c has percent 0.01 and Uncert 0 and gets no
// chart line. b's own unit is empty, yet its line shows the same mm as y's row.
TEST(ReportText, ContributionChartOrderAndBars) {
    Fixture f = TwoInputRun();
    f.project.Contributors[1].Uncert = 0.2; // equal to b: a, earlier, stays in front
    f.project.Contributors[1].Uncertpercent = 50;
    f.project.Contributors[2].Uncertpercent = 100;
    f.project.Contributors.push_back(Row("c", DistCode::Normal, 0, "", 0, 0, 0, 0));
    f.project.Contributors.back().Uncertpercent = 0.01;
    f.project.ParameterList.push_back(Param("c", DistCode::Normal, "0", "0"));
    const TReport r =
        BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
    QStringList chart;
    for (const QString& l : Texts(r.Mcm))
        if (l.contains("% | ")) chart << l;
    EXPECT_EQ(chart, QStringList({"a ( 50.0% | 2.0E-01 mm)  =======",
                                  "b ( 100.0% | 2.0E-01 mm)  ==============="}));
}

} // namespace

namespace {
// Moves the measurand row from the front of Contributors to the end; the GUM texts must be
// identical to the unmoved run's, with y still last.
TEST(ReportText, MeasurandIsTheOutputRowWhereverItStands) {
    Fixture f = TwoInputRun();
    std::rotate(f.project.Contributors.begin(), f.project.Contributors.begin() + 1,
                f.project.Contributors.end());
    const TReport r =
        BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
    const Fixture reference = TwoInputRun();
    const TReport expected = BuildReport(reference.project, reference.results, reference.window,
                                         DefaultReportTemplate(), "c.jpg", "/");
    EXPECT_EQ(Texts(r.Gum), Texts(expected.Gum));
    EXPECT_TRUE(Texts(r.Gum).last().startsWith(" y       "));
}
} // namespace

// Readings belong to experimental inputs only: a record that kept readings from an earlier
// definition shows none, even under a language whose experimental caption is part of its kind's
// name.
TEST(ReportText, ReadingsOnlyUnderAnExperimentalInput) {
    // Input a holds readings from an earlier definition but is now Normal, so its section must
    // show none, and the page must not contain them either. Experimental input e's readings appear
    // four lines after its heading, exactly as stored.
    Fixture f = TwoInputRun();
    f.project.ParameterList[1].Lecturas = "Directa\r\n9\r\n11"; // a, a normal input now
    // Sets the experimental caption to a message from the table, so the check also holds under
    // that caption text.
    f.window.Captions.insert(TCaptionName::Readings, Msg(28));
    TParameter e = Param("e", DistCode::Experimental, "10.2", "0.0577");
    e.Par_b = "Normal";
    e.Lecturas = "Directa\r\n10.1\r\n10.3";
    f.project.ParameterList.push_back(e);
    f.project.Contributors.push_back(
        Row("e", DistCode::Experimental, 10.2, "", 0.0577, 1, 2, 0.5f));
    f.window.InputGridUnits << "";
    f.window.UnitGridDescriptions << "";
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000000.jpg", "/opt/");
    const QStringList mcm = Texts(r.Mcm);
    const qsizetype a = mcm.indexOf(">> a"), b = mcm.indexOf(">> b"), at = mcm.indexOf(">> e");
    ASSERT_TRUE(a >= 0 && b > a && at >= 0);
    EXPECT_FALSE(mcm.mid(a, b - a).contains("Directa\r\n9\r\n11"));
    EXPECT_EQ(mcm.value(at + 4), "Directa\r\n10.1\r\n10.3");
    EXPECT_FALSE(r.HtmlText.contains("9\r\n11"));
}

// Each value line must show the parameter field it names. For the Student input, the degrees of
// freedom come from Par_a (5), the mean from Valor (1) and the deviation from Par_b (2). For von
// Mises, the mean comes from Valor (0.5) and k from Par_a (3).
TEST(ReportText, EveryValueLineShowsTheValueItNames) {
    Fixture f = TwoInputRun();
    f.window.Captions.insert(TCaptionName::StudentDegrees, "Degrees of freedom");
    f.window.Captions.insert(TCaptionName::StudentMean, "Mean (optional)");
    f.window.Captions.insert(TCaptionName::StudentDeviation, "Standard Deviation");
    f.window.Captions.insert(TCaptionName::VonMisesMean, "Mean");
    TParameter s = Param("s", DistCode::Student, "1", "5"); // mean 1, 5 degrees of freedom
    s.Par_b = "2";
    TParameter v = Param("v", DistCode::VonMises, "0.5", "3"); // mean 0.5, k 3
    // A choice stored under a language not met here (no module has this text): drawn as
    // Student's t, so reported so.
    const QString unknownChoice = QStringLiteral("Normal (no such language)");
    TParameter e = Param("e", DistCode::Experimental, "10.2", "0.0577");
    e.Par_b = unknownChoice;
    e.Lecturas = "Directa\r\n10.1\r\n10.3";
    for (const TParameter& p : {s, v, e}) {
        f.project.ParameterList.push_back(p);
        f.project.Contributors.push_back(Row(p.Nombre, p.Distribucion, 1, "", 0.1, 1, 5, 1.0f));
        f.window.InputGridUnits << "";
        f.window.UnitGridDescriptions << "";
    }
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000000.jpg", "/opt/");
    const QStringList mcm = Texts(r.Mcm);
    // Returns the three lines starting four after a ">> name" heading, or an empty list when the
    // heading is missing, so a missing section fails the comparison instead of reading out of
    // range.
    const auto after = [&mcm](const QString& heading) {
        const qsizetype at = mcm.indexOf(">> " + heading);
        return at < 0 ? QStringList() : mcm.mid(at + 4, 3);
    };
    EXPECT_EQ(after("s"), QStringList({" Degrees of freedom = 5", " Mean (optional) = 1",
                                       " Standard Deviation = 2"}));
    EXPECT_EQ(after("v").mid(0, 2), QStringList({" Mean = 0.5", " k = 3"}));
    ASSERT_GE(mcm.indexOf(">> e"), 0);
    // The experimental input's unrecognised Par_b choice is reported as Student t, the kind
    // DeviateKindOfChoice assigns to it, checked just below.
    EXPECT_EQ(mcm[mcm.indexOf(">> e") + 3],
              " Distribution of simulation: Experimental (Student t) - Direct");
    EXPECT_EQ(DeviateKindOfChoice(unknownChoice), TDeviateKind::StudentT);
    EXPECT_TRUE(r.HtmlText.contains("Degrees of freedom = 5<br />"));
}
