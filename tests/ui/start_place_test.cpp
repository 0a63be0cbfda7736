// Where the main window opens: whole and centred on the screen it opens on, whatever size the
// platform first gave its window and whatever the opening of a model named on the command line
// says; on a screen too small for it, its title strip stays on screen.
// Offscreen, the suite brings its own screens: a 1400 x 900 one and, right of it, a 1024 x 700
// one. It runs a second time on a real X server of 1400 x 900 (Xvfb), whose platform windows
// behave as a user's do.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "files/modelopen.h"
#include "mainwindow/qtprompts_ui.h"
#include "support/modelproject.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

class StartPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void wholeAndCentredOnItsScreen_data();
    void wholeAndCentredOnItsScreen();
    void keepsItsPlaceWhateverTheOpenSays();
    void titleStripOnASmallScreen();
};

namespace {
QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    return nullptr;
}

QString Describe(const QRect& r) {
    return QStringLiteral("at %1,%2 size %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}
} // namespace

void StartPlaceTest::wholeAndCentredOnItsScreen_data() {
    QTest::addColumn<bool>("messageDuringStart");
    // A message shown during start makes the platform window before the first showing; on X11
    // at the platform's default size, which used to push the title strip off the screen.
    QTest::newRow("plain start") << false;
    QTest::newRow("message during start") << true;
}

void StartPlaceTest::wholeAndCentredOnItsScreen() {
    QFETCH(bool, messageDuringStart);
    QScreen* screen = ScreenNamed(QStringLiteral("wide"));
    if (!screen) screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->availableGeometry(), QRect(0, 0, 1400, 900));
    TShellFixture f;
    TGraf& g = f.graf();
    g.setScreen(screen);
    if (messageDuringStart) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Velmora"), QStringLiteral("x"),
                        QMessageBox::Ok, &g);
        QTimer::singleShot(20, &box, &QMessageBox::accept);
        box.exec();
    }
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QRect free = screen->availableGeometry();
    QVERIFY2(free.contains(g.frameGeometry()), qPrintable(Describe(g.frameGeometry())));
    QCOMPARE(g.frameGeometry(), QRect(152, 147, 1096, 606));
}

// A model from the command line that opens only in part says so in a real message box while the
// window is being shown; the window used to stay at the platform's default 640 x 480, its right
// and bottom (and its own minimise and close buttons) cut off.
void StartPlaceTest::keepsItsPlaceWhateverTheOpenSays() {
    QScreen* screen = ScreenNamed(QStringLiteral("wide"));
    if (!screen) screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.vmd"));
    TModelFileContent model;
    model.Modelo = {QStringLiteral("y=a+b")};
    TParameter y;
    y.Nombre = QStringLiteral("y");
    y.Distribucion = DistCode::Resultado;
    y.Inicializado = true;
    // b's negative standard uncertainty is refused by its page: the file opens in part.
    model.Records = {y, MakeInput({QStringLiteral("a"), DistCode::Normal, 1.0, 0.1}),
                     MakeInput({QStringLiteral("b"), DistCode::Normal, 1.0, -0.1})};
    QVERIFY(SaveModelFile(path, model, TInnerTagOrder::SaveAs));

    TShellFixture f;
    TGraf& g = f.graf();
    g.SetPrompts(std::make_unique<QtPrompts>(&g));
    QStringList shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    answer.start(20);
    g.setScreen(screen);
    g.project.CommandLineFile = path;
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Not everything in the file could be opened")),
             qPrintable(shown[0]));
    QCOMPARE(g.ModelText(), QStringLiteral("y=a+b"));
    QTest::qWait(200);
    QCOMPARE(g.frameGeometry(), QRect(152, 147, 1096, 606));
    QCOMPARE(g.windowHandle()->geometry(), QRect(152, 147, 1096, 606));
    for (const QWidget* part :
         std::initializer_list<const QWidget*>{g.AsHyperBtnMinimiz, g.AsHyperBtn8}) {
        const QRect place(part->mapTo(&g, QPoint()), part->size());
        QVERIFY2(g.rect().contains(place), qPrintable(Describe(place)));
    }
}

void StartPlaceTest::titleStripOnASmallScreen() {
    QScreen* small = ScreenNamed(QStringLiteral("small"));
    if (!small) QSKIP("needs the suite's own screens (offscreen platform)");
    QCOMPARE(small->availableGeometry(), QRect(1400, 0, 1024, 700));
    TShellFixture f;
    TGraf& g = f.graf();
    g.setScreen(small);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(g.screen(), small);
    for (const QWidget* part :
         std::initializer_list<const QWidget*>{g.Image3, g.AsHyperBtnMinimiz, g.AsHyperBtn8}) {
        const QRect place(part->mapToGlobal(QPoint()), part->size());
        QVERIFY2(small->availableGeometry().contains(place), qPrintable(Describe(place)));
    }
    // Vertically it fits, so it stays centred.
    QCOMPARE(g.y(), 47);
}

int main(int argc, char* argv[]) {
    QTemporaryFile config;
    if (!config.open()) return 1;
    config.write(R"({"screens": [
        {"name": "wide", "x": 0, "y": 0, "width": 1400, "height": 900, "logicalDpi": 96},
        {"name": "small", "x": 1400, "y": 0, "width": 1024, "height": 700, "logicalDpi": 96}]})");
    config.close();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    StartPlaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "start_place_test.moc"
