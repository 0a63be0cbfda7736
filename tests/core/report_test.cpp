#include "files/reporttext.h"
#include "platform/textfile.h"
#include "engine/deviatechoice.h"
#include "support/gtest_qt.h"
#include "support/resolution.h"
#include "texts/messagetable.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>

namespace {

TContribuyente Row(const QString& name, int distr, double value, const QString& unit, double ui,
                   double ci, float gl, float percent) {
    TContribuyente c;
    c.Nombre = name;
    c.GUM_distr = distr;
    c.Esperanza = value;
    c.unidades = unit;
    c.GUM_ui = ui;
    c.GUM_ci = ci;
    c.GUM_uici = ui * ci;
    c.GUM_gl = gl;
    c.GUM_percent = percent;
    return c;
}

TParameter Param(const QString& name, int dist, const QString& valor, const QString& a) {
    TParameter p;
    p.Nombre = name;
    p.Distribucion = dist;
    p.Valor = valor;
    p.Par_a = a;
    return p;
}

struct Fixture {
    Project project;
    TResultTexts results;
    TReportWindowTexts window;
};

// y = a + b: a normal (10 +- 0.1 mm), b rectangular (0, half-width 0.3464 mm).
Fixture TwoInputRun() {
    UseBuiltInMessages();
    Fixture f;
    f.project.ParameterList = {Param("y", DistCode::Resultado, "", ""),
                               Param("a", DistCode::Normal, "10", "0.1"),
                               Param("b", DistCode::Rectangular, "0", "0.3464")};
    f.project.Contributors = {Row("y", DistCode::Resultado, 10.0, "mm", 0, 0, 0, 0),
                              Row("a", DistCode::Normal, 10.0, "mm", 0.1, 1, 1000000, 20.0f),
                              Row("b", DistCode::Rectangular, 0.0, "", 0.2, 1, 1000000, 80.0f)};
    f.project.Contributors[1].Uncert = 0.1;
    f.project.Contributors[1].Uncertpercent = 20;
    f.project.Contributors[2].Uncert = 0.2;
    f.project.Contributors[2].Uncertpercent = 80;
    TSimulStatParameters& s = f.project.SimulStats;
    s.Resultado = 10.0001;
    s.GUM_Resultado = 10.0;
    s.GUM_ucomb = 0.2236068;
    s.GUM_gl_ef = 100000;
    s.GUM_k = 1.96;
    s.GUM_U = 0.43827;
    s.TiempoSimulado = 75.0 / 86400.0;
    s.JarqueVeraTxt = "Jarque-Bera test: 1.2 (normality not rejected)";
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
    f.results.Resultado_res = "10.0001 mm";
    f.results.Label60 = "Coverage interval (p = 95%): [ 9.6 , 10.4 ]";
    f.results.Label_semiintervalo = "0.4100";
    f.results.Label28 = "y = (10.00 ± 0.41) mm";
    f.results.CoverageIntervalLabel = "Coverage interval (p = 95%): [ ";
    TReportWindowTexts& w = f.window;
    w.Title = QString::fromUtf8("Gauge año");
    w.TitlePlaceholder = "Enter project title";
    w.Description = "Line one\r\nLine two";
    w.DescriptionPlaceholder = Msg(45);
    w.ModelText = "y=a+b";
    w.Trials = 500000;
    w.ProbabilityIndex = 2;
    w.ProbabilityText = "p = 95%";
    w.InputGridNames = {" Parameter", "y", "a", "b"};
    w.InputGridUnits = {" Units", "mm", "mm", ""};
    w.InputGridDistributions = {" Distribution", "Result", "Normal", "Rectangular"};
    w.UnitGridDescriptions = {" Description", "length", "reading", "resolution"};
    w.Captions = {{"LabelS1_dat", "Technical description"},
                  {"LB_S5", "RESULTS"},
                  {"Label47", "Results"},
                  {"Label56", "Result ="},
                  {"Label57", "Uncertainty Contributors"},
                  {"LabelSet", "Equations group"},
                  {"LabelS3_iter", "Iterations"},
                  {"LabelS3_probab", "Probability"},
                  {"Label97", "Distribution of simulation"},
                  {"LabelNorm1", "Mean"},
                  {"LabelNorm2", "Standard Deviation"},
                  {"LabelRectang1", "Mean"},
                  {"LabelRectang2", "half-width of the interval"},
                  {"LabelConst1", "Value"},
                  {"TabSheet22", "Experimental"},
                  {"RadioButton1", "Direct"},
                  {"RadioButton2", "Indirect SX"},
                  {"RadioButton6", "Normal"},
                  {"RadioButton7", "Student t"}};
    return f;
}

QStringList Texts(const TReportText& lines) {
    QStringList out;
    for (const auto& l : lines)
        out << l.Text;
    return out;
}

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
    QString out;
    for (const auto& l : lines)
        out += QStringLiteral("%1%2%3%4|%5\n")
                   .arg(l.Bold ? "B" : "-", l.Italic ? "I" : "-", l.Mono ? "M" : "-")
                   .arg(l.SizeStep, 2)
                   .arg(l.Text);
    return out;
}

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
        {-3, 1, 9.96f, "-3.000e0", "1", "10.."},
        {-3, 1, 9.95f, "-3.000e0", "1", "9.9"},
    };
    for (const auto& c : cases) {
        f.project.Contributors[1].Esperanza = c.value;
        f.project.Contributors[1].GUM_gl = c.gl;
        f.project.Contributors[1].GUM_percent = c.percent;
        const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                      "Chart000000.jpg", "/opt/");
        const QString line = r.Gum[9].Text;
        ASSERT_EQ(line.size(), 93);
        EXPECT_EQ(line.mid(7, 13).trimmed(), QString::fromUtf8(c.valueText)) << c.value;
        EXPECT_EQ(line.mid(64, 9).trimmed(), QString::fromUtf8(c.glText)) << c.gl;
        EXPECT_EQ(line.mid(89, 4).trimmed(), QString::fromUtf8(c.percentText)) << c.percent;
    }
}

TEST(ReportText, GoldenTwoInputRun) {
    const Fixture f = TwoInputRun();
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000000.jpg", "/opt/");
    EXPECT_EQ(Annotated(r.Gum), Golden("report_gum_two_inputs.txt", Annotated(r.Gum)));
    EXPECT_EQ(Annotated(r.Mcm), Golden("report_mcm_two_inputs.txt", Annotated(r.Mcm)));
    EXPECT_EQ(r.TransMemo2, Texts(r.Mcm).join("\r\n"));
    EXPECT_EQ(r.CoverageIntervalLabel, "Coverage interval (p = 95%): [ 9.56173 , 10.43827 ]");
}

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
    f.window.InputGridDistributions << "Interim result"
                                    << "Experimental";
    f.window.InputGridUnits << "mm"
                            << "";
    f.window.UnitGridDescriptions << ""
                                  << "";
    f.window.CorrelationChecked = true;
    f.project.SimulStats.GUM_correl_contrib = 0.01;
    f.project.SimulStats.GUM_correl_percent = 12.34;
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000000.jpg", "/opt/");
    const QStringList gum = Texts(r.Gum);
    const qsizetype first = gum.indexOf(QString(93, '_')) + 1;
    QList<qsizetype> widths;
    for (qsizetype i = first; i < first + 5; ++i)
        widths << gum[i].size();
    EXPECT_EQ(widths, QList<qsizetype>({93, 93, 95, 93, 94}));
    EXPECT_EQ(gum[first + 2], " z     " + QString("     --      ") + " --  " + "Interim res." +
                                  "       --       " + "    --     " + "    --     " +
                                  "       --       " + " -- ");
    EXPECT_TRUE(gum[first + 4].startsWith(" corr.    -------    --    -------  "));
    EXPECT_EQ(gum.last().size(), 92);
    EXPECT_EQ(Golden("report_mcm_mixed.txt", Annotated(r.Mcm)), Annotated(r.Mcm));
    // The intermediate row on the page: name, dash, unit, six dashes.
    const QString page = r.HtmlText;
    EXPECT_TRUE(page.contains("       <td><div align=\"center\">z</div></td>\r\n"
                              "       <td><div align=\"center\">---</div></td>\r\n"
                              "       <td><div align=\"center\">mm</div></td>\r\n"));
    EXPECT_TRUE(page.contains("Experimental (Normal) - Direct"));
}

TEST(ReportText, PageIsFilledAndEscaped) {
    Fixture f = TwoInputRun();
    f.window.Description = "<b>&%EqEq%";
    f.project.ParameterList[1].Nombre = "a<1>";
    const TReport r = BuildReport(f.project, f.results, f.window, DefaultReportTemplate(),
                                  "Chart000007.jpg", "/opt/v/");
    EXPECT_TRUE(r.HtmlText.contains("<p>&lt;b&gt;&amp;%EqEq%</p>"));
    EXPECT_TRUE(r.HtmlText.contains("<p><strong>>> a&lt;1&gt;</strong><br />"));
    EXPECT_TRUE(r.HtmlText.contains("src=\"Chart000007.jpg\""));
    EXPECT_TRUE(r.HtmlText.contains("src=\"/opt/v/print-icon.png\""));
    EXPECT_TRUE(r.HtmlText.contains(QString::fromUtf8("<title>GAUGE AÑO</title>")));
    EXPECT_TRUE(r.HtmlText.contains("Results: U<sub>95</sub> = (10.00 &plusmn; 0.44) mm"));
    EXPECT_TRUE(r.HtmlText.contains("simulation time = 75s"));
    // The Monte Carlo half-width 0.41 less U = 0.43827.
    EXPECT_TRUE(r.HtmlText.contains("Difference MCM-GUM: -0.02827"));
    // A heading reads as a title on its rule.
    EXPECT_TRUE(r.HtmlText.contains("h2 span { background: #f2f2f2; padding: 20px; }"));
    const QRegularExpression left("%[A-Za-z_0-9]+%");
    const QString withoutDescription = QString(r.HtmlText).remove("%EqEq%");
    EXPECT_FALSE(left.match(withoutDescription).hasMatch())
        << left.match(withoutDescription).captured().toStdString();
    // Every placeholder of the template is one the report fills.
    QSet<QString> names;
    for (auto it = left.globalMatch(DefaultReportTemplate()); it.hasNext();)
        names.insert(it.next().captured());
    EXPECT_EQ(names.size(), 29);
}

TEST(ReportText, TitleRulesAndZeroUncertainty) {
    Fixture f = TwoInputRun();
    f.window.Title = f.window.TitlePlaceholder;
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
        ASSERT_NE(b0, mcm.end());
        EXPECT_TRUE(Resolves(b0->mid(5), x, u));
    }
}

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
        Fixture f = TwoInputRun();
        f.project.SimulStats.GUM_ucomb = c.uc;
        f.project.SimulStats.GUM_U = c.U;
        const TReport r =
            BuildReport(f.project, f.results, f.window, DefaultReportTemplate(), "c.jpg", "/");
        EXPECT_TRUE(r.HtmlText.contains(
            "Combined standard uncertainty = " + QString::fromUtf8(c.text) + "<br />"))
            << c.uc << " " << c.U;
        EXPECT_EQ(Texts(r.Gum).last().mid(30, 20).trimmed(), QString::fromUtf8(c.text)) << c.uc;
    }
}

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

TEST(ReportText, CapitalsOfEveryScript) {
    Fixture f = TwoInputRun();
    f.window.Title = QString::fromUtf8("étalonnage");
    f.window.Captions[QStringLiteral("LabelS1_dat")] = QString::fromUtf8("Описание");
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
    Fixture f = TwoInputRun();
    f.project.ParameterList[1].Lecturas = "Directa\r\n9\r\n11"; // a, a normal input now
    f.window.Captions.insert("TabSheet22", Msg(28));
    TParameter e = Param("e", DistCode::Experimental, "10.2", "0.0577");
    e.Par_b = "Normal";
    e.Lecturas = "Directa\r\n10.1\r\n10.3";
    f.project.ParameterList.push_back(e);
    f.project.Contributors.push_back(Row("e", DistCode::Experimental, 10.2, "", 0.0577, 1, 2, 0.5f));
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

TEST(ReportText, EveryValueLineShowsTheValueItNames) {
    Fixture f = TwoInputRun();
    f.window.Captions.insert("LabelStudent1", "Degrees of freedom");
    f.window.Captions.insert("LabelStudent2", "Mean (optional)");
    f.window.Captions.insert("LabelStudent3", "Standard Deviation");
    f.window.Captions.insert("Label58", "Mean");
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
    const auto after = [&mcm](const QString& heading) {
        const qsizetype at = mcm.indexOf(">> " + heading);
        return at < 0 ? QStringList() : mcm.mid(at + 4, 3);
    };
    EXPECT_EQ(after("s"), QStringList({" Degrees of freedom = 5", " Mean (optional) = 1",
                                       " Standard Deviation = 2"}));
    EXPECT_EQ(after("v").mid(0, 2), QStringList({" Mean = 0.5", " k = 3"}));
    ASSERT_GE(mcm.indexOf(">> e"), 0);
    EXPECT_EQ(mcm[mcm.indexOf(">> e") + 3],
              " Distribution of simulation: Experimental (Student t) - Direct");
    EXPECT_EQ(DeviateKindOfChoice(unknownChoice), TDeviateKind::StudentT);
    EXPECT_TRUE(r.HtmlText.contains("Degrees of freedom = 5<br />"));
}
