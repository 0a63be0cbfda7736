#include "mainwindow/stringgrid_ui.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

namespace {
const QColor kFixedColor(0xE2, 0xE2, 0xE2);

// The line a cell editor types into: the editor itself, or the line of an editable list (which
// takes the keys itself and hands them on), so such an editor takes the grid's keys as a plain
// one does.
QLineEdit* TypingLine(QObject* editor) {
    if (auto* list = qobject_cast<QComboBox*>(editor)) return list->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

bool HoldsLineBreakOrTab(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\t');
}

// A cell holds one line: an edit that would put a line break or a TAB into it (a drop, a
// middle-button paste) is refused; the paste commands hand a block to the grid instead.
class TOneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return HoldsLineBreakOrTab(input) ? Invalid : Acceptable;
    }
};
} // namespace

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableWidget(rowCount, colCount, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    StyleAll();
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (userEditDepth == 0 || !OnUserEdit) return;
                for (int r = from.row(); r <= to.row(); ++r)
                    for (int c = from.column(); c <= to.column(); ++c)
                        OnUserEdit(c, r, userEditRestores);
            });
}

void TStringGrid::AsUserEdit(const std::function<void()>& writes, bool restored) {
    const bool outerRestores = userEditRestores;
    ++userEditDepth;
    userEditRestores = restored;
    writes();
    userEditRestores = outerRestores;
    --userEditDepth;
}

bool TStringGrid::Released(const QWidget* editor) const {
    // The focus an editor lost to another window makes its delegate commit and close it later,
    // by then perhaps after the grid closed it: a closed editor is hidden, waiting to be deleted.
    return editor && editor->isHidden() && editor != openEditor.data();
}

void TStringGrid::commitData(QWidget* editor) {
    if (Released(editor)) return;
    // What the cell editor holds is what the user typed.
    AsUserEdit([this, editor] { QTableWidget::commitData(editor); });
}

void TStringGrid::SetColCount(int count) {
    setColumnCount(std::max(count, 0));
    StyleAll();
    KeepCurrentSelectable();
}

void TStringGrid::SetRowCount(int count) {
    setRowCount(std::max(count, 0));
    StyleAll();
    KeepCurrentSelectable();
}

QModelIndex TStringGrid::FirstSelectable() const {
    for (int r = fixedRows; r < rowCount(); ++r)
        for (int c = fixedCols; c < columnCount(); ++c)
            if (MaySelect(c, r)) return model()->index(r, c);
    return QModelIndex();
}

void TStringGrid::KeepCurrentSelectable() {
    // Cutting the grid moves the current cell onto a neighbour the veto never saw; where the
    // editor stays open, that cell would take the next key.
    if (!editorAlwaysOpen) return;
    const QModelIndex at = currentIndex();
    if (!at.isValid() || MaySelect(at.column(), at.row())) return;
    const QModelIndex first = FirstSelectable();
    if (first.isValid())
        setCurrentCell(first.row(), first.column());
    else
        setCurrentIndex(QModelIndex());
}

void TStringGrid::SetFixedCols(int count) {
    fixedCols = std::max(count, 0);
    StyleAll();
}

void TStringGrid::SetFixedRows(int count) {
    fixedRows = std::max(count, 0);
    StyleAll();
}

void TStringGrid::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, width);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setMinimumSectionSize(std::min(height, 10));
    verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height);
}

QString TStringGrid::Cells(int col, int row) const {
    if (const QTableWidgetItem* cell = item(row, col)) return cell->text();
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount() || !ImpliedText)
        return QString();
    return ImpliedText(col, row);
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        if (ImpliedText && ImpliedText(col, row) == text) return;
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
        StyleCell(col, row);
    }
    cell->setText(text);
}

void TStringGrid::SetRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    const int col = std::max(currentColumn(), fixedCols);
    if (!MaySelect(col, row)) return;
    setCurrentCell(row, col);
    if (OnClick) OnClick();
}

void TStringGrid::SetCol(int col) {
    if (col < 0 || col >= columnCount()) return;
    const int row = std::max(currentRow(), fixedRows);
    if (!MaySelect(col, row)) return;
    setCurrentCell(row, col);
    if (OnClick) OnClick();
}

bool TStringGrid::MaySelect(int col, int row) const {
    if (col < fixedCols || row < fixedRows) return false;
    return !OnSelectCell || OnSelectCell(col, row);
}

void TStringGrid::StyleCell(int col, int row) {
    QTableWidgetItem* cell = item(row, col);
    if (!cell) return;
    const bool fixed = col < fixedCols || row < fixedRows;
    if (fixed) {
        cell->setBackground(kFixedColor);
        cell->setFlags(Qt::ItemIsEnabled);
    } else {
        const QColor colour = OnCellColor ? OnCellColor(col, row) : QColor();
        cell->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
}

void TStringGrid::StyleAll() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            if (!item(r, c)) {
                // A data cell of the implied text is drawn as an ordinary cell without one.
                if (ImpliedText && c >= fixedCols && r >= fixedRows) continue;
                setItem(r, c, new QTableWidgetItem);
            }
            StyleCell(c, r);
        }
}

void TStringGrid::CloseCellEditor(bool commit) {
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    if (commit) emit itemDelegate()->commitData(editor);
    emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QModelIndex TStringGrid::NextTabCell(bool forward) const {
    const QModelIndex at = currentIndex();
    const int cols = columnCount();
    const int cells = cols * rowCount();
    if (!at.isValid() || cells == 0) return at;
    const int start = at.row() * cols + at.column();
    for (int step = 1; step < cells; ++step) {
        const int i = ((forward ? start + step : start - step) % cells + cells) % cells;
        if (MaySelect(i % cols, i / cols)) return model()->index(i / cols, i % cols);
    }
    return at;
}

QModelIndex TStringGrid::NextDownCell() const {
    const QModelIndex at = currentIndex();
    if (!at.isValid()) return QModelIndex();
    for (int c = at.column(), r = at.row() + 1; c < columnCount(); ++c, r = fixedRows)
        for (; r < rowCount(); ++r)
            if (MaySelect(c, r)) return model()->index(r, c);
    return QModelIndex();
}

void TStringGrid::MoveByKey(const QModelIndex& to) {
    if (!to.isValid() || to == currentIndex()) return;
    setCurrentIndex(to);
    if (OnClick) OnClick();
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // In a grid that is typed into, Tab runs on row by row over the cells that cannot be
    // chosen (the row numbers, a greyed column), wrapping at the ends, so a row typed with Tab
    // goes on in the next one.
    if ((action == MoveNext || action == MovePrevious) && editTriggers() != NoEditTriggers)
        return NextTabCell(action == MoveNext);
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (next.isValid() && !MaySelect(next.column(), next.row())) return currentIndex();
    return next;
}

void TStringGrid::HoldKeys() {
    // Set first: closing the editor would open it again on the current cell.
    keysHeld = true;
    CloseCellEditor(true);
    clearSelection();
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    pressedOnCell = false;
    if (at.isValid() && !MaySelect(at.column(), at.row())) {
        // The click chose no cell, so no cell is left open for typing: keys typed now would
        // land in the former cell, which the user no longer looks at.
        if (editTriggers() != NoEditTriggers) HoldKeys();
        return;
    }
    keysHeld = false;
    pressedOnCell = at.isValid();
    lastPressCell = at;
    lastPressTime = event->timestamp();
    QTableWidget::mousePressEvent(event);
    // A click on the current cell opens its editor at once, not after the double-click time.
    if (pressedOnCell && at == currentIndex()) OpenEditorOnCurrent();
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (pressedOnCell && OnClick) OnClick();
    pressedOnCell = false;
}

namespace {
bool MovesBetweenCells(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

Qt::KeyboardModifiers Modifiers(const QKeyEvent& event) {
    return event.modifiers() & ~Qt::KeypadModifier;
}

bool IsPaste(const QKeyEvent& event) {
    return (event.key() == Qt::Key_V && (event.modifiers() & Qt::ControlModifier)) ||
           (event.key() == Qt::Key_Insert && Modifiers(event) == Qt::ShiftModifier);
}

bool IsCopy(const QKeyEvent& event) {
    return (event.key() == Qt::Key_C || event.key() == Qt::Key_Insert) &&
           Modifiers(event) == Qt::ControlModifier;
}

bool IsDelete(const QKeyEvent& event) {
    return event.key() == Qt::Key_Delete && Modifiers(event) == Qt::NoModifier;
}

bool IsReturn(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

bool TStringGrid::CellTakesValue(int col, int row) const {
    if (!MaySelect(col, row)) return false;
    return !TakesValue || TakesValue(col, row);
}

QTableWidgetSelectionRange TStringGrid::SelectedBlock() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return {Row(), Col(), Row(), Col()};
    int top = ranges[0].topRow(), left = ranges[0].leftColumn();
    int bottom = ranges[0].bottomRow(), right = ranges[0].rightColumn();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        left = std::min(left, range.leftColumn());
        bottom = std::max(bottom, range.bottomRow());
        right = std::max(right, range.rightColumn());
    }
    return {top, left, bottom, right};
}

void TStringGrid::CopySelection() {
    // What is being typed is copied as shown.
    if (openEditor) commitData(openEditor.data());
    const QTableWidgetSelectionRange block = SelectedBlock();
    if (block.topRow() < 0 || block.leftColumn() < 0) return;
    const auto takesValue = [this](int c, int r) { return CellTakesValue(c, r); };
    QApplication::clipboard()->setText(CopiedBlock(
        [this](int c, int r) { return Cells(c, r); }, block.leftColumn(), block.topRow(),
        block.rightColumn(), block.bottomRow(), PastePassesOver ? takesValue : TTakesValue()));
}

void TStringGrid::PasteClipboard() {
    // A block goes in from the selected block's top left corner, wherever the click that chose
    // the block ended; a block is pasted into a cell that takes a value, never from a row number
    // or a heading.
    const QTableWidgetSelectionRange block = SelectedBlock();
    int col = block.leftColumn(), row = block.topRow();
    if (!CellTakesValue(col, row)) {
        col = Col();
        row = Row();
    }
    if (!CellTakesValue(col, row)) return;
    const std::vector<TCellText> writes = PastedCells(
        PastedBlock(QApplication::clipboard()->text(), PasteFields), col, row, columnCount(),
        rowCount(), [this](int c, int r) { return CellTakesValue(c, r); }, PastePassesOver);
    if (writes.empty()) return;
    CloseCellEditor(false);
    AsUserEdit([this, &writes] {
        for (const TCellText& write : writes)
            SetCells(write.col, write.row, write.text);
    });
    CellsEdited();
}

void TStringGrid::DeleteSelection() {
    const QTableWidgetSelectionRange block = SelectedBlock();
    std::vector<QModelIndex> cells;
    for (int r = std::max(block.topRow(), 0); r <= block.bottomRow(); ++r)
        for (int c = std::max(block.leftColumn(), 0); c <= block.rightColumn(); ++c)
            if (CellTakesValue(c, r)) cells.push_back(model()->index(r, c));
    if (cells.empty()) return;
    CloseCellEditor(false);
    AsUserEdit([this, &cells] {
        for (const QModelIndex& cell : cells)
            SetCells(cell.column(), cell.row(), QString());
    });
    CellsEdited();
}

void TStringGrid::CellsEdited() {
    if (QLineEdit* line = TypingLine(openEditor.data())) {
        if (openCell.isValid()) {
            line->setText(Cells(openCell.column(), openCell.row()));
            openCellText = line->text();
        }
        line->selectAll();
        editingInside = false;
    }
}

bool TStringGrid::CommandKey(const QKeyEvent& key, QLineEdit* line) {
    if (editTriggers() == NoEditTriggers) return false;
    const QTableWidgetSelectionRange block = SelectedBlock();
    const bool oneCell = block.rowCount() <= 1 && block.columnCount() <= 1;
    // Within one cell, what the editor holds selected is the editor's own.
    const bool partOfText =
        line && oneCell && line->hasSelectedText() && line->selectedText() != line->text();
    if (IsCopy(key)) {
        if (partOfText) return false;
        CopySelection();
        return true;
    }
    if (IsPaste(key)) {
        const QString text = QApplication::clipboard()->text();
        if (line && EditorTakesPlainPaste && !HoldsLineBreakOrTab(text)) return false;
        PasteClipboard();
        return true;
    }
    if (IsDelete(key)) {
        // Inside a text being typed, Delete takes a character.
        if (line && oneCell && !line->text().isEmpty() &&
            !(line->hasSelectedText() && line->selectedText() == line->text()))
            return false;
        DeleteSelection();
        return true;
    }
    return false;
}

bool TStringGrid::EditorKey(QLineEdit& line, const QKeyEvent& key) {
    if (CommandKey(key, &line)) return true;
    if (IsPaste(key)) return false;
    if (IsReturn(key)) {
        // Leaving the cell commits it; the last cell keeps its text as typed.
        const QModelIndex below = NextDownCell();
        if (below.isValid())
            MoveByKey(below);
        else
            CloseCellEditor(true);
        return true;
    }
    if (key.key() == Qt::Key_F2 && Modifiers(key) == Qt::NoModifier) {
        editingInside = true;
        line.deselect();
        line.end(false);
        return true;
    }
    const bool left = key.key() == Qt::Key_Left;
    if ((!left && key.key() != Qt::Key_Right) || Modifiers(key) != Qt::NoModifier) return false;
    const bool wholeSelected = line.hasSelectedText() && line.selectedText() == line.text();
    const bool atEdge =
        !line.hasSelectedText() && line.cursorPosition() == (left ? 0 : line.text().size());
    if (!wholeSelected && !atEdge) return false;
    const QModelIndex next = moveCursor(left ? MoveLeft : MoveRight, Qt::NoModifier);
    if (!next.isValid() || next == currentIndex()) return false;
    MoveByKey(next);
    return true;
}

bool TStringGrid::EditorMouse(QLineEdit& line, QEvent& event) {
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton) return false;
    // The second press of a double click whose first opened this editor reaches the editor as
    // a press of its own.
    const bool secondOfDouble =
        lastPressCell == openCell &&
        mouse.timestamp() - lastPressTime <= ulong(QApplication::doubleClickInterval());
    lastPressCell = QPersistentModelIndex();
    if (event.type() == QEvent::MouseButtonDblClick || secondOfDouble) {
        // A double click edits inside the text, at the place clicked.
        editingInside = true;
        line.setFocus(Qt::MouseFocusReason);
        line.deselect();
        line.setCursorPosition(line.cursorPositionAt(mouse.position().toPoint()));
        return true;
    }
    if (editingInside) return false;
    // A single click on the cell chooses it alone, and what is typed next replaces its text.
    selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    line.setFocus(Qt::MouseFocusReason);
    line.selectAll();
    return true;
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* open = watched == openEditor.data() ? TypingLine(watched) : nullptr;
    if (!open) return QTableWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return EditorKey(*open, static_cast<const QKeyEvent&>(*event));
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return EditorMouse(*open, *event);
    if (event->type() == QEvent::ContextMenu) {
        // The menu's Paste pastes as the keys do.
        QPointer<QLineEdit> line = open;
        QMenu* menu = line->createStandardContextMenu();
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this, line] {
                const QString text = QApplication::clipboard()->text();
                if (line && EditorTakesPlainPaste && !HoldsLineBreakOrTab(text))
                    line->paste();
                else
                    PasteClipboard();
            });
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        delete menu;
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    const bool held = keysHeld;
    if (held) {
        // With no cell chosen only a move chooses one again; every other key goes nowhere.
        if (!MovesBetweenCells(*event)) {
            event->accept();
            return;
        }
        keysHeld = false;
    }
    if (CommandKey(*event, nullptr)) {
        event->accept();
        return;
    }
    if (IsReturn(*event) && state() != EditingState && editTriggers() != NoEditTriggers) {
        MoveByKey(NextDownCell());
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    if (currentIndex() != before) {
        if (OnClick) OnClick();
    } else if (held && before.isValid()) {
        // A move that found no cell to go to chooses the current one again, visibly.
        selectionModel()->select(before, QItemSelectionModel::ClearAndSelect);
        OpenEditorOnCurrent();
    }
}

void TStringGrid::SetEditorAlwaysOpen(bool on) {
    editorAlwaysOpen = on;
    if (on) OpenEditorOnCurrent();
}

bool TStringGrid::HasFocusInside() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TStringGrid::OpenEditorOnCurrent() {
    if (!editorAlwaysOpen || keysHeld || state() == EditingState || !HasFocusInside()) return;
    const QModelIndex at = currentIndex();
    if (at.isValid() && MaySelect(at.column(), at.row())) edit(at);
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    keysHeld = false;
    OpenEditorOnCurrent();
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    if (editorAlwaysOpen && !currentIndex().isValid()) {
        // No cell chosen yet: the first one that may be edited.
        const QModelIndex first = FirstSelectable();
        if (first.isValid()) {
            setCurrentCell(first.row(), first.column());
            return;
        }
    }
    OpenEditorOnCurrent();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    // Left for another control: coming back chooses the current cell again.
    if (!HasFocusInside()) keysHeld = false;
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (Released(editor)) return;
    // Escape: the cell gets back what it held, also where every key reached it at once.
    if (hint == QAbstractItemDelegate::RevertModelCache && editor == openEditor.data() &&
        openCell.isValid() && Cells(openCell.column(), openCell.row()) != openCellText)
        AsUserEdit([this] { SetCells(openCell.column(), openCell.row(), openCellText); }, true);
    if (editor == openEditor.data()) {
        openEditor = nullptr;
        editingInside = false;
    }
    const QModelIndex before = currentIndex();
    QTableWidget::closeEditor(editor, hint);
    // Tab in the editor moved on: as any key's move.
    if (currentIndex() != before && OnClick) OnClick();
    // Closed while the grid keeps the focus: open it again.
    OpenEditorOnCurrent();
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A cell the veto refuses is never edited there, however it became the current one.
    if (editorAlwaysOpen && index.isValid() && !MaySelect(index.column(), index.row()))
        return false;
    const QString held = Cells(index.column(), index.row());
    // The key that opens the editor is typed into it once the editor is set up, so that it
    // replaces the cell's text and the next key adds to it.
    const bool byKey = trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress;
    if (!QTableWidget::edit(index, trigger, byKey ? nullptr : event)) return false;
    QWidget* editor = indexWidget(index);
    QLineEdit* line = TypingLine(editor);
    if (!line) return true;
    if (editor != openEditor.data()) {
        openEditor = editor;
        openCell = index;
        openCellText = held;
        editingInside = false;
        editor->installEventFilter(this);
        if (!line->validator()) line->setValidator(new TOneLineValidator(line));
        if (editorAlwaysOpen)
            connect(line, &QLineEdit::textEdited, editor, [this, editor] { commitData(editor); });
    }
    if (trigger == DoubleClicked || trigger == EditKeyPressed) {
        // Inside the text: a double click's place comes from the editor's own click.
        editingInside = true;
        line->deselect();
        line->end(false);
    } else if (!editingInside) {
        line->selectAll();
    }
    if (byKey) QApplication::sendEvent(line, event);
    return true;
}

void TStringGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->item(index.row(), index.column())) return;
    option->text = grid_->Cells(index.column(), index.row());
    if (!option->text.isEmpty()) option->features |= QStyleOptionViewItem::HasDisplay;
}

void TStringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && !grid_->item(index.row(), index.column()))
        line->setText(grid_->Cells(index.column(), index.row()));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}
