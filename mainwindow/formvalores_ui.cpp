/*
 * Lets the user edit the experimental page's readings in a grid. The page hands over its controls
 * through SetSource: the spin box holding n, the five mode buttons, the symbol label and the memo
 * of held text. Each showing that is not a restore from minimised rebuilds the grid's size,
 * headings and cells from the memo for the current mode and n. Ok closes the cell editor keeping
 * its text, turns the cells back into text and writes that text to the memo. Cancel drops the
 * editor's text and leaves the memo as it was. Clicking the grid checks every reading.
 */
#include "mainwindow/formvalores_ui.h"

#include "mainwindow/graf_ui.h"
#include "mainwindow/qtprompts_ui.h"
#include "projectedits/readingstext.h"
#include "mainwindow/stringgrid_ui.h"
#include "mainwindow/applylanguage_ui.h"
#include "texts/messagetable.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

TFormValores* FormValores = nullptr;

TFormValores::TFormValores(QWidget* parent) : QDialog(parent) {
    // The destructor clears this global only while it still points here.
    FormValores = this;
    setObjectName(QStringLiteral("FormValores"));
    setWindowTitle(QStringLiteral("Observations"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(336, 244);

    // The size of 2 columns by 11 rows only lasts until the first showing, when FormShow resizes
    // the grid for the mode and n.
    StringGrid1 = new TStringGrid(2, 11, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(0, 0, 336, 203);
    // The row numbers take no key and no Tab stop.
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetDefaultColWidth(70);
    StringGrid1->SetDefaultRowHeight(17);
    StringGrid1->SetColWidth(0, 31);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setShowGrid(true);
    // Readings pasted from a text split at blanks as well as TABs.
    StringGrid1->PasteFields = TPasteFields::Readings;
    // The grid never selects a row number, so every cell it selects takes typing.
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    StringGrid1->OnClick = [this] { StringGrid1Click(); };

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 203, 336, 41);
    Button2 = new QPushButton(QStringLiteral("Ok"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(88, 8, 75, 25);
    Button1 = new QPushButton(QStringLiteral("Cancel"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(172, 8, 75, 25);
    // Enter belongs to the grid's cell editor, not to a default button.
    for (QPushButton* button : {Button1, Button2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    FormCreate();
}

TFormValores::~TFormValores() {
    if (FormValores == this) FormValores = nullptr;
}

void TFormValores::FormCreate() {
    ApplyLanguage(QStringLiteral("default"));
}

// Messages go to the first of these that exists: prompts a test put in, then the main window's,
// then the dialog's own. The dialog creates its own only on first use, owns it, and reuses it on
// later calls.
Prompts& TFormValores::prompts() {
    if (prompts_) return *prompts_;
    if (Graf) return Graf->prompts();
    if (!ownPrompts_) ownPrompts_ = std::make_unique<QtPrompts>(this);
    return *ownPrompts_;
}

// The first checked button wins, and unset buttons are skipped. With nothing checked, or no
// buttons set, the mode is Directa.
int TFormValores::SelectedMode() const {
    for (int mode = 0; mode < ReadingMode::Count; ++mode)
        if (source_.RadioButtons[mode] && source_.RadioButtons[mode]->isChecked()) return mode;
    return ReadingMode::Directa;
}

int TFormValores::ReadingCount() const {
    // With no spin box set, n comes from the grid itself, leaving out the heading row. An 11-row
    // grid gives n = 10.
    return source_.SpinEdit2 ? source_.SpinEdit2->value() : StringGrid1->RowCount() - 1;
}

// Row 0 (headings) and column 0 (row numbers) are left out. Each row holds ColCount - 1 fields, in
// grid order.
TReadingCells TFormValores::Cells() const {
    TReadingCells cells;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        QStringList row;
        for (int c = 1; c < StringGrid1->ColCount(); ++c)
            row.append(StringGrid1->Cells(c, r));
        cells.push_back(row);
    }
    return cells;
}

void TFormValores::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A restore from minimised is no new showing.
    if (!event->spontaneous()) FormShow();
}

void TFormValores::FormShow() {
    // Everything is read from the source before the grid is cleared and resized.
    const int n = ReadingCount();
    const int mode = SelectedMode();
    const QString symbol = source_.Label17 ? source_.Label17->text() : QString();
    const QString held = source_.MemoValues ? source_.MemoValues->toPlainText() : QString();

    StringGrid1->clearContents();
    // One extra row holds the headings, so n = 4 gives 5 rows.
    StringGrid1->SetRowCount(n + 1);
    StringGrid1->SetColCount(ReadingGridColumns(mode));
    StringGrid1->SetColWidth(0, 31);
    const QStringList headings = ReadingGridHeadings(mode, symbol, Msg(kSlotStandard));
    for (int c = 0; c < headings.size(); ++c)
        StringGrid1->SetCells(c, 0, headings[c]);
    // The loop below indexes cells[r - 1][c - 1] for every row up to n and every data column. This
    // call must therefore give at least n rows of ColCount - 1 fields each.
    const TReadingCells cells = ReadingCellsFromText(held, mode, n);
    for (int r = 1; r <= n; ++r) {
        StringGrid1->SetCells(0, r, QString::number(r));
        for (int c = 1; c < StringGrid1->ColCount(); ++c)
            StringGrid1->SetCells(c, r, cells[r - 1][c - 1]);
    }
    // The arguments are row then column, so this is the first reading's first data cell. Row 0 and
    // column 0 are never chosen.
    StringGrid1->setCurrentCell(1, 1);
    // The keys go to the first reading, not to the button that closed the last showing.
    StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormValores::StringGrid1Click() {
    // Every cell is checked, but only the first invalid one is reported. Its text goes into the
    // error message before the cell is emptied and made current. Later invalid cells wait for the
    // next click. With all cells valid, nothing happens.
    const std::optional<TCellPos> bad = FirstInvalidReading(Cells());
    if (!bad) return;
    const QString text = StringGrid1->Cells(bad->col, bad->row);
    prompts().ShowMessage(TMessageKind::Error, NotAValidNumberMessage(text));
    StringGrid1->SetCells(bad->col, bad->row, QString());
    StringGrid1->setCurrentCell(bad->row, bad->col);
}

void TFormValores::CloseCellEditor(bool commit) {
    StringGrid1->CloseCellEditor(commit);
}

void TFormValores::Button2Click() {
    // The editor is committed first, so text still being typed in a cell is included in Cells().
    CloseCellEditor(true);
    if (source_.MemoValues) {
        // The memo holds one line a line; the page turns its lines into CR LF.
        QString text = ReadingsTextFromCells(SelectedMode(), Cells());
        source_.MemoValues->setPlainText(
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    accept();
}

void TFormValores::Button1Click() {
    // Dropping the editor's text and rejecting leaves the memo untouched, so the next showing
    // rebuilds the grid from what was held before.
    CloseCellEditor(false);
    reject();
}
