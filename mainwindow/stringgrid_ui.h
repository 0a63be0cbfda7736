#pragma once
// The string grid every window uses: Cells[col][row] addressing in which the fixed row and
// column are ordinary cells (headings are written into them), writes outside the grid are
// ignored, a selection can be vetoed, and selecting a row from code runs the click handler
// once, as a selection by hand does.

#include "projectedits/gridpaste.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

class QLineEdit;

class TStringGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols; }
    int FixedRows() const { return fixedRows; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    void SetColWidth(int col, int width) { setColumnWidth(col, width); }

    // The cell's text; the empty text outside the grid.
    QString Cells(int col, int row) const;
    // Ignored outside the grid.
    void SetCells(int col, int row, const QString& text);

    // The text a data cell reads as while it holds no item of its own (unset: the empty text),
    // shown through a TStringGridDelegate. A grid given one creates an item only for a data
    // cell written with another text, so a square grid of many rows costs a pointer a cell,
    // not an item. Set it before the grid grows: a cell it adds reads as this text until written.
    std::function<QString(int col, int row)> ImpliedText;

    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }
    // Selects the cell (when the veto allows it) and runs OnClick once.
    void SetRow(int row);
    void SetCol(int col);

    // The cell editor stays open on the current cell while the grid has the focus, and what is
    // typed reaches the cell at once: the first key after a click or a move goes into the cell,
    // and a reader of the cells never misses a pending edit.
    void SetEditorAlwaysOpen(bool on);

    // Asked before a cell becomes the current one; false refuses it.
    std::function<bool(int col, int row)> OnSelectCell;
    // Runs after the current cell changed by a click, a key or code.
    std::function<void()> OnClick;
    // The background of a data cell; an invalid colour leaves the grid's own. Call Restyle()
    // when what it answers changes.
    std::function<QColor(int col, int row)> OnCellColor;
    void Restyle() { StyleAll(); }
    // Closes an open cell editor, its text written into the cell when `commit`.
    void CloseCellEditor(bool commit);
    // A click on a cell that cannot be chosen left no cell open for typing: keys other than
    // moves go nowhere until a cell is chosen again.
    bool KeysHeld() const { return keysHeld; }

    // Keys as in a spreadsheet, in the grid and in its cell editor, for every grid one types
    // into: Return commits the cell and moves to the next cell below that takes a value (at a
    // column's foot, on to the top of the next column); Left and Right at the edge of the typed
    // text (or over a cell's whole text, nothing typed yet) move to the neighbouring cell;
    // Escape gives the cell back the text it held when its editor opened. A single click then
    // typing replaces the cell's text; a double click or F2 edits inside it. Ctrl+C and
    // Ctrl+Insert copy the selected block (the current cell) as TAB-separated lines; Delete
    // empties every cell of it that takes a value; Ctrl+V and Shift+Insert paste a block from
    // the selected block's top left cell, one field a cell, so an editor never takes a line break or a TAB. A
    // clipboard holding no text changes nothing.

    // Which data cells take a value from a key, a paste or Delete; unset: every cell that may
    // be chosen.
    std::function<bool(int col, int row)> TakesValue;
    // How a pasted line splits into fields.
    TPasteFields PasteFields = TPasteFields::Tabs;
    // A pasted line's fields go to the cells of its row that take values, in order, passing
    // over a column that takes none, rather than each to the cell under it (dropped there).
    bool PastePassesOver = false;
    // A paste of one line without a TAB goes into the open cell editor at its cursor, as typing
    // does, rather than into the cells.
    bool EditorTakesPlainPaste = false;

    // Runs for each cell a user's edit changed: typing that reached the cell, a paste, Delete,
    // or Escape giving the cell back the text it held (`restored`). Never for SetCells or any
    // other write of the program, so filling a grid runs no handler of what a user does.
    std::function<void(int col, int row, bool restored)> OnUserEdit;
    // Runs `writes` as a user's edit: the cells they change reach OnUserEdit.
    void AsUserEdit(const std::function<void()>& writes, bool restored = false);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    using QTableWidget::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void commitData(QWidget* editor) override;

private:
    bool HasFocusInside() const;
    // Whether `editor` is one the grid has already closed.
    bool Released(const QWidget* editor) const;
    void OpenEditorOnCurrent();
    bool MaySelect(int col, int row) const;
    // The cell Tab (or Shift+Tab) goes to: the next one that may be chosen, row by row.
    QModelIndex NextTabCell(bool forward) const;
    // The cell Return goes to; invalid past the last one.
    QModelIndex NextDownCell() const;
    // A key chose `to`: it becomes the current cell and OnClick runs.
    void MoveByKey(const QModelIndex& to);
    bool EditorKey(QLineEdit& line, const QKeyEvent& key);
    bool EditorMouse(QLineEdit& line, QEvent& event);
    // The copy, paste and Delete keys of an editable grid; false for another key, or one left
    // to the open editor `line`.
    bool CommandKey(const QKeyEvent& key, QLineEdit* line);
    void CopySelection();
    void PasteClipboard();
    void DeleteSelection();
    bool CellTakesValue(int col, int row) const;
    // The cells the selection spans: its bounding block, the current cell when none.
    QTableWidgetSelectionRange SelectedBlock() const;
    // Cells written by the user's paste or Delete: an open editor shows them, ready to be typed
    // over, and Escape keeps them.
    void CellsEdited();
    void HoldKeys();
    QModelIndex FirstSelectable() const;
    void KeepCurrentSelectable();
    void StyleCell(int col, int row);
    void StyleAll();

    int fixedCols = 1;
    int fixedRows = 1;
    bool pressedOnCell = false;
    bool editorAlwaysOpen = false;
    bool keysHeld = false;
    // The open line editor and the text its cell held when it opened. Held as a widget: events
    // reach the filter while the editor is being destroyed.
    QPointer<QWidget> openEditor;
    QPersistentModelIndex openCell;
    QString openCellText;
    // Inside a user's edit (AsUserEdit): changed cells are reported to OnUserEdit.
    int userEditDepth = 0;
    bool userEditRestores = false;
    // The open editor was entered by a double click or F2: clicks and keys edit inside its text.
    bool editingInside = false;
    // The grid's last press on a cell, to know a double click begun there.
    QPersistentModelIndex lastPressCell;
    ulong lastPressTime = 0;
};

// Shows a cell without an item of the grid's implied text, and opens its editor on that text.
class TStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TStringGrid* grid_;
};
