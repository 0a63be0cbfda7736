// Where the main window opens: whole and centred on the screen it opens on, whatever size the
// platform first gave its window; on a screen too small for it, its title strip stays on screen.
// Offscreen, the suite brings its own screens: a 1400 x 900 one and, right of it, a 1024 x 700
// one. It runs a second time on a real X server of 1400 x 900 (Xvfb), whose platform windows
// behave as a user's do.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"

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
