// Every model file of the examples and of the tests' fixtures, opened in the window from the
// command line and by the open icon and run with a fixed seed, gives the figures the headless
// driver gives for the same file and seed (a curve model with its curve file connected in both),
// and again once the window saved it and opened it anew.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "platform/random.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

constexpr std::uint32_t kSeed = 20261213;

// The curve file a model of calibration data runs with.
QString CurveFileOf(const QString& model) {
    const QFileInfo info(model);
    if (info.fileName() == QStringLiteral("calibration-curve.vmd"))
        return info.dir().filePath(QStringLiteral("calibration-points.vcv"));
    if (info.fileName() == QStringLiteral("regression.vmd"))
        return info.dir().filePath(QStringLiteral("curve.vcv"));
    return QString();
}

QStringList ModelFiles() {
    QStringList files;
    for (const char* folder : {"examples", "tests/golden", "tests/golden/kinds"}) {
        const QDir dir(QStringLiteral(VELMORA_SOURCE_DIR "/") + QLatin1String(folder));
        for (const QString& name :
             dir.entryList({QStringLiteral("*.vmd"), QStringLiteral("*.smu")}, QDir::Files))
            files << dir.filePath(name);
    }
    return files;
}

// What a run printed: the Monte Carlo text's figures (its time of simulation left out) and the
// GUM budget's lines.
struct TRunTexts {
    QStringList mcmFigures;
    QStringList gumLines;
    bool operator==(const TRunTexts&) const = default;
};

QStringList Lines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        while (line.endsWith(u' '))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TRunTexts TextsOf(const QString& mcm, const QString& gum) {
    static const QRegularExpression figure(
        QStringLiteral(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    TRunTexts texts;
    for (const QString& line : Lines(mcm)) {
        if (line.contains(QStringLiteral("time"), Qt::CaseInsensitive)) continue;
        for (auto m = figure.globalMatch(line); m.hasNext();)
            texts.mcmFigures << m.next().captured();
    }
    texts.gumLines = Lines(gum);
    return texts;
}

struct TDriverRun {
    bool ran = false;
    QString errors;
    TRunTexts texts;
};

// The driver on `model` with the seed; its report is the Monte Carlo text, a line break and the
// GUM budget, whose first line is the project's title as the window prints it.
TDriverRun RunDriver(const QString& model, const QString& curve, const QString& title) {
    QProcess driver;
    QStringList arguments{model, QStringLiteral("--seed"), QString::number(kSeed),
                          QStringLiteral("--report")};
    if (!curve.isEmpty()) arguments << QStringLiteral("--curve") << curve;
    driver.start(QStringLiteral(VELMORA_RUN_PATH), arguments);
    TDriverRun run;
    if (!driver.waitForFinished(600000)) return run;
    run.errors = QString::fromUtf8(driver.readAllStandardError()).trimmed();
    run.ran = driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0;
    const QString out = QString::fromUtf8(driver.readAllStandardOutput());
    const qsizetype from = out.indexOf(QStringLiteral("Report:\n"));
    const qsizetype to = out.indexOf(QStringLiteral("\nSampleSeconds = "));
    if (!run.ran || from < 0 || to < from) return run;
    const QString report = out.mid(from + 8, to - from - 8);
    const qsizetype gum = report.indexOf(u'\n' + title + QStringLiteral("\r\n"));
    if (gum < 0) {
        run.texts = TextsOf(report, QString());
        return run;
    }
    run.texts = TextsOf(report.left(gum), report.mid(gum + 1));
    return run;
}

struct TWindowRun {
    QStringList log; // what the window showed
    bool correlated = false;
    bool ran = false;
    TRunTexts texts;
    QString title; // the GUM budget's first line
};

// Opens `model` as a user would, connects the curve file when there is one, and presses the run
// button.
TWindowRun RunInWindow(TShellFixture& f, const QString& model, const QString& curve, bool byIcon) {
    TGraf& g = f.graf();
    f.prompts->log.clear();
    SetRandSeed(kSeed);
    if (byIcon) {
        f.prompts->fileNames = {model};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
    } else {
        g.AbrirdeParametro(model);
    }
    if (!curve.isEmpty()) {
        g.LA_S1Click(g.LB_tools);
        f.prompts->fileNames = {curve};
        QTest::mouseClick(g.IconLoadReg, Qt::LeftButton);
        g.connectregbutton->Click();
    }
    TWindowRun run;
    run.correlated = g.project.CorrelationConnected;
    g.RunSeed = kSeed;
    if (g.AsHyperBtn1->Enabled()) {
        QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
        run.ran = g.project.ResultsAvailableFlag;
    }
    if (run.ran) {
        run.texts = TextsOf(g.Panel_with_trash.TransMemo2, g.RichEditGUM->toPlainText());
        run.title = run.texts.gumLines.value(0);
    }
    run.log = f.prompts->log;
    return run;
}

// The window's run agrees with the driver's on the same file: the same figures, or, where the
// file's correlation cannot be made, no correlated run in either.
void ExpectDriverAgrees(const TWindowRun& window, const QString& model, const QString& curve) {
    const TDriverRun driver = RunDriver(model, curve, window.title);
    if (!driver.ran) {
        QVERIFY2(!driver.errors.isEmpty(), qPrintable(model));
        // The driver stops where the window said why and shows the link off.
        QVERIFY2(window.log.filter(QStringLiteral("error"))
                     .join(u'\n')
                     .contains(driver.errors.split(u'\n').last()),
                 qPrintable(model + QStringLiteral(": ") + driver.errors));
        QVERIFY(!window.correlated);
        return;
    }
    QVERIFY2(window.ran, qPrintable(model + QStringLiteral(": ") + window.log.join(u'|')));
    QVERIFY2(!window.texts.mcmFigures.isEmpty(), qPrintable(model));
    QCOMPARE(window.texts.mcmFigures, driver.texts.mcmFigures);
    QCOMPARE(window.texts.gumLines, driver.texts.gumLines);
}

} // namespace

class OpenedModelsRunTest : public QObject {
    Q_OBJECT

private slots:
    void windowRunsWhatTheDriverRuns_data();
    void windowRunsWhatTheDriverRuns();
};

void OpenedModelsRunTest::windowRunsWhatTheDriverRuns_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("byIcon");
    const QStringList models = ModelFiles();
    QVERIFY(models.size() >= 10);
    for (const QString& model : models) {
        const QString name = QFileInfo(model).fileName();
        QTest::newRow(qPrintable(name + QStringLiteral(" command line"))) << model << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" open icon"))) << model << true;
    }
}

void OpenedModelsRunTest::windowRunsWhatTheDriverRuns() {
    QFETCH(QString, model);
    QFETCH(bool, byIcon);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The window saves over what it opened: a copy of the fixture.
    const QString copy = dir.filePath(QFileInfo(model).fileName());
    QVERIFY(QFile::copy(model, copy));
    const QString curve = CurveFileOf(model);

    std::optional<TShellFixture> f(std::in_place);
    const auto show = [&f] {
        f->graf().show();
        return QTest::qWaitForWindowExposed(&f->graf());
    };
    QVERIFY(show());
    const TWindowRun opened = RunInWindow(*f, copy, curve, byIcon);
    ExpectDriverAgrees(opened, copy, curve);
    if (QTest::currentTestFailed()) return;

    // Saved by the save icon (a foreign model's first save asks for its name), then opened anew
    // the same way by a program started afresh.
    f->prompts->fileNames = {dir.filePath(QStringLiteral("saved.vmd"))};
    QTest::mouseClick(f->graf().iconsave, Qt::LeftButton);
    const QString written = f->graf().project.ModelFileName;
    QVERIFY(QFileInfo::exists(written));
    f.reset();
    f.emplace();
    QVERIFY(show());
    const TWindowRun reopened = RunInWindow(*f, written, curve, byIcon);
    ExpectDriverAgrees(reopened, written, curve);
    if (opened.ran) QCOMPARE(reopened.texts, opened.texts);
}

QTEST_MAIN(OpenedModelsRunTest)
#include "opened_models_run_test.moc"
