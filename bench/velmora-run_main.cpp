// velmora-run MODEL.vmd|MODEL.smu [--trials M] [--seed S] [--probability INDEX] [--curve FILE.vcv
//             [--method OLS|ILS|TLS] [--zero-intercept] [--replicates R]] [--report]
// Opens a model file (a foreign model imported) through the same core code as the window's "open",
// optionally connects the calibration curve of a curve file (the model file holds no calibration
// data), runs the simulation without a window and prints SimulStats, Contributors, the curve's
// figures, the times and the peak memory; --report prints the Monte Carlo report text and then the
// GUM budget text too, as the window shows them with the installed default language (the built-in
// captions when there is none).

#include "calibration/curvefile.h"
#include "engine/samplememory.h"
#include "engine/simulationrun.h"
#include "files/modelopen.h"
#include "files/reportcaptions.h"
#include "files/reportcurve.h"
#include "files/reporttext.h"
#include "platform/errors.h"
#include "platform/machinememory.h"
#include "platform/numconv.h"
#include "platform/random.h"
#include "projectedits/curveconnection.h"
#include "texts/applylanguage.h"
#include "texts/captionlists.h"
#include "texts/messagetable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <new>
#include <optional>

namespace {

// Messages go to the error stream; no question is ever answered yes.
class TConsolePrompts : public Prompts {
public:
    // The message kind is ignored: every message goes to the error stream, one per line, so the
    // standard output holds only the printed fields.
    void ShowMessage(TMessageKind, const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    // Each question is printed and answered No, whatever the bool argument says.
    TAnswer Ask(const QString& text, bool) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return TAnswer::No;
    }
    // Both file dialogs return an empty name, so nothing opens or saves a file through these
    // prompts.
    QString OpenFileName(const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// Uses 17 significant digits so that a double can be read back exactly; for example, 0.1 prints as
// 0.10000000000000001. Sixty-four characters hold the longest such number with its sign and
// exponent.
QString Num(long double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Lg", v);
    return QString::fromLatin1(buffer);
}
QString Num(double v) {
    return Num(static_cast<long double>(v));
}
QString Num(float v) {
    return Num(static_cast<long double>(v));
}
// FIELD picks among these overloads by the member's type; a member of any other type fails to
// compile.
QString Num(int v) {
    return QString::number(v);
}
QString Num(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
QString Num(const QString& v) {
    return v;
}

// Each figure becomes one "name = value" line on the standard output.
void Print(const QString& field, const QString& value) {
    std::printf("%s = %s\n", qPrintable(field), qPrintable(value));
}

// Stringizes the member name, so the printed key is the prefix followed by the member's name
// exactly as it stands, as in Contributors[2].GUM_ci.
#define FIELD(prefix, record, name) Print(prefix + QStringLiteral(#name), Num(record.name))

void PrintStats(const TSimulStatParameters& s) {
    // The prefix is empty, so the statistics print under their bare member names.
    const QString p;
    FIELD(p, s, TiempoSimulado);
    FIELD(p, s, NroIterations);
    FIELD(p, s, Mean);
    FIELD(p, s, Median);
    FIELD(p, s, Variance);
    FIELD(p, s, Std);
    FIELD(p, s, Skew);
    FIELD(p, s, Kurtosis);
    FIELD(p, s, MaxValue);
    FIELD(p, s, MinValue);
    FIELD(p, s, Moda);
    FIELD(p, s, Rango);
    FIELD(p, s, JarqueVera);
    FIELD(p, s, JarqueVeraTxt);
    FIELD(p, s, Resultado);
    FIELD(p, s, Intervalodesde);
    FIELD(p, s, Intervalohasta);
    FIELD(p, s, Incertidumbre);
    FIELD(p, s, GumFormat);
    FIELD(p, s, IntervaloDeConfianza);
    FIELD(p, s, GUM_ucomb);
    FIELD(p, s, GUM_gl_ef);
    FIELD(p, s, GUM_k);
    FIELD(p, s, GUM_Resultado);
    FIELD(p, s, GUM_U);
    FIELD(p, s, GUM_cifras_U);
    FIELD(p, s, GUM_cifras_ustd);
    FIELD(p, s, GUM_interpol_ui);
    FIELD(p, s, GUM_interpol_ci);
    FIELD(p, s, GUM_interpol_uici);
    FIELD(p, s, GUM_interpol_gl);
    FIELD(p, s, GUM_interpol_percent);
    FIELD(p, s, GUM_interpolation_model);
    FIELD(p, s, GUM_correl_contrib);
    FIELD(p, s, GUM_correl_percent);
}

void PrintContributor(int i, const TContribuyente& c) {
    // The index is the contributor's zero-based place in project.Contributors.
    const QString p = QStringLiteral("Contributors[%1].").arg(i);
    FIELD(p, c, Nombre);
    FIELD(p, c, Esperanza);
    FIELD(p, c, Uncert);
    FIELD(p, c, Uncertpercent);
    FIELD(p, c, indice);
    FIELD(p, c, unidades);
    FIELD(p, c, GUM_ui);
    FIELD(p, c, GUM_ci);
    FIELD(p, c, GUM_uici);
    FIELD(p, c, GUM_uici2);
    FIELD(p, c, GUM_percent);
    FIELD(p, c, GUM_gl);
    FIELD(p, c, GUM_uici4gl);
    FIELD(p, c, GUM_y);
    FIELD(p, c, GUM_allowGUM);
    FIELD(p, c, GUM_distr);
}

#undef FIELD

void PrintCurve(const TCalibrationCurve& c, double seconds) {
    const QString p = QStringLiteral("Curve.");
// Works like FIELD with the fixed prefix "Curve."; ConnectSeconds is printed last with no prefix.
#define CURVE(name) Print(p + QStringLiteral(#name), Num(c.name))
    CURVE(CurvePointCount);
    CURVE(CurveB0);
    CURVE(CurveB0StdDev);
    CURVE(CurveB1);
    CURVE(CurveB1StdDev);
    CURVE(CurveR2);
    CURVE(CurveB0StdError);
    CURVE(CurveB1StdError);
    CURVE(CurveResidualSd);
    // Figures of a second-order curve only where one was fitted.
    if (c.SecondOrderFitted()) {
        CURVE(CurveOrd2B0);
        CURVE(CurveOrd2B1);
        CURVE(CurveOrd2B2);
        CURVE(CurveOrd2R2);
        CURVE(CurveOrd2ResidualSd);
    }
#undef CURVE
    Print(QStringLiteral("ConnectSeconds"), Num(seconds));
}

// Exit status 2 marks a malformed command line, while status 1 marks a model or run that failed.
int Usage() {
    std::fprintf(
        stderr,
        "usage: velmora-run MODEL.vmd|MODEL.smu [--trials M] [--seed S] [--probability INDEX]\n"
        "                  [--curve FILE.vcv [--method OLS|ILS|TLS] [--zero-intercept]\n"
        "                  [--replicates R]] [--report]\n");
    return 2;
}

// An option left unset keeps the file's own trial count and coverage probability, and leaves the
// seed to Randomize; the curve's options matter only when curve is not empty.
struct TOptions {
    QString file;
    std::optional<int> trials;
    std::optional<std::uint32_t> seed;
    std::optional<int> probability;
    QString curve; // a curve file to connect before the run
    TFitMethod method = TFitMethod::OLS;
    bool zeroIntercept = false;
    int replicates = 3;
    bool report = false;
};

// False on a malformed command line (its reason printed).
bool ParseOptions(const QStringList& args, TOptions& o) {
    // Starts at 1 to skip the program name. Options may come in any order; the first word that
    // does not start with "--" is the model file, and a second such word is an error.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Only these two flags stand alone; every other word that starts with "--" takes the next
        // word as its value, even when that word itself starts with "--".
        if (a == QStringLiteral("--zero-intercept")) {
            o.zeroIntercept = true;
        } else if (a == QStringLiteral("--report")) {
            o.report = true;
        } else if (a.startsWith(QStringLiteral("--"))) {
            // An option at the end with no value returns false silently, and main then prints the
            // usage.
            if (i + 1 >= args.size()) return false;
            const QString value = args[++i];
            int n = 0;
            if (a == QStringLiteral("--trials")) {
                // A value that is not an integer, or an out-of-range one such as 0 when kMinTrials
                // is larger, prints the allowed range.
                if (!TryStrToInt(value, n) || n < kMinTrials || n > kMaxTrials) {
                    std::fprintf(stderr,
                                 "--trials %s: the number of trials must lie between %d and %d\n",
                                 qPrintable(value), kMinTrials, kMaxTrials);
                    return false;
                }
                o.trials = n;
            } else if (a == QStringLiteral("--probability") && TryStrToInt(value, n) && n >= 0 &&
                     n < CoverageProbabilityCount)
                o.probability = n;
            else if (a == QStringLiteral("--curve"))
                o.curve = value;
            else if (a == QStringLiteral("--method") && value == QStringLiteral("OLS"))
                o.method = TFitMethod::OLS;
            else if (a == QStringLiteral("--method") && value == QStringLiteral("ILS"))
                o.method = TFitMethod::ILS;
            else if (a == QStringLiteral("--method") && value == QStringLiteral("TLS"))
                o.method = TFitMethod::TLS;
            else if (a == QStringLiteral("--replicates") && TryStrToInt(value, n) &&
                     n >= TCalibrationGrid::kMinReplicates && n <= TCalibrationGrid::kMaxReplicates)
                o.replicates = n;
            else if (a == QStringLiteral("--seed")) {
                bool ok = false;
                const qulonglong s = value.toULongLong(&ok);
                // The seed must fit in 32 bits: 4294967296 or any text that does not parse returns
                // false with no reason printed.
                if (!ok || s > 0xFFFFFFFFull) return false;
                o.seed = static_cast<std::uint32_t>(s);
            } else {
                // Also reached when an option's value fails its test, such as --method XYZ or a
                // --probability outside [0, CoverageProbabilityCount).
                std::fprintf(stderr, "invalid option %s %s\n", qPrintable(a), qPrintable(value));
                return false;
            }
        } else if (o.file.isEmpty()) {
            o.file = a;
        } else {
            return false;
        }
    }
    // A command line made only of options, with no model file, is malformed.
    return !o.file.isEmpty();
}

int Run(const TOptions& options, const TCaptionList& captions) {
    TConsolePrompts prompts;
    TModelFileContent content = ReadModelFile(options.file, TModelFileReader::Full);
    // The overrides replace the file's values before the open, so the open treats them as if the
    // file held them.
    if (options.trials) content.Iteraciones = *options.trials;
    if (options.probability) content.Probabilidad = *options.probability;

    Project project;
    TInputContext context;
    TOpenInput input;
    // A file that leaves M out runs with the trials box as the window starts with it.
    input.trials = kStartTrials;
    input.distributionNames = DistributionListItems(captions);
    // The seed is set before OpenModel because the open draws the inputs (its sampleSeconds);
    // without --seed, Randomize makes each invocation draw differently.
    if (options.seed)
        SetRandSeed(*options.seed);
    else
        Randomize();
    const TOpenResult opened =
        OpenModel(project, content, TModelFileReader::Full, input, context, prompts);
    if (!opened.update.updated) return 1; // the parser's message was printed
    // A curve to connect may define what the open could not (regression-kind inputs): the
    // problems are told once it is connected, those that remain.
    if (options.curve.isEmpty() && !opened.problems.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(OpenProblemsMessage(opened.problems)));
    // A correlation message alone is not fatal; only CorrelationNotApplied below ends the run.
    if (!opened.correlation.message.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(opened.correlation.message));
    // The file asks for correlated inputs: results without the correlation would answer
    // another question than the file's.
    if (CorrelationNotApplied(opened)) return 1;

    // Stays empty without --curve, which later leaves environment.Curve null and skips the curve
    // figures.
    std::optional<TCurveData> curve;
    double connectSeconds = 0;
    if (!options.curve.isEmpty()) {
        TCalibrationGrid grid;
        const TCurveFileData file = ReadCurveFile(options.curve);
        ApplyCurveFile(grid, file);
        // These are set after ApplyCurveFile, so the command line's method, origin and replicates
        // are the ones the connection uses.
        grid.Method = options.method;
        grid.OriginForced = options.zeroIntercept;
        grid.Replicates = options.replicates;
        // Only ConnectCurve is timed, not reading the curve file.
        const auto connecting = std::chrono::steady_clock::now();
        const TConnectOutcome connection = ConnectCurve(project, grid, opened.trials, context);
        connectSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - connecting).count();
        if (!connection.connected) {
            // Cells of the grid are lines of the file.
            const TGridPlace& at = connection.place;
            // A negative column means the failure has no cell to point at, so the message prints
            // alone; otherwise the file name and place come first.
            const QString where = at.column < 0
                                      ? QString()
                                      : QFileInfo(options.curve).fileName() + QStringLiteral(", ") +
                                            CurveFilePlace(file.Observations, at.column, at.row) +
                                            QStringLiteral(": ");
            std::fprintf(stderr, "%s\n", qPrintable(where + connection.message));
            return 1;
        }
        // The open's problems were held back while a curve was pending; only those that the
        // connection left are printed now.
        const QStringList remaining = RemainingOpenProblems(opened, project, connection.failures);
        if (!remaining.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(OpenProblemsMessage(remaining)));
        for (const TRedrawFailure& f : connection.failures)
            std::fprintf(stderr, "%s\n", qPrintable(f.text));
        // Taken after a successful connection, so a later change of trial count and the run both
        // see the connected curve.
        context.curve = CurveStatisticsOf(project);
        curve = CurveDataOf(project);
    }

    // Built after the curve is connected, so the snapshot reflects the project as it will run.
    const TRunSnapshot snapshot = RunSnapshotOf(opened, project);

    TRunEnvironment environment;
    environment.Seed = options.seed;
    // Points into the optional curve, which lives until Run returns and so outlives RunSimulation.
    environment.Curve = curve ? &*curve : nullptr;
    // Lets the run change the trial count through the same core code as the window; a refusal goes
    // to the error stream via the console prompts.
    environment.ChangeTrialCount = [&](int trials) {
        const TTrialCountChange change = ChangeTrialCount(project, trials, context);
        if (!change.refusal.isEmpty()) prompts.ShowMessage(TMessageKind::Error, change.refusal);
    };
    TResultTexts texts;
    SetStatisticsCaptions(captions, texts.StringGrid2);
    // RunSeconds covers RunSimulation alone; the open is reported separately as SampleSeconds, and
    // the connection as ConnectSeconds.
    const auto started = std::chrono::steady_clock::now();
    const TRunResult result = RunSimulation(project, snapshot, texts, prompts, environment);
    const double runSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (result.Outcome != TRunOutcome::Completed) return 1; // its message was printed

    PrintStats(project.SimulStats);
    for (size_t i = 0; i < project.Contributors.size(); ++i)
        PrintContributor(static_cast<int>(i), project.Contributors[i]);
    if (curve) PrintCurve(project.Curve, connectSeconds);
    if (options.report) {
        TReportWindowTexts window = ReportWindowTextsOf(captions, opened, project);
        // The report gets a curve section only when a curve was connected.
        if (curve)
            window.Curve =
                ReportCurveSummary(project.Curve, result.CalibrationModelOrder, captions.Text(135),
                                   captions.Text(136), captions.Text(137));
        const TReport report = BuildReport(
            project, texts, window, TranslateReportHeadings(DefaultReportTemplate(), captions),
            QStringLiteral("chart.jpg"), QString());
        QStringList gum;
        // The GUM budget lines are joined with CRLF and printed after the Monte Carlo text.
        for (const TReportLine& line : report.Gum)
            gum << line.Text;
        std::printf("Report:\n%s\n%s\n", qPrintable(report.TransMemo2),
                    qPrintable(gum.join(QStringLiteral("\r\n"))));
    }
    Print(QStringLiteral("SampleSeconds"), Num(opened.sampleSeconds));
    Print(QStringLiteral("RunSeconds"), Num(runSeconds));
    // Read at the end, so the figure is the high-water mark of the whole process, including the
    // open and the connection.
    Print(QStringLiteral("PeakMemoryMB"), Num(PeakMemoryMegabytes()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The application object took the user's locale: the printed figures keep the point, as
    // the window's do.
    std::setlocale(LC_NUMERIC, "C");
    // Sets Qt's default locale to C as well, so Qt's locale-aware formatting also prints a point.
    QLocale::setDefault(QLocale::c());
    TOptions options;
    if (!ParseOptions(app.arguments(), options)) return Usage();
    // The message table is filled from the installed captions before the run, so the core's
    // messages on the error stream use the installed language.
    const TCaptionList captions = InstalledCaptions();
    MessageTable().Fill(captions);
    // A VelmoraError or an allocation failure anywhere in the run becomes a single message on the
    // error stream and exit status 1; any other exception is not caught here.
    try {
        return Run(options, captions);
    } catch (const VelmoraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Text()));
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", qPrintable(kOutOfMemory));
        return 1;
    }
}
