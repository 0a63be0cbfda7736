// Pictures of what a user sees: every step of the main window, the about box and the splash.
// With VELMORA_SCREENSHOT_DIR set (tools/screenshots.sh under Xvfb) each is saved as a PNG.
#include "screenshots.h"
#include "shellfixture.h"

#include "app/splash_ui.h"
#include "controls/ashyperbtn.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/forminfo_ui.h"
#include "texts/defaultlanguage.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

class ShellScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindow();
    void everyStepInOtherLanguages();
};

void ShellScreenshotsTest::everyWindow() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const auto& items = g.MenuItems();
    for (size_t i = 0; i < items.size(); ++i) {
        g.LA_S1Click(items[i].sub);
        QCOMPARE(g.ActiveStep(), static_cast<int>(i) + 1);
        QTest::qWait(20);
        KeepScreenshot(g.grab(), QStringLiteral("step%1").arg(i + 1), QSize(1096, 606));
    }
    FormInfo->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormInfo));
    KeepScreenshot(FormInfo->grab(), QStringLiteral("about"), QSize(705, 256));
    FormInfo->hide();

    TSplashScreen splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    KeepScreenshot(splash.grab(), QStringLiteral("splash"), QSize(599, 350));
}

void ShellScreenshotsTest::everyStepInOtherLanguages() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // The column of language buttons, open.
    g.Cargararchivodeidioma1Click(g.iconlanguage);
    for (int i = 0; i < 13; ++i)
        g.Timer_LangTimer();
    QTest::qWait(20);
    KeepScreenshot(g.grab(), QStringLiteral("language_selector"), QSize(1096, 606));
    g.BtnLng_UseClick(g.BtnLng_Dow);
    for (int i = 0; i < 13; ++i)
        g.Timer_LangTimer();

    for (const char* language : {"deutsch", "russian", "japanese"}) {
        QVERIFY(ApplyLanguage(
            QDir(LanguageModulesFolder())
                .filePath(QLatin1String(language) + QStringLiteral("_Velmora2020.vlg"))));
        const auto& items = g.MenuItems();
        for (size_t i = 0; i < items.size(); ++i) {
            g.LA_S1Click(items[i].sub);
            QTest::qWait(20);
            KeepScreenshot(g.grab(),
                           QStringLiteral("step%1_%2").arg(i + 1).arg(QLatin1String(language)),
                           QSize(1096, 606));
        }
    }
}

QTEST_MAIN(ShellScreenshotsTest)
#include "shell_screenshots_test.moc"
