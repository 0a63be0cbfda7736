// Every distribution kind's figures, pinned bit for bit: models holding an input of each kind
// and variant are opened, drawn, run and reported through the program's own path (as the
// headless driver does), and a dump of every figure is compared byte for byte with its golden
// file in tests/golden/kinds/. Setting VELMORA_UPDATE_GOLDEN=1 rewrites the golden files
// instead; do that only on purpose, for a change that is meant to move figures.

#include "calibration/curvefile.h"
#include "engine/simulationrun.h"
#include "files/modelopen.h"
#include "files/reportcaptions.h"
#include "files/reportcurve.h"
#include "files/reporttext.h"
#include "platform/random.h"
#include "projectedits/curveconnection.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/applylanguage.h"
#include "texts/captionlists.h"
#include "texts/messagetable.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct TKindsModel {
    const char* name; // NAME.vmd and NAME.txt in tests/golden/kinds
    int trials;       // M, in place of the file's (as the driver's --trials)
    bool curve;       // curve.vcv connected after opening
};

// One model runs over more trials than a block of draws, of statistics and of evaluation
// holds, so the split into blocks is pinned too.
const TKindsModel kModels[] = {
    {"normal", 140000, false}, {"shapes", 3000, false},    {"counts", 3000, false},
    {"readings", 3000, false}, {"regression", 3000, true}, {"correlated", 3000, false},
};

constexpr std::uint32_t kDrawSeed = 20240917;
constexpr std::uint32_t kRunSeed = 77;

QString Folder() {
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/golden/kinds/");
}

// Numbers at full precision, the same under any locale.
template <typename T> QString Num(T value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                      std::is_same_v<T, long double> ? 21 : 17)
            .ptr;
    return QString::fromLatin1(buffer, end - buffer);
}
QString Num(float value) {
    return Num(static_cast<double>(value));
}
QString Num(int value) {
    return QString::number(value);
}
QString Num(bool value) {
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

// A sample array by its length, a 64-bit FNV-1a hash of its bytes, its sum in extended
// precision and its first three and last values.
template <typename Array> QString Digest(const Array& samples) {
    std::uint64_t hash = 14695981039346656037ull;
    long double sum = 0;
    for (const double v : samples) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (const unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
        sum += v;
    }
    QString text = QStringLiteral("n=%1 fnv=%2 sum=%3")
                       .arg(samples.size())
                       .arg(hash, 16, 16, QChar(u'0'))
                       .arg(Num(sum));
    if (samples.empty()) return text;
    text += QStringLiteral(" first=");
    for (size_t i = 0; i < 3 && i < samples.size(); ++i)
        text += (i ? QStringLiteral(",") : QString()) + Num(samples[i]);
    return text + QStringLiteral(" last=") + Num(samples.back());
}

class TDump {
public:
    // A carriage return inside a text (readings keep their line ends) is shown as "\r", so the
    // golden files hold plain LF lines.
    void Line(const QString& text) {
        text_ += QString(text).replace(u'\r', QStringLiteral("\\r")) + u'\n';
    }
    void Field(const QString& name, const QString& value) {
        Line(QStringLiteral("  ") + name + QStringLiteral(" = ") + value);
    }
    const QString& Text() const { return text_; }

private:
    QString text_;
};

#define FIELD(dump, record, name) dump.Field(QStringLiteral(#name), Num(record.name))

void DumpBudgetRow(TDump& d, const TContribuyente& c) {
    d.Field(QStringLiteral("budget.Nombre"), c.Nombre);
    d.Field(QStringLiteral("budget.unidades"), c.unidades);
    FIELD(d, c, Esperanza);
    FIELD(d, c, Uncert);
    FIELD(d, c, Uncertpercent);
    FIELD(d, c, indice);
    FIELD(d, c, GUM_ui);
    FIELD(d, c, GUM_gl);
    FIELD(d, c, GUM_allowGUM);
    FIELD(d, c, GUM_ci);
    FIELD(d, c, GUM_uici);
    FIELD(d, c, GUM_uici2);
    FIELD(d, c, GUM_percent);
    FIELD(d, c, GUM_uici4gl);
    FIELD(d, c, GUM_y);
    FIELD(d, c, GUM_distr);
}

void DumpQuantities(TDump& d, const Project& project) {
    for (size_t i = 0; i < project.ParameterList.size(); ++i) {
        const TParameter& p = project.ParameterList[i];
        d.Line(QStringLiteral("quantity %1 %2 kind %3").arg(i).arg(p.Nombre).arg(p.Distribucion));
        FIELD(d, p, Inicializado);
        FIELD(d, p, stddev);
        FIELD(d, p, sensibilidad);
        // Texts a draw or a curve connection writes back.
        d.Field(QStringLiteral("Valor"), p.Valor);
        d.Field(QStringLiteral("Par_a"), p.Par_a);
        d.Field(QStringLiteral("samples"), i < project.ParameterSamples.size()
                                               ? Digest(project.ParameterSamples[i])
                                               : QStringLiteral("none"));
        // The expected value the model's tokens hold for it; no token names an intermediate
        // quantity or the output.
        QString expected = QStringLiteral("no token");
        for (const TReferencia& ref : project.TokenReferences)
            if (ref.Ref == static_cast<int>(i)) {
                expected = Num(ref.Esperanza);
                break;
            }
        d.Field(QStringLiteral("token.Esperanza"), expected);
        for (const TReferencia& ref : project.CholeskyReferences)
            if (ref.Ref == static_cast<int>(i)) {
                d.Field(QStringLiteral("cholesky.Esperanza"), Num(ref.Esperanza));
                d.Field(QStringLiteral("cholesky.desvio"), Num(ref.desvio));
            }
        if (i < project.Contributors.size()) DumpBudgetRow(d, project.Contributors[i]);
    }
}

void DumpStatistics(TDump& d, const TSimulStatParameters& s) {
    d.Line(QStringLiteral("statistics"));
    // TiempoSimulado is the run's duration: left out.
    FIELD(d, s, NroIterations);
    FIELD(d, s, Mean);
    FIELD(d, s, Median);
    FIELD(d, s, Variance);
    FIELD(d, s, Std);
    FIELD(d, s, Skew);
    FIELD(d, s, Kurtosis);
    FIELD(d, s, MaxValue);
    FIELD(d, s, MinValue);
    FIELD(d, s, Moda);
    FIELD(d, s, Rango);
    FIELD(d, s, JarqueVera);
    d.Field(QStringLiteral("JarqueVeraTxt"), s.JarqueVeraTxt);
    FIELD(d, s, Resultado);
    FIELD(d, s, Intervalodesde);
    FIELD(d, s, Intervalohasta);
    FIELD(d, s, Incertidumbre);
    d.Field(QStringLiteral("GumFormat"), s.GumFormat);
    d.Field(QStringLiteral("IntervaloDeConfianza"), s.IntervaloDeConfianza);
    FIELD(d, s, GUM_ucomb);
    FIELD(d, s, GUM_gl_ef);
    FIELD(d, s, GUM_k);
    FIELD(d, s, GUM_Resultado);
    FIELD(d, s, GUM_U);
    FIELD(d, s, GUM_cifras_U);
    FIELD(d, s, GUM_cifras_ustd);
    FIELD(d, s, GUM_interpol_ui);
    FIELD(d, s, GUM_interpol_ci);
    FIELD(d, s, GUM_interpol_uici);
    FIELD(d, s, GUM_interpol_gl);
    FIELD(d, s, GUM_interpol_percent);
    FIELD(d, s, GUM_interpolation_model);
    FIELD(d, s, GUM_correl_contrib);
    FIELD(d, s, GUM_correl_percent);
}

#undef FIELD

void DumpGrid(TDump& d, const QString& name, const TTextGrid& grid) {
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells << grid.Cell(c, r);
        d.Field(QStringLiteral("%1[%2]").arg(name).arg(r), cells.join(QStringLiteral(" | ")));
    }
}

void DumpTexts(TDump& d, const TResultTexts& t) {
    d.Line(QStringLiteral("result texts"));
    DumpGrid(d, QStringLiteral("StringGrid2"), t.StringGrid2);
    DumpGrid(d, QStringLiteral("StringGrid1"), t.StringGrid1);
    d.Field(QStringLiteral("Resultado_res"), t.Resultado_res);
    d.Field(QStringLiteral("Label12"), t.Label12);
    d.Field(QStringLiteral("Label15"), t.Label15);
    d.Field(QStringLiteral("Label28"), t.Label28);
    d.Field(QStringLiteral("Label57"), t.Label57);
    d.Field(QStringLiteral("Label60"), t.Label60);
    d.Field(QStringLiteral("Label_semiintervalo"), t.Label_semiintervalo);
    d.Field(QStringLiteral("CoverageIntervalLabel"), t.CoverageIntervalLabel);
    d.Field(QStringLiteral("ResultUnits"), t.ResultUnits);
}

// Each line with its attributes: b(old), i(talic), m(ono) and the size step.
void DumpReportText(TDump& d, const QString& name, const TReportText& lines) {
    d.Line(QStringLiteral("report ") + name);
    for (const TReportLine& l : lines) {
        const QString attributes = QString(QChar(l.Bold ? u'b' : u'-')) +
                                   QChar(l.Italic ? u'i' : u'-') + QChar(l.Mono ? u'm' : u'-') +
                                   QStringLiteral("%1").arg(l.SizeStep, 2);
        d.Line(attributes + QStringLiteral(" |") + l.Text);
    }
}

// The headless driver's path: the file read, its M replaced, the model opened with every input
// drawn from a fixed seed, the curve connected when asked, the run from a fixed seed, and the
// report as the driver's --report builds it.
QString RunModel(const TKindsModel& model) {
    const TCaptionList captions = TCaptionList::BuiltIn();
    MessageTable().Fill(captions);
    ScriptedPrompts prompts;
    TDump d;
    d.Line(
        QStringLiteral("model %1, M = %2").arg(QString::fromLatin1(model.name)).arg(model.trials));

    TModelFileContent content =
        ReadModelFile(Folder() + QString::fromLatin1(model.name) + QStringLiteral(".vmd"),
                      TModelFileReader::Full);
    content.Iteraciones = model.trials;
    Project project;
    TInputContext context;
    TOpenInput input;
    input.distributionNames = DistributionListItems(captions);
    SetRandSeed(kDrawSeed);
    const TOpenResult opened =
        OpenModel(project, content, TModelFileReader::Full, input, context, prompts);
    EXPECT_TRUE(opened.update.updated);
    EXPECT_TRUE(opened.problems.isEmpty()) << OpenProblemsMessage(opened.problems).toStdString();
    EXPECT_TRUE(opened.correlation.message.isEmpty()) << opened.correlation.message.toStdString();
    EXPECT_FALSE(CorrelationNotApplied(opened));
    EXPECT_EQ(opened.correlationRead, project.CorrelationConnected);

    std::optional<TCurveData> curve;
    if (model.curve) {
        TCalibrationGrid grid;
        ApplyCurveFile(grid, ReadCurveFile(Folder() + QStringLiteral("curve.vcv")));
        const TConnectOutcome connection = ConnectCurve(project, grid, opened.trials, context);
        EXPECT_TRUE(connection.connected) << connection.message.toStdString();
        EXPECT_TRUE(connection.failures.empty());
        context.curve = CurveStatisticsOf(project);
        curve = CurveDataOf(project);
    }
    EXPECT_TRUE(CheckReady(project));

    const TRunSnapshot snapshot = RunSnapshotOf(opened, project);
    TRunEnvironment environment;
    environment.Seed = kRunSeed;
    environment.Curve = curve ? &*curve : nullptr;
    environment.ChangeTrialCount = [&](int trials) { ChangeTrialCount(project, trials, context); };
    TResultTexts texts;
    SetStatisticsCaptions(captions, texts.StringGrid2);
    const TRunResult result = RunSimulation(project, snapshot, texts, prompts, environment);
    EXPECT_EQ(result.Outcome, TRunOutcome::Completed);
    EXPECT_TRUE(prompts.log.isEmpty()) << prompts.log.join(u'\n').toStdString();

    DumpQuantities(d, project);
    d.Line(QStringLiteral("output samples"));
    d.Field(QStringLiteral("SimulationResults"), Digest(project.SimulationResults));
    DumpStatistics(d, project.SimulStats);
    d.Line(QStringLiteral("histogram"));
    for (const TFrecuency& f : project.FrequencyTable)
        d.Field(QString::number(f.Index),
                Num(f.Lowlimit) + u' ' + Num(f.HighLimit) + u' ' + QString::number(f.Frecuency));
    if (curve) {
        d.Line(QStringLiteral("curve"));
        d.Field(QStringLiteral("CurveB0"), Num(project.Curve.CurveB0));
        d.Field(QStringLiteral("CurveB0StdDev"), Num(project.Curve.CurveB0StdDev));
        d.Field(QStringLiteral("CurveB1"), Num(project.Curve.CurveB1));
        d.Field(QStringLiteral("CurveB1StdDev"), Num(project.Curve.CurveB1StdDev));
        d.Field(QStringLiteral("CurveB0StdError"), Num(project.Curve.CurveB0StdError));
        d.Field(QStringLiteral("CurveB1StdError"), Num(project.Curve.CurveB1StdError));
        d.Field(QStringLiteral("CurveResidualSd"), Num(project.Curve.CurveResidualSd));
    }
    DumpTexts(d, texts);

    TReportWindowTexts window = ReportWindowTextsOf(captions, opened, project);
    if (curve)
        window.Curve =
            ReportCurveSummary(project.Curve, result.CalibrationModelOrder, captions.Text(135),
                               captions.Text(136), captions.Text(137));
    // The report prints the run's duration: a fixed one keeps the text the same on every run.
    project.SimulStats.TiempoSimulado = 0;
    const TReport report = BuildReport(project, texts, window,
                                       TranslateReportHeadings(DefaultReportTemplate(), captions),
                                       QStringLiteral("chart.jpg"), QString());
    DumpReportText(d, QStringLiteral("Monte Carlo"), report.Mcm);
    DumpReportText(d, QStringLiteral("GUM"), report.Gum);
    // The page's lines end in CR LF; here in LF as every other line of the dump.
    d.Line(QStringLiteral("report page"));
    d.Line(QString(report.HtmlText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return d.Text();
}

QString ReadGolden(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

bool WriteGolden(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

// The first line where two dumps part and the section it is in, for a readable failure.
QString FirstDifference(const QString& expected, const QString& actual) {
    const QStringList e = expected.split(u'\n'), a = actual.split(u'\n');
    QString section;
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        if (e.value(i) != a.value(i))
            return QStringLiteral("line %1 (in \"%2\")\n  golden: %3\n  now:    %4")
                .arg(i + 1)
                .arg(section, e.value(i), a.value(i));
        static const QRegularExpression heading(QStringLiteral(
            "^(model|quantity|output samples|statistics|histogram|curve|result texts|report) "));
        if (heading.match(e.value(i) + u' ').hasMatch()) section = e.value(i);
    }
    return QString();
}

class KindsGolden : public ::testing::TestWithParam<TKindsModel> {
protected:
    // The program's start: the user's locale but the C conventions for numbers.
    void SetUp() override {
        std::setlocale(LC_ALL, "");
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
    }
};

} // namespace

TEST_P(KindsGolden, EveryFigureAsPinned) {
    const TKindsModel& model = GetParam();
    const QString dump = RunModel(model);
    const QString path = Folder() + QString::fromLatin1(model.name) + QStringLiteral(".txt");
    if (qEnvironmentVariableIntValue("VELMORA_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(WriteGolden(path, dump)) << path.toStdString();
        return;
    }
    const QString golden = ReadGolden(path);
    ASSERT_FALSE(golden.isEmpty()) << "no golden file " << path.toStdString();
    EXPECT_TRUE(golden == dump) << FirstDifference(golden, dump).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, KindsGolden, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<TKindsModel>& info) {
                             return std::string(info.param.name);
                         });
