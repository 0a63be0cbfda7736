// Pictures of what a user sees: every step of the main window, the about box and the splash.
// With VELMORA_SCREENSHOT_DIR set (tools/screenshots.sh under Xvfb) each is saved as a PNG.
#include "screenshots.h"
#include "shellfixture.h"

#include "app/splash_ui.h"
#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/forminfo_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "texts/defaultlanguage.h"

#include "controls/aspagepanel.h"
#include "engine/types.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QtTest>

namespace {
// The views whose captions are the longest: the normal, rectangular and experimental pages
// with their options open, and the calibration grid's two-line headings.
void KeepLongCaptionViews(TGraf& g, const QString& suffix) {
    const auto& items = g.MenuItems();
    g.LA_S1Click(items[2].sub);
    const auto page = [&](int code, const char* name) {
        g.AsPagePanel1->setCurrentIndex(code);
        QTest::qWait(20);
        KeepScreenshot(g.grab(), QLatin1String(name) + suffix, QSize(1096, 606));
    };
    // Reliability ticks degrees of freedom with it; the pooled deviation would hide the
    // standard deviation's row.
    if (!g.PanelNAdvanced->isHidden()) g.LabelShowAdvClick(g.LabelShowAdv);
    g.CheckBoxNReliability->setChecked(true);
    page(DistCode::Normal, "page_normal");
    if (!g.PanelRAdvanced->isHidden()) g.LabelShowAdvClick(g.LabelRShowAdv);
    g.CheckBoxRReliability->setChecked(true);
    page(DistCode::Rectangular, "page_rectangular");
    g.CheckBoxPooled->setChecked(true);
    page(DistCode::Experimental, "page_experimental");
    g.AsPagePanel1->setCurrentIndex(DistCode::None);

    g.LA_S1Click(items[5].sub);
    for (auto [list, kind] : {std::pair{g.ComboBox3, 1}, std::pair{g.ComboBox4, 2}}) {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(kind);
    }
    g.ShowCalibrationHeadings();
    QTest::qWait(20);
    KeepScreenshot(g.grab(), QStringLiteral("step6_headings") + suffix, QSize(1096, 606));
}
} // namespace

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
    KeepLongCaptionViews(g, QString());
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

    const auto apply = [](const char* language) {
        return ApplyLanguage(
            QDir(LanguageModulesFolder())
                .filePath(QLatin1String(language) + QStringLiteral("_Velmora2020.vlg")));
    };
    for (const char* language : {"deutsch", "french", "portugues", "russian", "japanese"}) {
        QVERIFY(apply(language));
        const auto& items = g.MenuItems();
        for (size_t i = 0; i < items.size(); ++i) {
            g.LA_S1Click(items[i].sub);
            QTest::qWait(20);
            KeepScreenshot(g.grab(),
                           QStringLiteral("step%1_%2").arg(i + 1).arg(QLatin1String(language)),
                           QSize(1096, 606));
        }
        KeepLongCaptionViews(g, u'_' + QLatin1String(language));
    }

    // A quantity chosen on step 3: its name beside the longest "Component" caption.
    QVERIFY(apply("russian"));
    g.Memo1->setPlainText(QStringLiteral("L=Ls+d"));
    g.ButtonactualizClick(g.Buttonactualiz);
    g.LA_S1Click(g.MenuItems()[2].sub);
    g.AsStringGrid2->SetRow(2);
    QTest::qWait(20);
    KeepScreenshot(g.grab(), QStringLiteral("step3_quantity_russian"), QSize(1096, 606));
}

QTEST_MAIN(ShellScreenshotsTest)
#include "shell_screenshots_test.moc"
