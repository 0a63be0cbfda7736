// The language written into the windows: the built-in texts, a marker language reaching every
// row of the table, capitals in every script, and the title and description the user typed.
#include "runfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "files/reportcaptions.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/forminfo_ui.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textutil.h"
#include "texts/applylanguage.h"
#include "texts/captionlists.h"
#include "texts/captiontable.h"
#include "texts/defaultlanguage.h"
#include "texts/shippedmodules.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// Builds a caption list in which caption k reads "«k»", so any window text shows which caption
// numbers it was made from; caption 127, for example, shows as "«127»". Keys come from CaptionKey
// for every k from 0 to kCaptionCount - 1.
TCaptionList Markers() {
    TCaptionList captions;
    for (int k = 0; k < kCaptionCount; ++k)
        captions.Append(CaptionKey(k), QStringLiteral("«%1»").arg(k));
    return captions;
}

// What a component shows for the row's property.
QString Shown(const TLanguageRow& row, QObject* component, TGraf& graf) {
    // Rows of the Trash window are read through the panel's own helpers rather than through
    // component, so on this path component is not used and may be null.
    if (row.window == TLangWindow::Trash) {
        TTrashPanel& trash = graf.Panel_with_trash;
        // Cell rows address the grid by column first, then row, as the table stores them.
        if (row.property == TLangProperty::Cell)
            return TrashGrid(trash, row.component)->Cell(row.col, row.row);
        if (row.property == TLangProperty::Hint) return *TrashHint(trash, row.component);
        return *TrashCaption(trash, row.component);
    }
    // The widget cast serves the Hint case and the Caption fallbacks after the switch.
    auto* widget = qobject_cast<QWidget*>(component);
    switch (row.property) {
    case TLangProperty::Hint:
        return widget->toolTip();
    case TLangProperty::Cell:
        return qobject_cast<TStringGrid*>(component)->Cells(row.col, row.row);
    // The items are joined with '|', the same joiner Expected uses for Items rows, so the two
    // strings can be compared directly.
    case TLangProperty::Items: {
        auto* list = qobject_cast<QComboBox*>(component);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items.join(u'|');
    }
    // Any component that is neither a line edit nor a plain text edit gives an empty string here.
    case TLangProperty::Text:
        // What the field shows: its text, or its placeholder while it is empty.
        if (auto* edit = qobject_cast<QLineEdit*>(component))
            return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(component))
            return memo->toPlainText().isEmpty() ? memo->placeholderText() : memo->toPlainText();
        return QString();
    // Caption leaves the switch and falls through to the type checks below.
    case TLangProperty::Caption:
        break;
    }
    // The order of checks matters: TAsHyperBtn is tried before the generic QAbstractButton. A
    // top-level window gives its title. Anything else is taken as a page of a QTabWidget, reached
    // through the grandparent, because a tab page's direct parent is the tab widget's internal
    // stacked widget.
    if (auto* button = qobject_cast<TAsHyperBtn*>(component)) return button->Caption();
    if (auto* label = qobject_cast<QLabel*>(component)) return label->text();
    if (auto* plain = qobject_cast<QAbstractButton*>(component)) return plain->text();
    if (widget->isWindow()) return widget->windowTitle();
    auto* pages = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget());
    return pages->tabText(pages->indexOf(widget));
}

// A row with its own compose function decides its text. Other rows that are not Items go through
// ComposeRow. Items rows are built piece by piece: a negative caption index means the piece's
// literal, otherwise the caption's text, joined with '|' to match Shown.
QString Expected(const TLanguageRow& row, const TCaptionList& captions, QObject* component) {
    if (row.compose) return row.compose(captions, component);
    if (row.property != TLangProperty::Items) return ComposeRow(row, captions);
    QStringList items;
    for (const TLangPiece& piece : row.pieces)
        items.append(piece.caption < 0 ? piece.literal : captions.Text(piece.caption));
    return items.join(u'|');
}
// Writes a language module in UTF-8 with CRLF line ends: three header lines, then one "capK=" line
// for each caption, with the text from the callback. Returns the path, or an empty string when the
// file cannot be opened, so a failed write reaches the caller as an empty path.
QString WriteModule(const QString& path, const QString& language,
                    const std::function<QString(int)>& caption) {
    QStringList lines = {QStringLiteral("language=") + language, QStringLiteral("country=None"),
                         QStringLiteral("author=Tests")};
    for (int k = 0; k < kCaptionCount; ++k)
        lines.append(QStringLiteral("cap%1=").arg(k) + caption(k));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return path;
}

// Lists the object names of the language buttons that are hidden now; the selector tests count
// these to follow the slide one tick at a time.
QStringList Hidden(TGraf& g) {
    QStringList names;
    for (TAsHyperBtn* button : g.LanguageButtons())
        if (button->isHidden()) names.append(button->objectName());
    return names;
}

// Calls the timer slot directly count times, so the selector's animation advances step by step
// without waiting on Timer_Lang's real interval.
void Ticks(TGraf& g, int count) {
    for (int i = 0; i < count; ++i)
        g.Timer_LangTimer();
}
// Returns an empty array when the file cannot be read; used to compare the installed default
// language before and after a command.
QByteArray TLanguageFolderBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Every slot below builds its own TShellFixture at the start and works on that window.
class ShellLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void builtInTexts();
    void markerLanguageReachesEveryRow();
    void capitalsOfEveryScript();
    void typedTitleAndDescriptionAreKept();
    void fixedTextsStayFixed();
    void listsKeepOrLoseSelection();
    void startWritesDefaultAndModulesApply();
    void selectorSlidesOneButtonPerTick();
    void shippedModuleButtonAppliesAndInstalls();
    void markerModuleThroughTheFileChoiceReachesEveryRow();
    void cancelledChoiceAndRunningSimulationChangeNothing();
    void moduleTextsAreEscapedInTheReport();
    void hintLineFollowsTheLanguage();
    void distributionColumnAndBudgetFollowTheLanguage();
    void reportCaptionsAgreeWithTheHeadlessReport();
};

// No language has been applied, so these are the built-in English texts. Step titles are composed
// as "Step N - " plus the capitalised heading and a trailing space.
void ShellLanguageTest::builtInTexts() {
    TShellFixture f;
    TGraf& g = f.graf();
    QCOMPARE(g.AsHyperBtn1->Caption(), QStringLiteral("START SIMULATION"));
    QCOMPARE(g.LB_S4->text(), QStringLiteral("CORRELATION MATRIX"));
    QCOMPARE(g.LabelTitleStep4->text(), QStringLiteral("Step 4 - CORRELATION MATRIX "));
    QCOMPARE(g.LabelTitleStep1->text(), QStringLiteral("Step 1 - PROJECT INFO "));
    QCOMPARE(g.LabelTitleStep6->text(), QStringLiteral("REGRESSION DATA"));
    QCOMPARE(g.LA_S3->text(), QStringLiteral("Step 3"));
    QCOMPARE(g.LabelS3_next->text(), QStringLiteral("Next step"));
    QCOMPARE(g.Edit1->placeholderText(), QStringLiteral("Type the title of simulation project"));
    QCOMPARE(g.TitlePlaceholder, g.Edit1->placeholderText());
    QCOMPARE(g.DescriptionPlaceholder, QStringLiteral("Enter project description and notes here"));
    QCOMPARE(g.iconprint->toolTip(), QStringLiteral("Print results..."));
    QCOMPARE(g.Label_gl_y->text(), QStringLiteral("Number of replicates"));
    QCOMPARE(FormValores->windowTitle(), QStringLiteral("Observations"));
    QCOMPARE(g.Panel_with_trash.StringGrid2.Cell(0, 4), QStringLiteral("Skew "));
    QCOMPARE(g.Panel_with_trash.Label60,
             QStringLiteral("Confidence interval (p := 95%)  :=  Unknown"));
    // A sub-label is right-aligned on 255 with its new width.
    QCOMPARE(g.LB_S4->x() + g.LB_S4->width(), 255);
    // Msg reads message slot 3 in the language currently in force.
    QCOMPARE(Msg(3), QStringLiteral("Cannot run the simulation. Incomplete initialization of "
                                    "parameters"));
}

// The title and description are cleared first so their Text rows show placeholders, which the
// language sets; typed text would be kept and would not match.
void ShellLanguageTest::markerLanguageReachesEveryRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Edit1->clear();
    g.TransMemo1->clear();
    const TCaptionList markers = Markers();
    ApplyLanguageToWindows(markers, g, FormValores);
    // Every row in the table is checked. Trash rows must have a slot in the panel, other rows a
    // found component, and the text shown must equal the text composed from the markers.
    for (const TLanguageRow& row : LanguageRows()) {
        QObject* component = FindLanguageComponent(row, g, FormValores);
        if (row.window == TLangWindow::Trash) {
            const bool held = row.property == TLangProperty::Cell
                                  ? TrashGrid(g.Panel_with_trash, row.component) != nullptr
                              : row.property == TLangProperty::Hint
                                  ? TrashHint(g.Panel_with_trash, row.component) != nullptr
                                  : TrashCaption(g.Panel_with_trash, row.component) != nullptr;
            QVERIFY2(held, qPrintable(row.component));
        } else {
            QVERIFY2(component, qPrintable(row.component + QStringLiteral(" is missing")));
        }
        QCOMPARE(Shown(row, component, g), Expected(row, markers, component));
    }
    // The step title puts captions 124 and 127 around the step number. Capitalising leaves "«127»"
    // as it is, since guillemets and digits have no case.
    QCOMPARE(g.LabelTitleStep3->text(), QStringLiteral("«124» 3 - «127» "));
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("«133»"));
    // The correlate button's caption depends on its state when the language is applied: once it is
    // on, reapplying gives caption 146 instead of 133.
    g.AsHyperBtnCorrelacionar->SetButtonOn(true);
    ApplyLanguageToWindows(markers, g, FormValores);
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("«146»"));
}

// Only caption 127 is replaced, with all the others built-in. The sub-label and the step title
// show it in capitals, and the katakana case has no letter case, so it comes out unchanged.
void ShellLanguageTest::capitalsOfEveryScript() {
    TShellFixture f;
    TGraf& g = f.graf();
    // The SIMULATION DATA caption in each language, and its capitals.
    const std::pair<const char*, const char*> cases[] = {
        {"Données de simulation", "DONNÉES DE SIMULATION"},
        {"Dados da simulação", "DADOS DA SIMULAÇÃO"},
        {"Datos de simulación", "DATOS DE SIMULACIÓN"},
        {"Данные моделирования", "ДАННЫЕ МОДЕЛИРОВАНИЯ"},
        {"シミュレーション", "シミュレーション"},
    };
    for (const auto& [caption, capitals] : cases) {
        TCaptionList captions;
        for (int k = 0; k < kCaptionCount; ++k)
            captions.Append(CaptionKey(k),
                            k == 127 ? QString::fromUtf8(caption) : BuiltInCaption(k));
        // Each pass reapplies to the same window and overwrites the previous language.
        ApplyLanguageToWindows(captions, g, FormValores);
        QCOMPARE(g.LB_S3->text(), QString::fromUtf8(capitals));
        QCOMPARE(g.LabelTitleStep3->text(),
                 QStringLiteral("Step 3 - ") + QString::fromUtf8(capitals) + u' ');
    }
}

void ShellLanguageTest::typedTitleAndDescriptionAreKept() {
    TShellFixture f;
    TGraf& g = f.graf();
    // A typed title must survive the apply, while the empty description takes the marker
    // placeholder.
    g.Edit1->setText(QStringLiteral("Gauge block calibration"));
    // The empty description shows the new placeholder; neither field takes it as text.
    ApplyLanguageToWindows(Markers(), g, FormValores);
    QCOMPARE(g.Edit1->text(), QStringLiteral("Gauge block calibration"));
    QCOMPARE(g.TransMemo1->toPlainText(), QString());
    QCOMPARE(g.TransMemo1->placeholderText(), QStringLiteral("«86»"));
    // The stored placeholders follow captions 85 and 86 together with the fields themselves.
    QCOMPARE(g.TitlePlaceholder, QStringLiteral("«85»"));
    QCOMPARE(g.DescriptionPlaceholder, QStringLiteral("«86»"));

    // The reverse case: the now-empty title shows the built-in placeholder again, and the typed
    // description stays.
    g.Edit1->clear();
    g.TransMemo1->setPlainText(QStringLiteral("Notes of my own"));
    ApplyLanguageToWindows(TCaptionList::BuiltIn(), g, FormValores);
    QCOMPARE(g.Edit1->text(), QString());
    QCOMPARE(g.Edit1->placeholderText(), QStringLiteral("Type the title of simulation project"));
    QCOMPARE(g.TransMemo1->toPlainText(), QStringLiteral("Notes of my own"));
}

// None of these texts is in the language table, so the marker language leaves all of them as
// built.
void ShellLanguageTest::fixedTextsStayFixed() {
    TShellFixture f;
    TGraf& g = f.graf();
    ApplyLanguageToWindows(Markers(), g, FormValores);
    QCOMPARE(g.windowTitle(), QStringLiteral("  Velmora"));
    QCOMPARE(g.ComboBox1->itemText(0), QStringLiteral("p = 68,27%"));
    QCOMPARE(g.ComboBox1->currentText(), QStringLiteral("p = 95%"));
    QCOMPARE(FormInfo->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(FormInfo->LabelTitle->text(), QStringLiteral("Welcome to Velmora 5.2"));
    QCOMPARE(FormInfo->Label5->text(),
             QStringLiteral("Velmora is not a validated software for uncertainty estimation. "));
    QCOMPARE(FormInfo->Label3->text(), QStringLiteral("Velmora website"));
}

void ShellLanguageTest::listsKeepOrLoseSelection() {
    TShellFixture f;
    TGraf& g = f.graf();
    // Index 2 stays selected after the apply, even though that item's text is replaced by caption
    // 66.
    g.ComboBox3->setCurrentIndex(2);
    ApplyLanguageToWindows(Markers(), g, FormValores);
    QCOMPARE(g.ComboBox3->currentIndex(), 2);
    QCOMPARE(g.ComboBox3->itemText(2), QStringLiteral("«66»"));
    // ComboBox4 is expected at index 4 after the apply; it was not set beforehand.
    QCOMPARE(g.ComboBox4->currentIndex(), 4);
}

void ShellLanguageTest::startWritesDefaultAndModulesApply() {
    TShellFixture f;
    TGraf& g = f.graf();
    const QString folder = f.folder.path() + QStringLiteral("/Velmora/");
    // The fixture's start writes default.lng into the Velmora folder under the fixture folder.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("default.lng")));

    // A missing module: its message, and the windows stay as they were.
    QVERIFY(!ApplyLanguage(folder + QStringLiteral("none.vlg")));
    // Exactly one prompt is logged for the missing module.
    QCOMPARE(f.prompts->log.size(), 1);
    QCOMPARE(g.LB_S2->text(), QStringLiteral("MODEL DEFINITION"));

    // A complete module reaches the windows and the report headings.
    QStringList lines = {QStringLiteral("language=Marker"), QStringLiteral("country=None"),
                         QStringLiteral("author=Tests")};
    // arg(k) fills both %1 markers with k, so k = 41 gives the line "cap41=«41»".
    for (int k = 0; k < kCaptionCount; ++k)
        lines.append(QStringLiteral("cap%1=«%1»").arg(k));
    const QString module = folder + QStringLiteral("marker_Velmora2020.vlg");
    QFile file(module);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    file.close();
    QVERIFY(ApplyLanguage(module));
    QCOMPARE(g.LB_S2->text(), QStringLiteral("«126»"));
    QCOMPARE(g.AsHyperBtn1->Caption(), QStringLiteral("«41»"));
    // The report template is rebuilt from the module: it holds caption 180 and has lost the
    // English heading.
    QVERIFY(g.project.ReportTemplate.contains(QStringLiteral("«180»")));
    QVERIFY(!g.project.ReportTemplate.contains(QStringLiteral("MONTE CARLO SIMULATION RESULTS")));
}

void ShellLanguageTest::selectorSlidesOneButtonPerTick() {
    TShellFixture f;
    TGraf& g = f.graf();
    // All 13 language buttons start hidden, and each tick shows or hides one of them.
    QCOMPARE(Hidden(g).size(), 13);
    QCOMPARE(g.BtnLng_Swe->geometry(), QRect(180, 383, 221, 32));
    QCOMPARE(g.Timer_Lang->interval(), 20);

    // The first click starts opening the selector: the timer runs and the closing flag is false.
    g.Cargararchivodeidioma1Click(g.iconlanguage);
    QVERIFY(!g.LanguageSelectorClosing);
    QVERIFY(g.Timer_Lang->isActive());
    // Two ticks show two buttons, taking the hidden count from 13 to 11, with the English button
    // among them.
    Ticks(g, 2);
    QCOMPARE(Hidden(g).size(), 11);
    QVERIFY(!g.BtnLng_Eng->isHidden());
    // A second click while it opens: it closes from the lowest shown button up.
    g.Cargararchivodeidioma1Click(g.iconlanguage);
    QVERIFY(g.LanguageSelectorClosing);
    // One closing tick hides the lowest shown button, English, and leaves the one above it shown.
    // The next tick hides that one too and stops the timer.
    Ticks(g, 1);
    QVERIFY(g.BtnLng_Eng->isHidden());
    QVERIFY(!g.BtnLng_chi->isHidden());
    Ticks(g, 1);
    QCOMPARE(Hidden(g).size(), 13);
    QVERIFY(!g.Timer_Lang->isActive());
    Ticks(g, 1); // nothing left to hide
    QCOMPARE(Hidden(g).size(), 13);

    // Reopening from fully closed takes 13 ticks, one per button. After 12, the Dow button is
    // still hidden and the timer still runs; the 13th shows it and stops the timer.
    g.Cargararchivodeidioma1Click(g.iconlanguage);
    Ticks(g, 12);
    QVERIFY(g.Timer_Lang->isActive());
    QVERIFY(g.BtnLng_Dow->isHidden());
    Ticks(g, 1);
    QVERIFY(Hidden(g).isEmpty());
    QVERIFY(!g.Timer_Lang->isActive());
    // The last button only closes the column.
    g.BtnLng_UseClick(g.BtnLng_Dow);
    QVERIFY(g.LanguageSelectorClosing);
    QVERIFY(g.Timer_Lang->isActive());
    // Closing from fully open also takes 13 ticks.
    Ticks(g, 13);
    QCOMPARE(Hidden(g).size(), 13);
    QVERIFY(f.prompts->log.isEmpty());
}

void ShellLanguageTest::shippedModuleButtonAppliesAndInstalls() {
    TShellFixture f;
    TGraf& g = f.graf();
    // The first start put every shipped module into the module folder.
    const QDir modules(LanguageModulesFolder());
    for (const QString& name : ShippedModuleFiles())
        QVERIFY2(QFileInfo::exists(modules.filePath(name)), qPrintable(name));

    g.Edit1->setText(QStringLiteral("Gauge block calibration"));
    g.TransMemo1->setPlainText(QStringLiteral("Notes of my own"));
    // The German button applies the module to the windows, the messages and the report template,
    // keeps the typed title and description, and starts closing the selector.
    g.BtnLng_UseClick(g.BtnLng_Ale);
    QCOMPARE(g.LB_S2->text(), QStringLiteral("MODELLDEFINITION"));
    QCOMPARE(g.AsHyperBtn1->Caption(), QStringLiteral("SIMULATION STARTEN"));
    QCOMPARE(Msg(3), QStringLiteral("Die Simulation kann nicht gestartet werden. Parameter "
                                    "unvollst\u00e4ndig initialisiert"));
    QCOMPARE(g.Edit1->text(), QStringLiteral("Gauge block calibration"));
    QCOMPARE(g.TransMemo1->toPlainText(), QStringLiteral("Notes of my own"));
    QVERIFY(
        g.project.ReportTemplate.contains(QStringLiteral("ERGEBNISSE DER MONTE-CARLO-SIMULATION")));
    QVERIFY(g.LanguageSelectorClosing);
    QVERIFY(g.Timer_Lang->isActive());
    QVERIFY(f.prompts->log.isEmpty());
    // Installed for the next start.
    const std::optional<TLanguageArray> stored = ReadDefaultLanguage(DefaultLanguagePath());
    // The stored array holds the regular captions plus the extra ones.
    QVERIFY(stored && stored->size() == kCaptionCount + kExtraCaptionCount);
    // The stored caption is in mixed case, while LB_S2 showed it in capitals.
    QCOMPARE(stored->at(126).txt, QStringLiteral("Modelldefinition"));
    // The answer that throws a page's typing away is in the module's language too.
    QCOMPARE(Msg(kSlotDiscard), QStringLiteral("Verwerfen"));
    // The language information file names the installed language.
    QVERIFY(QString::fromUtf8(TLanguageFolderBytes(LanguageInfoPath())).contains(u"Deutsch"));

    // A shipped module the user deleted: its message, the windows as they were.
    QVERIFY(QFile::remove(modules.filePath(QStringLiteral("italian_Velmora2020.vlg"))));
    g.BtnLng_UseClick(g.BtnLng_Ita);
    // The deleted module gives one prompt, and the German texts from before stay.
    QCOMPARE(f.prompts->log.size(), 1);
    QCOMPARE(g.LB_S2->text(), QStringLiteral("MODELLDEFINITION"));
}

void ShellLanguageTest::markerModuleThroughTheFileChoiceReachesEveryRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Edit1->clear();
    g.TransMemo1->clear();
    const QString module =
        WriteModule(f.folder.filePath(QStringLiteral("marker.vlg")), QStringLiteral("Marker"),
                    [](int k) { return QStringLiteral("#%1").arg(k); });
    f.prompts->fileNames = {module};
    g.BtnLng_UseClick(g.BtnLng_Use);
    // The log records the dialog opened in the module folder with the module filter, then the file
    // it returned.
    QCOMPARE(f.prompts->log, QStringList({QStringLiteral("open in ") + LanguageModulesFolder() +
                                              QStringLiteral(": Velmora language Files (*.vlg)"),
                                          QStringLiteral("open: ")}));
    TCaptionList markers;
    for (int k = 0; k < kCaptionCount; ++k)
        markers.Append(CaptionKey(k), QStringLiteral("#%1").arg(k));
    int checked = 0;
    for (const TLanguageRow& row : LanguageRows()) {
        QObject* component = FindLanguageComponent(row, g, FormValores);
        if (row.window != TLangWindow::Trash && !component) continue; // checked above
        const QString shown = Shown(row, component, g);
        QCOMPARE(shown, Expected(row, markers, component));
        // A row counts as fixed only without a compose function and with every piece a literal;
        // only those rows may show no marker.
        const bool fixed =
            !row.compose && std::all_of(row.pieces.begin(), row.pieces.end(),
                                        [](const TLangPiece& p) { return p.caption < 0; });
        // Nothing left in the built-in language: every row with a caption shows a marker.
        if (!fixed) QVERIFY2(shown.contains(u'#'), qPrintable(row.component + u' ' + shown));
        ++checked;
    }
    // The count reaches the whole table only when no non-Trash row was skipped for a missing
    // component.
    QVERIFY(checked == int(LanguageRows().size()));
    QCOMPARE(g.LB_S5->text(), QStringLiteral("#131"));
    QCOMPARE(g.Edit1->placeholderText(), QStringLiteral("#85"));
}

void ShellLanguageTest::cancelledChoiceAndRunningSimulationChangeNothing() {
    TShellFixture f;
    TGraf& g = f.graf();
    // The installed default's bytes are kept to show afterwards that neither case rewrites it.
    const QByteArray installed = TLanguageFolderBytes(DefaultLanguagePath());
    g.BtnLng_UseClick(g.BtnLng_Use); // no file chosen
    // The two entries are the dialog being opened and its empty result; the texts stay English,
    // but the selector still closes.
    QCOMPARE(f.prompts->log.size(), 2);
    QCOMPARE(g.LB_S2->text(), QStringLiteral("MODEL DEFINITION"));
    QVERIFY(g.LanguageSelectorClosing);

    f.prompts->log.clear();
    // The running flag is set only around the click, then cleared so the rest of the fixture is
    // not affected.
    g.project.SimulationRunning = true;
    g.BtnLng_UseClick(g.BtnLng_Fra);
    g.project.SimulationRunning = false;
    QCOMPARE(f.prompts->log,
             QStringList(QStringLiteral(
                 "warning: The language cannot be changed while a simulation is running.")));
    QCOMPARE(g.LB_S2->text(), QStringLiteral("MODEL DEFINITION"));
    QCOMPARE(TLanguageFolderBytes(DefaultLanguagePath()), installed);
    QVERIFY(g.LanguageSelectorClosing);
}

void ShellLanguageTest::moduleTextsAreEscapedInTheReport() {
    TShellFixture f;
    TGraf& g = f.graf();
    // Captions 180 and 181 carry HTML markup and special characters; all the others stay built-in.
    const QString module = WriteModule(
        f.folder.filePath(QStringLiteral("tags.vlg")), QStringLiteral("Tags"), [](int k) {
            return k == 180   ? QStringLiteral("<b>Budget & \"GUM\"</b>")
                   : k == 181 ? QStringLiteral("<i>Bilan</i>")
                              : BuiltInCaption(k);
        });
    QVERIFY(ApplyLanguage(module));
    // The template holds the caption escaped: '<' becomes &lt;, '&' becomes &amp; and '"' becomes
    // &quot;.
    QVERIFY(g.project.ReportTemplate.contains(
        QStringLiteral("&lt;b&gt;Budget &amp; &quot;GUM&quot;&lt;/b&gt;")));
    QVERIFY(!g.project.ReportTemplate.contains(QStringLiteral("<b>Budget")));
    // The budget's heading is the page's text of the run, in the language, escaped too.
    LoadTwoInputs(g, 100000);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    // The page of the run holds caption 181 escaped, and neither the English heading nor raw
    // markup.
    QVERIFY(g.project.ReportHtmlText.contains(QStringLiteral("&lt;i&gt;Bilan&lt;/i&gt;")));
    QVERIFY(!g.project.ReportHtmlText.contains(QStringLiteral("GUM UNCERTAINTY BUDGET")));
    QVERIFY(!g.project.ReportHtmlText.contains(QStringLiteral("<i>Bilan")));
}

void ShellLanguageTest::hintLineFollowsTheLanguage() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.LA_S1Click(g.LA_S5);
    // A synthesised mouse move sent straight to the print-result button sets the hint line to that
    // button's hint.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10),
                     g.boton_printresult->mapToGlobal(QPointF(10, 10)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(g.boton_printresult, &move);
    QCOMPARE(g.LabelHintGuardar->text(), QStringLiteral("Print GUM uncertainty budget & results"));
    // The line stays shown through the changes, in the language chosen last.
    g.BtnLng_UseClick(g.BtnLng_Fra);
    QCOMPARE(g.LabelHintGuardar->text(),
             QStringLiteral("Imprimer le bilan d'incertitude GUM et les r\u00e9sultats"));
    g.BtnLng_UseClick(g.BtnLng_Por);
    QCOMPARE(g.LabelHintGuardar->text(),
             QStringLiteral("Imprimir o balan\u00e7o de incerteza GUM e os resultados"));
    QVERIFY(!g.LabelHintGuardar->isHidden());
    // The print button has the print icon's hint, in the language in force; the copy button,
    // which no language names, takes the line away.
    QTest::mouseMove(g.AsHyperBtn42, QPoint(10, 10));
    QCOMPARE(g.LabelHintGuardar->text(), QStringLiteral("Imprimir resultados..."));
    QVERIFY(!g.LabelHintGuardar->isHidden());
    g.BtnLng_UseClick(g.BtnLng_Ale);
    QCOMPARE(g.LabelHintGuardar->text(), QStringLiteral("Ergebnisse drucken..."));
    // Moving onto AsHyperBtn13 hides the hint line.
    QTest::mouseMove(g.AsHyperBtn13, QPoint(10, 10));
    QVERIFY(g.LabelHintGuardar->isHidden());
    QVERIFY(f.prompts->log.isEmpty());
}

void ShellLanguageTest::distributionColumnAndBudgetFollowTheLanguage() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // A real user path: step 2, the model typed and updated, then step 3 with the inputs entered
    // one by one.
    QTest::mouseClick(g.LA_S2, Qt::LeftButton);
    QTest::keyClicks(g.Memo1, "y = a + b");
    QTest::mouseClick(g.Buttonactualiz, Qt::LeftButton);
    // The update lists three parameters, y, a and b, for "y = a + b".
    QCOMPARE(g.project.ParameterList.size(), size_t(3));
    QTest::mouseClick(g.LA_S3, Qt::LeftButton);
    // Each input in the grid's order: its kind chosen, its entries typed, Apply clicked.
    const auto apply = [&g](int code, QLineEdit* value, QLineEdit* spread, QPushButton* button) {
        g.ComboBox2->setCurrentIndex(code);
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the
        // signal is emitted by hand for the window's handler.
        emit g.ComboBox2->activated(code);
        QTest::keyClicks(value, "10");
        QTest::keyClicks(spread, "0.2");
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // A click on a cell of the input grid comes before the two Apply clicks.
    QTest::mouseClick(g.AsStringGrid2->viewport(), Qt::LeftButton, {},
                      g.AsStringGrid2->visualRect(g.AsStringGrid2->model()->index(2, 1)).center());
    apply(DistCode::Normal, g.Edit1_Normal, g.Edit2_Normal, g.Button1);
    apply(DistCode::Rectangular, g.Edit1_Rectangular, g.Edit2_Rectangular, g.Button6);
    // Column 2 of rows 1 to 3 holds the result's label and then the two chosen kinds.
    const QStringList english = {g.AsStringGrid2->Cells(2, 1), g.AsStringGrid2->Cells(2, 2),
                                 g.AsStringGrid2->Cells(2, 3)};
    QCOMPARE(english, QStringList({Msg(kSlotResult), g.ComboBox2->itemText(DistCode::Normal),
                                   g.ComboBox2->itemText(DistCode::Rectangular)}));
    QVERIFY(g.AsHyperBtn1->Enabled());

    // Russian from the language selector: every row names its kind in Russian.
    QTest::mouseClick(g.iconlanguage, Qt::LeftButton);
    // 13 ticks open the selector fully, so the Russian button is shown before it is clicked.
    Ticks(g, 13);
    QTest::mouseClick(g.BtnLng_Rus, Qt::LeftButton, {}, QPoint(20, 10));
    const QStringList russian = {Msg(kSlotResult), g.ComboBox2->itemText(DistCode::Normal),
                                 g.ComboBox2->itemText(DistCode::Rectangular)};
    // Each row must now show the Russian text and differ from its English text.
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(g.AsStringGrid2->Cells(2, row), russian[row - 1]);
        QVERIFY(russian[row - 1] != english[row - 1]);
    }

    // The budget of the next run names the kinds in Russian only.
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(g.ActiveStep(), 5);
    const QString gum = g.RichEditGUM->toPlainText();
    for (int row = 2; row <= 3; ++row) {
        // A budget column may cut a long name; its start is enough.
        QVERIFY2(gum.contains(russian[row - 1].left(6)), qPrintable(gum));
        QVERIFY2(!gum.contains(english[row - 1].left(6)), qPrintable(gum));
    }
    QVERIFY(f.prompts->log.isEmpty());
}

// The test's main is generated here; the slot defined below still belongs to the class declared
// above.
QTEST_MAIN(ShellLanguageTest)

// What the window's report reads (captions, statistics names, the distribution list) and what the
// headless report composes from the installed language agree in every shipped language.
void ShellLanguageTest::reportCaptionsAgreeWithTheHeadlessReport() {
    TShellFixture f;
    TGraf& g = f.graf();
    // Each component the caption table names is in the window once, where the report reads it.
    for (const TCaptionComposition& c : CaptionCompositions())
        if (c.holder == TCaptionHolder::Window)
            QVERIFY2(g.findChildren<QWidget*>(QLatin1String(c.component)).size() == 1, c.component);
    // The sources are the default language and each shipped module's path in the module folder.
    const QDir modules(LanguageModulesFolder());
    QStringList sources = {QStringLiteral("default")};
    for (const QString& name : ShippedModuleFiles())
        sources << modules.filePath(name);
    for (const QString& source : sources) {
        // Each source is applied in turn, and the window is compared again after each one.
        QVERIFY2(ApplyLanguage(source), qPrintable(source));
        const TCaptionList installed = InstalledCaptions();
        const TReportWindowTexts window = g.ReportWindowTexts();
        // The headless texts come from the installed captions alone, with an empty open result and
        // an empty project.
        const TReportWindowTexts headless =
            ReportWindowTextsOf(installed, TOpenResult{}, Project{});
        for (const TCaptionComposition& c : CaptionCompositions())
            QCOMPARE(window.Caption(c.name), headless.Caption(c.name));
        // A 2-column grid with one row per statistic is filled from the installed captions; only
        // column 0, the names, is compared with the window's panel.
        TTextGrid statistics{2, StatRow::Count};
        SetStatisticsCaptions(installed, statistics);
        for (int row = 0; row < StatRow::Count; ++row)
            QCOMPARE(g.Panel_with_trash.StringGrid2.Cell(0, row), statistics.Cell(0, row));
        QStringList listed;
        for (int i = 0; i < g.ComboBox2->count(); ++i)
            listed << g.ComboBox2->itemText(i);
        // The distribution list shown in the window must match the list composed from the
        // installed captions, item for item.
        QCOMPARE(listed, DistributionListItems(installed));
    }
    QVERIFY(f.prompts->log.isEmpty());
}

#include "shell_language_test.moc"
