/*
 * Writes a language's captions into the main window, the readings window and a hidden result panel
 * whose captions are plain string fields rather than widgets. Small helpers build rows;
 * LanguageRows gathers the rows of the shell and of each step; WriteRow writes each row in that
 * order. Rows for the hidden panel go into the panel's fields and grids by name. Other rows are
 * looked up by object name in their window and set according to their property. ApplyLanguage is
 * the entry point: it refuses while a simulation runs, then merges the captions, writes the
 * windows and rebuilds the report template and budget heading.
 */
#include "mainwindow/applylanguage_ui.h"

#include "controls/ashyperbtn.h"
#include "controls/transedit.h"
#include "files/reporttext.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "texts/applylanguage.h"
#include "texts/captionlists.h"
#include "texts/captiontable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <optional>

// Builds a row for the main window, since the window field keeps its Graf default. The row index
// stays 0, so only the column can be set here.
TLanguageRow LanguageRow(const char* component, std::vector<TLangPiece> pieces,
                         TLangProperty property, int col) {
    TLanguageRow row;
    row.component = QLatin1String(component);
    row.pieces = std::move(pieces);
    row.property = property;
    row.col = col;
    return row;
}

// Takes the component and pieces from the caption table's composition for `name`. A composition
// held by the result panel is redirected to the Trash window, so WriteRow writes it into the
// panel's fields instead of searching for a widget.
TLanguageRow CompositionRow(TCaptionName name) {
    const TCaptionComposition& c = CompositionOf(name);
    TLanguageRow row = LanguageRow(c.component, c.pieces);
    if (c.holder == TCaptionHolder::ResultPanel) row.window = TLangWindow::Trash;
    return row;
}

// Maps a name to its QString field on the hidden panel through a table of pointers to members. The
// search is linear and the match exact and case-sensitive. An unknown name gives nullptr, so
// WriteRow skips that row without notice. A caption field added to the panel is only written once
// it has an entry in this table.
QString* TrashCaption(TTrashPanel& trash, const QString& name) {
    struct TField {
        const char* name;
        QString TTrashPanel::*field;
    };
    static const TField fields[] = {
        {"Resultado_res", &TTrashPanel::Resultado_res},
        {"Label12", &TTrashPanel::Label12},
        {"Label15", &TTrashPanel::Label15},
        {"Label28", &TTrashPanel::Label28},
        {"Label57", &TTrashPanel::Label57},
        {"Label60", &TTrashPanel::Label60},
        {"Label_semiintervalo", &TTrashPanel::Label_semiintervalo},
        {"TransMemo2", &TTrashPanel::TransMemo2},
        {"Label26", &TTrashPanel::Label26},
        {"Button3", &TTrashPanel::Button3},
        {"LabelTab2", &TTrashPanel::LabelTab2},
        {"LabelTab3", &TTrashPanel::LabelTab3},
        {"Label3", &TTrashPanel::Label3},
        {"Label1", &TTrashPanel::Label1},
        {"Panel4", &TTrashPanel::Panel4},
        {"Panel5", &TTrashPanel::Panel5},
        {"Panel6", &TTrashPanel::Panel6},
        {"Label11", &TTrashPanel::Label11},
        {"Label9", &TTrashPanel::Label9},
        {"Label47", &TTrashPanel::Label47},
        {"Label56", &TTrashPanel::Label56},
        {"AsHyperBtn2", &TTrashPanel::AsHyperBtn2},
        {"AsHyperBtn3", &TTrashPanel::AsHyperBtn3},
        {"AsHyperBtn4", &TTrashPanel::AsHyperBtn4},
        {"Label29", &TTrashPanel::Label29},
    };
    for (const TField& f : fields)
        if (name == QLatin1String(f.name)) return &(trash.*f.field);
    return nullptr;
}

// Shares the table of the mutable overload; the field found is handed back only as const.
const QString* TrashCaption(const TTrashPanel& trash, const QString& name) {
    return TrashCaption(const_cast<TTrashPanel&>(trash), name);
}

// Label29 is the only panel component with a hint; it is written by the Hint row near the end of
// ShellLanguageRows.
QString* TrashHint(TTrashPanel& trash, const QString& name) {
    return name == QLatin1String("Label29") ? &trash.Label29Hint : nullptr;
}

// StringGrid2 receives the statistics names that ShellLanguageRows adds as cell rows in column 0;
// an unknown grid name gives nullptr and the row is skipped.
TTextGrid* TrashGrid(TTrashPanel& trash, const QString& name) {
    if (name == QLatin1String("StringGrid2")) return &trash.StringGrid2;
    if (name == QLatin1String("StringGrid1")) return &trash.StringGrid1;
    return nullptr;
}

namespace {

TLanguageRow HintRow(const char* component, std::vector<TLangPiece> pieces) {
    TLanguageRow row = LanguageRow(component, std::move(pieces));
    row.property = TLangProperty::Hint;
    return row;
}

TLanguageRow TextRow(const char* component, std::vector<TLangPiece> pieces) {
    TLanguageRow row = LanguageRow(component, std::move(pieces));
    row.property = TLangProperty::Text;
    return row;
}

// `keep` decides whether SetItems selects the previously noted index again after the list is
// refilled.
TLanguageRow ItemsRow(const char* component, std::vector<TLangPiece> items, bool keep) {
    TLanguageRow row = LanguageRow(component, std::move(items));
    row.property = TLangProperty::Items;
    row.keepSelection = keep;
    return row;
}

TLanguageRow WindowRow(TLangWindow window, const char* component, std::vector<TLangPiece> pieces,
                       TLangProperty property = TLangProperty::Caption) {
    TLanguageRow row = LanguageRow(component, std::move(pieces));
    row.window = window;
    row.property = property;
    return row;
}

// The column and row address one grid cell. For example, CellRow(trash, "StringGrid2", 0, 3, ...)
// writes into column 0, row 3.
TLanguageRow CellRow(TLangWindow window, const char* component, int col, int row,
                     std::vector<TLangPiece> pieces) {
    TLanguageRow r = WindowRow(window, component, std::move(pieces), TLangProperty::Cell);
    r.col = col;
    r.row = row;
    return r;
}

// A widget that is a page of a page control: its caption is the tab's text.
QTabWidget* PageControlOf(QWidget* page) {
    // A tab page's parent is the QTabWidget's internal QStackedWidget, whose parent is the
    // QTabWidget. Any other widget gives nullptr, so SetCaption leaves it unchanged.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// TAsHyperBtn is tested before the label and button cases so that its own SetCaption runs. A label
// without word wrap is resized to fit its new text, while a wrapping label keeps its size. Any
// other widget changes only if it is a top-level window (its title) or a tab page (its tab text);
// other objects are ignored.
void SetCaption(QObject* component, const QString& text) {
    if (auto* button = qobject_cast<TAsHyperBtn*>(component)) {
        button->SetCaption(text);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setText(text);
        if (!label->wordWrap()) label->adjustSize();
    } else if (auto* plain = qobject_cast<QAbstractButton*>(component)) {
        plain->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(component)) {
        edit->setText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(component)) {
        if (widget->isWindow()) {
            widget->setWindowTitle(text);
        } else if (QTabWidget* pages = PageControlOf(widget)) {
            pages->setTabText(pages->indexOf(widget), text);
        }
    }
}

// Only line edits and plain text edits take the text; any other component type is left unchanged.
void SetEditText(QObject* component, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(component))
        memo->setPlainText(text);
}

// Shown while the field is empty; never its text, so typing replaces it and a save omits it.
void SetPlaceholder(QObject* component, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        edit->setPlaceholderText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(component))
        memo->setPlaceholderText(text);
}

// The selection is noted before the list is cleared. The signal blocker keeps clearing, refilling
// and reselecting from reaching change handlers as if the user had picked an item. With
// keepSelection, noted index 2 and three items, index 2 is selected again. With a noted index of 2
// but only two items, or without keepSelection, the index becomes -1 and nothing is selected.
void SetItems(QComboBox* list, const QStringList& items, bool keepSelection) {
    const int noted = list->currentIndex();
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(keepSelection && noted < items.size() ? noted : -1);
}

// The title and description keep what the user typed; their placeholders follow the language.
QString* PlaceholderOf(TGraf& graf, QObject* component) {
    // Only Edit1 and TransMemo1 have their placeholder text copied onto graf; every other
    // component gives nullptr.
    if (component == graf.Edit1) return &graf.TitlePlaceholder;
    if (component == graf.TransMemo1) return &graf.DescriptionPlaceholder;
    return nullptr;
}

// Trash rows never touch widgets. A Cell row writes the panel grid, a Hint row writes the panel
// hint, and any other property writes the caption field of the same name.
void WriteRow(const TLanguageRow& row, const QString& text, const TCaptionList& captions,
              TGraf& graf, TFormValores* valores) {
    if (row.window == TLangWindow::Trash) {
        TTrashPanel& trash = graf.Panel_with_trash;
        if (row.property == TLangProperty::Cell) {
            if (TTextGrid* grid = TrashGrid(trash, row.component))
                grid->SetCell(row.col, row.row, text);
        } else if (row.property == TLangProperty::Hint) {
            if (QString* hint = TrashHint(trash, row.component)) *hint = text;
        } else if (QString* caption = TrashCaption(trash, row.component)) {
            *caption = text;
        }
        return;
    }
    // A missing component, or a null readings window, ends the row without effect, so rows for
    // components that do not exist are harmless.
    QObject* component = FindLanguageComponent(row, graf, valores);
    if (!component) return;
    switch (row.property) {
    case TLangProperty::Caption:
        // A compose function, when set, replaces the pieces' text. It receives the component so
        // that it can read the component's state.
        SetCaption(component, row.compose ? row.compose(captions, component) : text);
        break;
    case TLangProperty::Text: {
        // For Edit1 and TransMemo1 the language goes to the placeholder, so whatever the user
        // typed stays; every other edit has its text replaced.
        if (QString* placeholder = PlaceholderOf(graf, component)) {
            *placeholder = text;
            SetPlaceholder(component, text);
        } else {
            SetEditText(component, text);
        }
        break;
    }
    case TLangProperty::Hint:
        // Only widgets take a tool tip; any other QObject is left unchanged.
        if (auto* widget = qobject_cast<QWidget*>(component)) widget->setToolTip(text);
        break;
    case TLangProperty::Cell:
        // Only a TStringGrid cell is written here; the hidden panel's grids are TTextGrid and are
        // written in the Trash branch above.
        if (auto* grid = qobject_cast<TStringGrid*>(component))
            grid->SetCells(row.col, row.row, text);
        break;
    case TLangProperty::Items:
        // Each piece is composed into its own list item, unlike the other properties, which join
        // all pieces into one text; the `text` argument is unused here.
        if (auto* list = qobject_cast<QComboBox*>(component)) {
            QStringList items;
            for (const TLangPiece& piece : row.pieces)
                items.append(ComposePiece(piece, captions));
            SetItems(list, items, row.keepSelection);
        }
        break;
    }
}
} // namespace

std::vector<TLanguageRow> ShellLanguageRows() {
    const TLangWindow valores = TLangWindow::FormValores;
    const TLangWindow trash = TLangWindow::Trash;
    // The pieces of a row are joined in order. For example, LabelTitleStep1 is caption 124, then "
    // 1 - ", then the Caps(125) piece, then a blank.
    std::vector<TLanguageRow> rows = {
        // Readings window
        WindowRow(valores, "FormValores", {Cap(99)}),
        WindowRow(valores, "Button2", {Cap(100)}),
        WindowRow(valores, "Button1", {Cap(101)}),
        // Navigation bar and tool icons
        LanguageRow("LA_S1", {Cap(124), Lit(u" 1")}),
        LanguageRow("LA_S2", {Cap(124), Lit(u" 2")}),
        LanguageRow("LA_S3", {Cap(124), Lit(u" 3")}),
        LanguageRow("LA_S4", {Cap(124), Lit(u" 4")}),
        LanguageRow("LA_S5", {Cap(124), Lit(u" 5")}),
        LanguageRow("LB_S1", {Caps(125)}),
        LanguageRow("LB_S2", {Caps(126)}),
        LanguageRow("LB_S3", {Caps(127)}),
        LanguageRow("LB_S4", {Caps(129)}),
        CompositionRow(TCaptionName::ResultsStep),
        LanguageRow("LB_tools", {Caps(130)}),
        LanguageRow("LabelCorrelated", {Caps(144)}),
        LanguageRow("AsHyperBtn1", {Caps(41)}),
        HintRow("iconopen", {Cap(92)}),
        HintRow("iconsave", {Cap(94)}),
        HintRow("iconsaveas", {Cap(95)}),
        HintRow("iconprint", {Cap(96), Lit(u"...")}),
        HintRow("iconlanguage", {Cap(88)}),
        HintRow("iconinfo", {Cap(97)}),
        // Step titles: the navigation label, " - ", the sub-label and a blank
        LanguageRow("LabelTitleStep1", {Cap(124), Lit(u" 1 - "), Caps(125), Lit(u" ")}),
        LanguageRow("LabelTitleStep2", {Cap(124), Lit(u" 2 - "), Caps(126), Lit(u" ")}),
        LanguageRow("LabelTitleStep3", {Cap(124), Lit(u" 3 - "), Caps(127), Lit(u" ")}),
        LanguageRow("LabelTitleStep4", {Cap(124), Lit(u" 4 - "), Caps(129), Lit(u" ")}),
        LanguageRow("LabelTitleStep5", {Cap(124), Lit(u" 5 - "), Caps(131), Lit(u" ")}),
        LanguageRow("LabelTitleStep6", {Caps(130)}),
        LanguageRow("LabelS1_next", {Cap(145)}),
        LanguageRow("LabelS2_next", {Cap(145)}),
        LanguageRow("LabelS3_next", {Cap(145)}),
        // Step 1
        LanguageRow("LabelS1_tit", {Cap(76)}),
        CompositionRow(TCaptionName::TechnicalDescription),
        TextRow("Edit1", {Cap(85)}),
        TextRow("TransMemo1", {Cap(86)}),
        // Step 3 (outside the distribution pages)
        CompositionRow(TCaptionName::Iterations),
        CompositionRow(TCaptionName::CoverageProbability),
        // Step 4
        [] {
            // This row has no pieces, only a compose function. It shows caption 146 while the
            // button is on, and caption 133 when the button is off or the component is not a
            // TAsHyperBtn. The text reflects the button's state at the moment the language is
            // applied.
            TLanguageRow row = LanguageRow("AsHyperBtnCorrelacionar", {});
            row.compose = [](const TCaptionList& captions, QObject* component) {
                const auto* button = qobject_cast<TAsHyperBtn*>(component);
                return captions.Text(button && button->ButtonOn() ? 146 : 133);
            };
            return row;
        }(),
        // Step 6
        HintRow("StringGrid4", {Cap(156)}),
        ItemsRow("ComboBox3", UncertaintyKindPieces(), true),
        ItemsRow("ComboBox4", UncertaintyKindPieces(), true),
        // The hidden result panel
        WindowRow(trash, "Label26", {Cap(40)}),
        WindowRow(trash, "Button3", {Cap(11), Lit(u"...")}),
        WindowRow(trash, "LabelTab2", {Cap(70)}),
        WindowRow(trash, "LabelTab3", {Cap(37)}),
        WindowRow(trash, "Label3", {Cap(50)}),
        WindowRow(trash, "Label1", {Cap(84)}),
        WindowRow(trash, "Label15", {Cap(45), Lit(u" (p := 95%)  :=  "), Cap(38)}),
        WindowRow(trash, "Label60", {Cap(45), Lit(u" (p := 95%)  :=  "), Cap(38)}),
        CompositionRow(TCaptionName::UncertaintyContributors),
        WindowRow(trash, "Panel4", {Cap(62)}),
        WindowRow(trash, "Panel5", {Cap(37)}),
        WindowRow(trash, "Panel6", {Cap(12)}),
        WindowRow(trash, "Label11", {Lit(u"Skew =")}),
        WindowRow(trash, "Label9", {Lit(u"Kurtosis =")}),
        WindowRow(trash, "Label12", {Cap(75), Lit(u" (Jarque - Bera)  :=  "), Cap(38)}),
        CompositionRow(TCaptionName::Results),
        CompositionRow(TCaptionName::ResultIs),
        WindowRow(trash, "Label28", {Cap(30), Lit(u"  :=  "), Cap(38)}),
        WindowRow(trash, "AsHyperBtn2", {Cap(31)}),
        WindowRow(trash, "AsHyperBtn3", {Cap(52)}),
        WindowRow(trash, "AsHyperBtn4", {Cap(73)}),
        WindowRow(trash, "Label29", {Cap(102)}),
        WindowRow(trash, "Label29", {Cap(103)}, TLangProperty::Hint),
    };
    // Adds one cell row per statistics name: name r goes to column 0, row r of the panel's
    // StringGrid2.
    const std::vector<TCaptionPieces>& statistics = StatisticsNamePieces();
    for (int r = 0; r < int(statistics.size()); ++r)
        rows.push_back(CellRow(trash, "StringGrid2", 0, r, statistics[r]));
    // Last: the replicates label of step 6.
    rows.push_back(LanguageRow("Label_gl_y", {Cap(184)}));
    return rows;
}

// The table is built once, on the first call, and kept in a static. The parts are joined in the
// order shell, model, input pages, calibration. Because rows are written in table order, a later
// row for the same component overwrites an earlier one. The part functions run only once per
// process, and their rows are moved out of each temporary vector.
const std::vector<TLanguageRow>& LanguageRows() {
    static const std::vector<TLanguageRow> rows = [] {
        std::vector<TLanguageRow> all;
        for (auto part : {ShellLanguageRows, ModelLanguageRows, InputPagesLanguageRows,
                          CalibrationLanguageRows})
            for (TLanguageRow& row : part())
                all.push_back(std::move(row));
        return all;
    }();
    return rows;
}

// Uses only the pieces. A row's compose function is applied later, in WriteRow, when the component
// is known.
QString ComposeRow(const TLanguageRow& row, const TCaptionList& captions) {
    return ComposePieces(row.pieces, captions);
}

// Trash rows find no window here and give nullptr, because they are written by name in WriteRow. A
// null readings window also gives nullptr. A row naming the window itself, such as "FormValores",
// returns the window. Otherwise findChild searches the window's descendants recursively and
// returns the first object with that name.
QObject* FindLanguageComponent(const TLanguageRow& row, TGraf& graf, TFormValores* valores) {
    QWidget* window = nullptr;
    if (row.window == TLangWindow::Graf)
        window = &graf;
    else if (row.window == TLangWindow::FormValores)
        window = valores;
    if (!window) return nullptr;
    if (window->objectName() == row.component) return window;
    return window->findChild<QObject*>(row.component);
}

void ApplyLanguageToWindows(const TCaptionList& captions, TGraf& graf, TFormValores* valores) {
    // The core names what the windows show (a mode of readings in a message) by the captions
    // in force: those written here.
    KeepCaptionsInForce(captions);
    // Every row's pieces are composed even when a compose function will replace the text.
    for (const TLanguageRow& row : LanguageRows())
        WriteRow(row, ComposeRow(row, captions), captions, graf, valores);
    // These calls run only after every row has been written.
    graf.PlaceMenuLabelsAtRest();
    // The quantity grid names every kind in the new language, so a budget is in one language.
    graf.ShowDistributionNames();
    graf.PlaceComponentName();
    graf.ShowCalibrationHeadings();
    graf.TranslateHintLine();
}

bool ApplyLanguage(const QString& source) {
    // Without the main window there is nothing to write, so the call returns false with no
    // message.
    if (!Graf) return false;
    // The run reads the message table and the grids' texts while it goes.
    if (Graf->project.SimulationRunning) {
        Graf->prompts().ShowMessage(
            TMessageKind::Warning,
            QStringLiteral("The language cannot be changed while a simulation is running."));
        return false;
    }
    // An empty result means the source was refused; nothing is written.
    const std::optional<TCaptionList> captions = ApplyLanguageTexts(source, Graf->prompts());
    if (!captions) return false;
    ApplyLanguageToWindows(*captions, *Graf, FormValores);
    // The template is rebuilt from the default on each change, so headings from the previous
    // language never carry over.
    Graf->project.ReportTemplate = TranslateReportHeadings(DefaultReportTemplate(), *captions);
    // The page fills in the budget's heading when the report is made.
    Graf->BudgetHeading = captions->Text(181);
    return true;
}
