// The program's start, the main window's navigation, the about box and the help page.
#include "shellfixture.h"

#include "fakeopener.h"

#include "app/splash_ui.h"
#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/memo.h"
#include "files/reporttext.h"
#include "mainwindow/forminfo_ui.h"
#include "mainwindow/shellopen_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/version.h"
#include "texts/defaultlanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <clocale>

namespace {
// HOME and the configuration folder (where the documents folder is looked up) point at a
// folder of the test until the end of the scope.
class TTemporaryHome {
public:
    // Saves both variables before overwriting them, so the destructor can put back what the test
    // process had; qgetenv gives an empty array when a variable is unset.
    explicit TTemporaryHome(const QString& home)
        : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", home.toUtf8());
        // The configuration folder moves under the test's home too, so a user-dirs.dirs written
        // there (as the "root" row does) is the one consulted instead of the real user's.
        qputenv("XDG_CONFIG_HOME", QDir(home).filePath(".config").toUtf8());
    }
    ~TTemporaryHome() {
        qputenv("HOME", oldHome_);
        // An empty saved value is taken as "was unset" and the variable is removed, while HOME is
        // always written back.
        if (oldConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig_);
    }

private:
    QByteArray oldHome_;
    QByteArray oldConfig_;
};

// White marks the chosen or hovered step's captions, sky blue every other caption, as the menu
// tests below compare.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

// The tests read a label's colour from its palette's WindowText role.
QColor ColourOf(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// Builds a mouse event and delivers it at once with sendEvent, so no event loop or shown window is
// needed. A press reports its button as both cause and held; a release reports the button as cause
// with nothing held; a move reports neither, e.g. a left press at (2,2) carries LeftButton twice.
void Send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

// Each private slot is one test run by QTest in order of declaration; each builds its own
// TShellFixture, and a slot ending in _data supplies rows that the slot of the same name reads
// with QFETCH.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void plainStart();
    void unitListFromCurrentFolder();
    void unitListThatCannotBeRead_data();
    void unitListThatCannotBeRead();
    void firstStartMakesTheProductFolder_data();
    void firstStartMakesTheProductFolder();
    void germanLocaleShowsPoints();
    void menuChoosesOneStep_data();
    void menuChoosesOneStep();
    void realClicksReachTheMenu();
    void backgroundChoosesNothing();
    void hoverAndPressOffsets();
    void nextStepLabelPress();
    void dragMovesByMouseOffset();
    void closeEndsWithoutQuestion();
    void aboutBoxIsModalAndLinkOpensPage();
    void helpOpensOwnPage();
    void helpWithoutBrowserNamesItsFile_data();
    void helpWithoutBrowserNamesItsFile();
};

void ShellTest::plainStart() {
    TShellFixture f;
    TGraf& g = f.graf();
    QCOMPARE(g.ActiveStep(), 1);
    int visiblePanels = 0;
    // Exactly one step panel may be visible after construction, the first step's.
    for (const auto& item : g.MenuItems())
        visiblePanels += item.panel->isHidden() ? 0 : 1;
    QCOMPARE(visiblePanels, 1);
    QVERIFY(!g.On_S1->isHidden());
    QCOMPARE(g.Label_titlefile->text(), QStringLiteral("Velmora - Model_1.vmd"));
    QCOMPARE(g.windowTitle(), QStringLiteral("  Velmora"));
    QVERIFY(g.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(g.size(), QSize(1096, 606));
    QCOMPARE(g.LabelVersion->text(), QStringLiteral("5.2"));
    QCOMPARE(g.font().pixelSize(), 13);

    // Coverage texts use a comma as decimal sign and are checked in order; the default is the
    // third entry.
    const QStringList coverage = {"p = 68,27%", "p = 90%", "p = 95%",
                                  "p = 95,45%", "p = 99%", "p = 99,73%"};
    QCOMPARE(g.ComboBox1->count(), coverage.size());
    for (int i = 0; i < coverage.size(); ++i)
        QCOMPARE(g.ComboBox1->itemText(i), coverage[i]);
    QCOMPARE(g.ComboBox1->currentText(), QStringLiteral("p = 95%"));
    QCOMPARE(g.SpinEdit1->value(), 500000);
    QCOMPARE(g.SpinEdit1->text(), QStringLiteral("500000"));
    QCOMPARE(g.project.SampledTrials, 1000000);
    QVERIFY(!g.project.ModelEditedFlag && !g.project.SimulationRunning && !g.project.PastePending);
    QVERIFY(g.project.ModelFileName.isEmpty());

    TStringGrid* corr = g.StringGridCorrelation;
    QCOMPARE(corr->ColCount(), 8);
    QCOMPARE(corr->RowCount(), 8);
    // An 8 by 8 grid whose diagonal holds "1" except in row and column 0: (0,0) stays empty, (3,3)
    // is "1", (2,3) is empty.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            QCOMPARE(corr->Cells(c, r), r == c && r > 0 ? QStringLiteral("1") : QString());

    // 27 labels LG1 to LG27, each showing one letter of this string in the same order.
    const QString greek = QStringLiteral("ΓΔΘΛΠΣΦΨΩαβγδεηθλμξπρστφχψω");
    for (int i = 0; i < 27; ++i) {
        QCOMPARE(g.LG[i]->objectName(), QStringLiteral("LG%1").arg(i + 1));
        QCOMPARE(g.LG[i]->text(), QString(greek[i]));
    }
    QCOMPARE(g.LabelGreekButton->text(), QStringLiteral("αβ"));

    QCOMPARE(g.ComboBox3->currentIndex(), 4);
    QCOMPARE(g.ComboBox4->currentIndex(), 4);
    // The first column of StringGrid4 numbers rows 1 to 5; row 0 is not checked.
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(g.StringGrid4->Cells(0, r), QString::number(r));
    QVERIFY(g.EditNdf->isHidden() && g.Edit_pooled->isHidden() && g.LabelNdf->isHidden());
    QCOMPARE(g.PanelNAdvanced->pos(), QPoint(329, 35));
    QCOMPARE(g.PanelRAdvanced->pos(), QPoint(340, 40));
    QCOMPARE(g.Panel_step3->pos(), QPoint(301, 30));
    QCOMPARE(g.project.ReportTemplate, DefaultReportTemplate());
    // The fixture's folder gets the product folder made during construction.
    QVERIFY(QDir(f.folder.path() + QStringLiteral("/Velmora")).exists());

    // Shown once: page 0 of the distribution editor, centred.
    g.show();
    // The first showing switches the distribution editor to page 0 and asks nothing.
    QCOMPARE(g.AsPagePanel1->currentIndex(), 0);
    QVERIFY(f.prompts->log.isEmpty());
    // Its work runs once, not on every showing.
    g.AsPagePanel1->setCurrentIndex(3);
    g.hide();
    g.show();
    QCOMPARE(g.AsPagePanel1->currentIndex(), 3);
}

void ShellTest::unitListFromCurrentFolder() {
    // units.ini is looked up in the current folder when the window is built, so the test moves
    // into an empty temporary folder and restores the old one at the end.
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    {
        TShellFixture f;
        // With no units.ini the list is empty and no error is expected here.
        QCOMPARE(f.graf().UnitNames, QStringList());
    }
    QFile units(QStringLiteral("units.ini"));
    QVERIFY(units.open(QIODevice::WriteOnly));
    // A UTF-8 byte order mark, CRLF line ends and a two-byte µ: the expected list has the mark and
    // the carriage returns stripped and the µ decoded.
    units.write("\xEF\xBB\xBFm\r\nkg\r\n\xC2\xB5l\r\n");
    units.close();
    {
        TShellFixture f;
        QCOMPARE(f.graf().UnitNames, (QStringList{"m", "kg", QStringLiteral("µl")}));
    }
    QDir::setCurrent(before);
}

void ShellTest::unitListThatCannotBeRead_data() {
    QTest::addColumn<bool>("folder"); // a folder named so, else a file without permissions
    QTest::newRow("no permission") << false;
    QTest::newRow("a folder of that name") << true;
}

void ShellTest::unitListThatCannotBeRead() {
    QFETCH(bool, folder);
    QTemporaryDir work;
    const QString path = QDir(work.path()).filePath(QStringLiteral("units.ini"));
    if (folder) {
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("units.ini")));
    } else {
        QFile units(path);
        QVERIFY(units.open(QIODevice::WriteOnly));
        units.write("m\r\nkg\r\n");
        units.close();
        // Removes every permission; if the file can still be opened, as for a user who ignores
        // permissions, no read error can be provoked and the row is skipped.
        QVERIFY(units.setPermissions(QFileDevice::Permissions()));
        if (units.open(QIODevice::ReadOnly)) QSKIP("this user reads files without permission");
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    {
        TShellFixture f;
        TGraf& g = f.graf();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The fixture logs prompts with a kind prefix, here "error: ", followed by the text naming
        // the full path.
        const QString said = QStringLiteral("error: Cannot open file \"%1\". The unit editor "
                                            "offers no list of units.")
                                 .arg(path);
        // QTRY_COMPARE keeps polling because the message may arrive only after the show has been
        // processed.
        QTRY_COMPARE(f.prompts->log.value(0), said);
        // The window goes on with the unit editor as a plain text box.
        g.SpinEdit1->setValue(100000);
        g.Memo1->setPlainText(QStringLiteral("y=v*t"));
        g.ButtonactualizClick(g.Buttonactualiz);
        g.StringGrid3->setCurrentCell(1, 1);
        static_cast<QAbstractItemView*>(g.StringGrid3)->edit(g.StringGrid3->currentIndex());
        QVERIFY(g.UnitEditor());
        QCOMPARE(g.UnitEditor()->count(), 0);
        // Text typed as "m2" comes back as "m²" once the editor is closed with true.
        g.UnitEditor()->setEditText(QStringLiteral("m2"));
        g.StringGrid3->CloseCellEditor(true);
        QCOMPARE(g.StringGrid3->Cells(1, 1), QString::fromUtf16(u"m²"));
        // Said once.
        g.hide();
        g.show();
        QCOMPARE(f.prompts->log.count(said), 1);
    }
    QDir::setCurrent(before);
    // Permissions are given back so QTemporaryDir can delete the file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void ShellTest::firstStartMakesTheProductFolder_data() {
    QTest::addColumn<QString>("home");
    // "file" puts a plain file where the Documents folder would be; "root" points the documents
    // folder at "/" through user-dirs.dirs.
    QTest::addColumn<QString>("documents"); // "" none, "folder", "file" or "root"
    QTest::addColumn<QString>("product");   // relative to home
    QTest::addColumn<int>("messages");
    QTest::newRow("documents folder there") << ""
                                            << "folder"
                                            << "Documents/Velmora" << 0;
    QTest::newRow("no documents folder") << ""
                                         << ""
                                         << "Documents/Velmora" << 0;
    QTest::newRow("documents is a plain file") << ""
                                               << "file"
                                               << "Velmora" << 0;
    QTest::newRow("documents is the root") << ""
                                           << "root"
                                           << "Velmora" << 0;
    // Neither can be made: the start still comes up and says so once.
    QTest::newRow("nothing can be made") << "/proc/1"
                                         << ""
                                         << "Documents/Velmora" << 1;
}

void ShellTest::firstStartMakesTheProductFolder() {
    QFETCH(QString, home);
    QFETCH(QString, documents);
    QFETCH(QString, product);
    QFETCH(int, messages);
    QTemporaryDir temporary;
    // Rows with an empty home use the temporary folder.
    if (home.isEmpty()) home = temporary.path();
    const QDir homeDir(home);
    if (documents == "folder") QVERIFY(homeDir.mkpath("Documents"));
    if (documents == "file") {
        QFile file(homeDir.filePath("Documents"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (documents == "root") {
        QVERIFY(homeDir.mkpath(".config"));
        QFile dirs(homeDir.filePath(".config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"/\"\n");
    }
    // Remembered so the test can prove the start made no /Velmora at the file-system root.
    const bool rootHadIt = QFileInfo::exists("/Velmora");
    const TTemporaryHome temporaryHome(home);
    // An empty override makes ProductFolder be found from HOME and the configuration folder set
    // just above.
    SetProductFolderOverride(QString());

    QStringList shown;
    // Every 5 ms the timer looks for a modal message box, records its text and closes it with Ok,
    // so a box raised during start-up cannot block the test.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    watch.start(5);
    // Held in std::optional so the windows can be destroyed with reset() before the message table
    // is cleared.
    std::optional<TProgramWindows> windows(CreateProgramWindows());
    windows->graf->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows->graf.get()));
    watch.stop();

    const QString folder = homeDir.filePath(product);
    // ProductFolder answers with a trailing slash.
    QCOMPARE(ProductFolder(), folder + "/");
    QVERIFY2(shown.size() == messages, qPrintable(shown.join(" | ")));
    if (messages == 0) {
        // When nothing went wrong, both language files have been written with their full sizes.
        QCOMPARE(QFileInfo(folder + "/default.lng").size(), 8970);
        QCOMPARE(QFileInfo(folder + "/language.dat").size(), kLanguageInfoSize);
    }
    QCOMPARE(QFileInfo::exists("/Velmora"), rootHadIt);
    // Windows go first, then the message table is emptied, so the next row starts without leftover
    // messages.
    windows.reset();
    MessageTable().Clear();
}

void ShellTest::germanLocaleShowsPoints() {
    // Rows need a German C locale; without it there is nothing to test.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) QSKIP("no German locale on this machine");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TShellFixture f;
        TGraf& g = f.graf();
        QCOMPARE(g.LabelVersion->text(), QStringLiteral("5.2"));
        QCOMPARE(g.SpinEdit1->text(), QStringLiteral("500000"));
        // Even after QLocale's default was set to German, building the window leaves "." as the
        // decimal point, for QLocale and for printf-style formatting alike.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(QString::asprintf("%.1f", 5.2), QStringLiteral("5.2"));
        g.show();
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
    }
    // The C locale is restored for both the C library and QLocale so later tests format numbers as
    // before.
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

void ShellTest::menuChoosesOneStep_data() {
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("step");
    // Every kind of menu widget for each of the six items leads to that item's step; there is no
    // LA_tools row, and the three "next" labels lead to the following step, e.g. "ho_S3" gives 3
    // and "LabelS2_next" gives 3.
    const char* items[6] = {"S1", "S2", "S3", "S4", "S5", "tools"};
    for (int i = 0; i < 6; ++i) {
        for (const char* kind : {"Id_", "ho_", "On_", "LA_", "LB_"}) {
            if (i == 5 && QByteArray(kind) == "LA_") continue;
            const QString name = QLatin1String(kind) + QLatin1String(items[i]);
            QTest::newRow(name.toLatin1()) << name << i + 1;
        }
    }
    QTest::newRow("LabelS1_next") << "LabelS1_next" << 2;
    QTest::newRow("LabelS2_next") << "LabelS2_next" << 3;
    QTest::newRow("LabelS3_next") << "LabelS3_next" << 4;
}

void ShellTest::menuChoosesOneStep() {
    QFETCH(QString, sender);
    QFETCH(int, step);
    TShellFixture f;
    TGraf& g = f.graf();
    // Start from another step so every choice changes something.
    g.LA_S1Click(step == 5 ? g.LA_S1 : g.LA_S5);
    // LA_S1Click serves as the one handler for every menu widget and picks the step from the
    // sender it is given.
    g.LA_S1Click(g.findChild<QObject*>(sender));
    QCOMPARE(g.ActiveStep(), step);
    const auto& items = g.MenuItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const bool chosen = static_cast<int>(i) + 1 == step;
        QCOMPARE(items[i].panel->isHidden(), !chosen);
        QCOMPARE(items[i].active->isHidden(), !chosen);
        // An item without a main label uses its sub-label as main; the chosen one is white, the
        // rest sky blue, and each sub-label matches its main label.
        const QLabel* main = items[i].main ? items[i].main : items[i].sub;
        QCOMPARE(ColourOf(main), chosen ? kWhite : kSkyBlue);
        QCOMPARE(ColourOf(items[i].sub), ColourOf(main));
    }
}

void ShellTest::realClicksReachTheMenu() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    // QTest::mouseClick goes through real press and release events, unlike the direct handler
    // calls above.
    QTest::mouseClick(g.LB_S4, Qt::LeftButton);
    QCOMPARE(g.ActiveStep(), 4);
    // The click lands at (20,20) inside the tools picture and opens step 6.
    QTest::mouseClick(g.Id_tools, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(g.ActiveStep(), 6);
    // A right click is no click.
    QTest::mouseClick(g.LA_S2, Qt::RightButton);
    QCOMPARE(g.ActiveStep(), 6);
    g.LA_S1Click(g.LA_S3);
    QTest::mouseClick(g.LabelS3_next, Qt::LeftButton);
    QCOMPARE(g.ActiveStep(), 4);
}

void ShellTest::backgroundChoosesNothing() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.LA_S1Click(g.LA_S2);
    // Clicking the background picture keeps step 2 and its active marker.
    g.LA_S1Click(g.Image4);
    QCOMPARE(g.ActiveStep(), 2);
    QVERIFY(!g.On_S2->isHidden());
}

void ShellTest::hoverAndPressOffsets() {
    TShellFixture f;
    TGraf& g = f.graf();
    // Hovering item 3 while step 1 is active.
    Send(g.Id_S3, QEvent::MouseMove, QPoint(30, 30));
    QVERIFY(!g.ho_S3->isHidden());
    for (QLabel* hover : {g.ho_S1, g.ho_S2, g.ho_S4, g.ho_S5, g.ho_tools})
        QVERIFY(hover->isHidden());
    QCOMPARE(ColourOf(g.LA_S3), kWhite);
    QCOMPARE(ColourOf(g.LA_S1), kWhite);
    QCOMPARE(ColourOf(g.LB_S3), kWhite);
    for (QLabel* other : {g.LA_S2, g.LA_S4, g.LA_S5, g.LB_tools})
        QCOMPARE(ColourOf(other), kSkyBlue);
    // Onto the background: the hover picture goes, the colours stay.
    Send(g.Image4, QEvent::MouseMove, QPoint(5, 590));
    QVERIFY(g.ho_S3->isHidden());
    QCOMPARE(ColourOf(g.LA_S3), kWhite);

    // Press: main label to left 9 and one down, sub-label one right and down; release: rest.
    const QPoint subRest = g.LB_S2->pos();
    QCOMPARE(g.LA_S2->pos(), QPoint(8, 113));
    // The sub-label's right edge rests at x 255 whatever its width.
    QCOMPARE(subRest, QPoint(255 - g.LB_S2->width(), 139));
    Send(g.LA_S2, QEvent::MouseButtonPress, QPoint(2, 2));
    QCOMPARE(g.LA_S2->pos(), QPoint(9, 114));
    QCOMPARE(g.LB_S2->pos(), subRest + QPoint(1, 1));
    QCOMPARE(g.LA_S1->pos(), QPoint(8, 56));
    // Released at (400,400), outside the label: positions return to rest and no step is chosen.
    Send(g.LA_S2, QEvent::MouseButtonRelease, QPoint(400, 400));
    QCOMPARE(g.LA_S2->pos(), QPoint(8, 113));
    QCOMPARE(g.LB_S2->pos(), subRest);
    QCOMPARE(g.ActiveStep(), 1); // released outside: no click
}

void ShellTest::nextStepLabelPress() {
    TShellFixture f;
    TGraf& g = f.graf();
    const QPoint rest = g.LabelS1_next->pos();
    // Press moves the next-step label one right and one down; release inside it restores the
    // position and moves from step 1 to step 2.
    Send(g.LabelS1_next, QEvent::MouseButtonPress, QPoint(3, 3));
    QCOMPARE(g.LabelS1_next->pos(), rest + QPoint(1, 1));
    Send(g.LabelS1_next, QEvent::MouseButtonRelease, QPoint(3, 3));
    QCOMPARE(g.LabelS1_next->pos(), rest);
    QCOMPARE(g.ActiveStep(), 2);
}

void ShellTest::dragMovesByMouseOffset() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.move(100, 80);
    // A press on the title picture starts dragging and keeps the press point.
    Send(g.Image3, QEvent::MouseButtonPress, QPoint(200, 10));
    QVERIFY(g.Dragging);
    QCOMPARE(g.DragPoint, QPoint(200, 10));
    Send(g.Image3, QEvent::MouseMove, QPoint(237, 4));
    // The window moves by the mouse's offset from the press point: (237,4) minus (200,10) is
    // (37,-6), so (100,80) becomes (137,74).
    QCOMPARE(g.pos(), QPoint(137, 74));
    Send(g.Image3, QEvent::MouseButtonRelease, QPoint(237, 4));
    QVERIFY(!g.Dragging);
    // After release, mouse moves no longer move the window.
    Send(g.Image3, QEvent::MouseMove, QPoint(300, 20));
    QCOMPARE(g.pos(), QPoint(137, 74));
}

void ShellTest::closeEndsWithoutQuestion() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.project.ModelEditedFlag = true;
    g.show();
    // Closing with an edited model hides the window and asks nothing.
    g.AsHyperBtn8->Click();
    QVERIFY(!g.isVisible());
    QVERIFY(f.prompts->log.isEmpty());
}

void ShellTest::aboutBoxIsModalAndLinkOpensPage() {
    TShellFixture f;
    TGraf& g = f.graf();
    QList<QUrl> opened;
    SetShellOpenHandler([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    bool wasModal = false;
    // The click on the info icon runs the about box modally and returns only once it closes, so
    // the checks and the link click are queued to run inside its event loop.
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == FormInfo;
        QTest::mouseClick(FormInfo->Label3, Qt::LeftButton);
        FormInfo->close();
    });
    QTest::mouseClick(g.iconinfo, Qt::LeftButton);
    QVERIFY(wasModal);
    QCOMPARE(FormInfo->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(FormInfo->size(), QSize(705, 256));
    // One version everywhere, the build's.
    QCOMPARE(ProgramVersion(), QStringLiteral("5.2"));
    QCOMPARE(FormInfo->LabelTitle->text(), QStringLiteral("Welcome to Velmora 5.2"));
    QCOMPARE(g.LabelVersion->text(), ProgramVersion());
    TSplashScreen splash;
    QCOMPARE(splash.LabelVersion->text(), QStringLiteral("Version 5.2"));
    QCOMPARE(FormInfo->Label1->text(), QStringLiteral("Use at your own risk"));
    QCOMPARE(FormInfo->Label3->text(), QStringLiteral("Velmora website"));
    QCOMPARE(FormInfo->Label2->text(), TFormInfo::ProductPage());
    // The link's click reaches the shell open handler once, with the product page.
    QCOMPARE(opened, QList<QUrl>{QUrl(TFormInfo::ProductPage())});
    // The default opener is restored so later tests open nothing for real.
    SetShellOpenHandler({});
}

void ShellTest::helpWithoutBrowserNamesItsFile_data() {
    // Rows come from OpenerEndings, shared with the other opener tests; each says whether a
    // message is expected.
    OpenerEndings();
}

void ShellTest::helpWithoutBrowserNamesItsFile() {
    QFETCH(bool, message);
    TShellFixture f;
    // ClickThroughOpener performs the click and returns the path of the page that was to be shown.
    const QString page = ClickThroughOpener(&f.graf(), [&] { f.graf().AsHyperBtnHelp->Click(); });
    QVERIFY2(page.endsWith(QStringLiteral("velmora-help.html")), qPrintable(page));
    QCOMPARE(f.prompts->log.size(), message ? 1 : 0);
    if (message) {
        QVERIFY(f.prompts->log[0].startsWith("information: No program to show the help page"));
        QVERIFY(f.prompts->log[0].endsWith(page));
    }
}

void ShellTest::helpOpensOwnPage() {
    TShellFixture f;
    QList<QUrl> opened;
    // A handler answering true counts as a browser that showed the page.
    SetShellOpenHandler([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    f.graf().AsHyperBtnHelp->Click();
    SetShellOpenHandler({});
    QCOMPARE(opened.size(), 1);
    // The help page is a local HTML file that must contain both texts.
    QVERIFY(opened[0].isLocalFile());
    QFile page(opened[0].toLocalFile());
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QVERIFY(html.contains("Velmora help"));
    QVERIFY(html.contains("Update parameters"));
    QVERIFY(f.prompts->log.isEmpty());

    // No program to show it: a message names the page's file.
    SetShellOpenHandler([](const QUrl&) { return false; });
    f.graf().AsHyperBtnHelp->Click();
    SetShellOpenHandler({});
    QCOMPARE(f.prompts->log.size(), 1);
    QVERIFY(f.prompts->log[0].startsWith("information: No program to show the help page"));
    QVERIFY(f.prompts->log[0].endsWith(opened[0].toLocalFile()));
}

// QTEST_MAIN supplies main(); the .moc include is needed because Q_OBJECT classes live in this
// .cpp file.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
