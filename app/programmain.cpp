#include "app/programmain.h"

#include "app/splash_ui.h"
#include "mainwindow/formevalreg_ui.h"
#include "mainwindow/forminfo_ui.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/graf_ui.h"
#include "platform/random.h"

#include <QApplication>
#include <QLocale>
#include <clocale>

TProgramWindows::TProgramWindows() = default;
TProgramWindows::~TProgramWindows() {
    // The dependants before the main window they refer to.
    evalReg.reset();
    info.reset();
    valores.reset();
    graf.reset();
}
TProgramWindows::TProgramWindows(TProgramWindows&&) noexcept = default;

TProgramWindows CreateProgramWindows(const QString& commandLineFile) {
    TProgramWindows windows;
    windows.graf = std::make_unique<TGraf>();
    windows.graf->project.CommandLineFile = commandLineFile;
    windows.valores = std::make_unique<TFormValores>();
    windows.info = std::make_unique<TFormInfo>();
    windows.evalReg = std::make_unique<TFormEvalReg>();
    return windows;
}

int ProgramMain(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // No conversion may follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    // The inputs are drawn when a model is opened or a page applied, before any run seeds
    // the generator: every start draws afresh.
    Randomize();

    auto splash = std::make_unique<TSplashScreen>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Velmora"));

    TProgramWindows windows = CreateProgramWindows(QCoreApplication::arguments().value(1));

    splash->hide();
    splash.reset();

    windows.graf->show();
    return app.exec();
}
