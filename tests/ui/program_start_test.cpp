// Starts of the whole program: its main block, as the installed program runs it. The suite
// starts itself as the program ("--as-program MODEL" runs the program's main block, which opens
// MODEL from the command line); once the model is open the run button is clicked, the
// statistics of the run are printed and the program ends.
#include "app/programmain.h"
#include "controls/ashyperbtn.h"
#include "files/modelopen.h"
#include "mainwindow/graf_ui.h"
#include "support/smallmodelfile.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kAsProgram[] = "--as-program";
bool asProgram = false;

// In the program started as a child: waits for the main window to hold the opened model, then
// clicks the run button and prints what the run found. Anything that stops the way (a message
// box) ends the program with its text.
void ClickRunOnceOpen() {
    TGraf* graf = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<TGraf*>(w)) graf = g;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        std::fprintf(stderr, "a message stopped the start: %s\n",
                     qPrintable(modal->findChild<QLabel*>() ? modal->findChild<QLabel*>()->text()
                                                            : modal->windowTitle()));
        QCoreApplication::exit(3);
        return;
    }
    if (!graf || !graf->isVisible() || graf->project.ParameterList.empty() ||
        !graf->AsHyperBtn1->Enabled()) {
        QTimer::singleShot(20, ClickRunOnceOpen);
        return;
    }
    QTest::mouseClick(graf->AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    const TSimulStatParameters& s = graf->project.SimulStats;
    if (!graf->project.ResultsAvailableFlag) {
        std::fprintf(stderr, "the run gave no results\n");
        QCoreApplication::exit(4);
        return;
    }
    std::printf("Std = %.17Lg\nSkew = %.17g\nKurtosis = %.17g\n", static_cast<long double>(s.Std),
                static_cast<double>(s.Skew), static_cast<double>(s.Kurtosis));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void StartDriving() {
    if (asProgram) QTimer::singleShot(0, ClickRunOnceOpen);
}

} // namespace

// Runs as the application object is made: in the child, before the program's event loop.
Q_COREAPP_STARTUP_FUNCTION(StartDriving)

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void everyStartDrawsItsOwnSamples();
};

// A model opened at start and run, in two starts of the program: the inputs are drawn when the
// model opens, before the run seeds the generator, so each start must seed it afresh or both
// print the same spread to every digit.
void ProgramStartTest::everyStartDrawsItsOwnSamples() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString model = folder.filePath(QStringLiteral("small.vmd"));
    QVERIFY(SaveModelFile(model, SmallModel(), TInnerTagOrder::SaveAs));

    QStringList statistics;
    for (int start = 0; start < 2; ++start) {
        QProcess program;
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(kAsProgram), model});
        QVERIFY(program.waitForStarted());
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("the program did not end");
        }
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QString::fromUtf8(program.readAllStandardError())));
        QVERIFY2(out.contains(QStringLiteral("Std = ")) &&
                     out.contains(QStringLiteral("Kurtosis = ")),
                 qPrintable(out));
        statistics << out;
    }
    QVERIFY2(statistics[0] != statistics[1], qPrintable(statistics[0]));
}

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], kAsProgram) == 0) {
        asProgram = true;
        // The program as installed: its first argument is the model to open.
        char* programArgs[] = {argv[0], argv[2], nullptr};
        return ProgramMain(2, programArgs);
    }
    QApplication app(argc, argv);
    ProgramStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_start_test.moc"
