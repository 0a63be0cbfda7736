// The quantity grid's and the symbol table's looks by the state of each quantity, the symbol
// table's editing (units and descriptions go into the records) and the unit editor InboxCombo
// with its list from "units.ini".
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "projectedits/symboltable.h"
#include "projectedits/units.h"
#include "texts/messagetable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

constexpr int kUnitColumn = 1;
constexpr int kDescriptionColumn = 2;

struct TRowLook {
    QColor background;
    QColor text;
};

TRowLook LookOf(TRowState state, bool selected) {
    const TRowColours colours = RowColours(state, selected);
    return {QColor::fromRgb(colours.background), QColor::fromRgb(colours.text)};
}

// Draws the cells of the quantity grid and the symbol table by the state of their quantity
// (DrawCell of both grids); fixed cells keep the grid's own look. The unit column of the symbol
// table is edited by the unit editor, never by the grid's own editor.
class TQuantityRowDelegate : public QStyledItemDelegate {
public:
    TQuantityRowDelegate(const TGraf& graf, TStringGrid& grid, bool symbolTable)
        : QStyledItemDelegate(&grid), graf_(graf), grid_(grid), symbolTable_(symbolTable) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column(), row = index.row();
        if (col < grid_.FixedCols() || row < grid_.FixedRows()) {
            QStyledItemDelegate::paint(painter, option, index);
        } else {
            const bool selected = option.state.testFlag(QStyle::State_Selected);
            const TRowLook look = LookOf(QuantityRowState(graf_.project, row), selected);
            painter->fillRect(option.rect, look.background);
            painter->setPen(look.text);
            painter->setFont(option.font);
            painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                              index.data().toString());
        }
        const QRect r = option.rect;
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (symbolTable_) painter->drawLine(r.topLeft(), r.bottomLeft());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (symbolTable_ && index.column() == kUnitColumn) return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    const TGraf& graf_;
    TStringGrid& grid_;
    bool symbolTable_;
};

} // namespace

void TGraf::CreateSymbolTable() {
    StringGrid3 = new TStringGrid(3, 2, Panel_step2);
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
    StringGrid3->setGeometry(24, 252, 730, 270);
    StringGrid3->SetDefaultRowHeight(21);
    const int widths[3] = {124, 86, 498};
    for (int c = 0; c < 3; ++c)
        StringGrid3->SetColWidth(c, widths[c]);
    StringGrid3->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    StringGrid3->setItemDelegate(new TQuantityRowDelegate(*this, *StringGrid3, true));
    StringGrid3->OnSelectCell = [this](int col, int row) {
        return StringGrid3SelectCell(StringGrid3, col, row);
    };
    StringGrid3->OnClick = [this] { StringGrid3Click(StringGrid3); };
    // Only the descriptions take a value from the grid itself (the unit editor has the units): a
    // block pasted into them fills them row by row, one line a cell (fields after a line's first
    // TAB have no cell); a plain line goes into the description being typed.
    StringGrid3->TakesValue = [](int col, int) { return col == kDescriptionColumn; };
    StringGrid3->EditorTakesPlainPaste = true;
    connect(StringGrid3, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        StringGrid3SetEditText(StringGrid3, item->column(), item->row());
    });

    HookEvents(StringGrid3->viewport(), [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease && UnitListOnRelease) {
            UnitListOnRelease = false;
            // After the grid has finished with the release.
            QTimer::singleShot(0, this, [this] { ShowUnitList(); });
        }
        return false;
    });

    {
        TStringGrid* grid = AsStringGrid2;
        grid->setItemDelegate(new TQuantityRowDelegate(*this, *grid, false));
        // A click on the symbol column selects its row, as a click on the row does.
        HookEvents(grid->viewport(), [grid](QEvent* event) {
            if (event->type() != QEvent::MouseButtonPress) return false;
            const QModelIndex at =
                grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (!at.isValid() || at.column() >= grid->FixedCols() || at.row() < grid->FixedRows())
                return false;
            grid->SetRow(at.row());
            return true;
        });
    }

    const auto hookEditor = [this](QObject* part) {
        HookEvents(part, [this](QEvent* event) {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
                return CMDialogKey(Qt::Key_Tab);
            // The focus going into the editor's own list is no exit: the list is for a choice.
            if (IsExit(event) && !InboxCombo->isHidden() && !InboxCombo->view()->isVisible())
                InboxComboExit(InboxCombo);
            return false;
        });
    };
    hookEditor(InboxCombo);
    if (InboxCombo->lineEdit()) hookEditor(InboxCombo->lineEdit());

    // The list offers the unit list file's names only: a typed unit is never added to it, nor
    // completed or matched to a name of it; it stays as typed.
    InboxCombo->setInsertPolicy(QComboBox::NoInsert);
    InboxCombo->setDuplicatesEnabled(true);
    InboxCombo->setCompleter(nullptr);
    // Keys typed while the list is dropped go into the text, not into a search of the list;
    // Return picks an item only once the arrows reached one (a list dropped under the mouse
    // has an item under it without the user choosing it); a click picks the item clicked.
    HookEvents(InboxCombo->view(), [this](QEvent* event) {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::ShortcutOverride) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The list takes Return already as a shortcut override.
        if (!press && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            UnitListNavigated = true;
            return false;
        case Qt::Key_Escape:
        case Qt::Key_F4:
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (UnitListNavigated) return false;
            if (press) InboxCombo->hidePopup();
            return true;
        default:
            break;
        }
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                             key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                             key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
        if (!typing && !editing) return false;
        InboxCombo->hidePopup();
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                        static_cast<ushort>(key->count()));
        QApplication::sendEvent(InboxCombo->lineEdit(), &again);
        return true;
    });
}

void TGraf::StringGrid3Click(QObject*) {
    if (!(project.ParameterList.empty() || project.ModelEditedFlag) || ModelText().isEmpty())
        return;
    if (prompts().Confirm(Msg(kSlotUpdateModel), true) == TAnswer::Yes)
        ButtonactualizClick(Buttonactualiz);
}

bool TGraf::StringGrid3SelectCell(QObject*, int col, int row) {
    if (col != kUnitColumn || row < 1) return true;
    const QModelIndex index = StringGrid3->model()->index(row, col);
    StringGrid3->scrollTo(index);
    const QRect cell = StringGrid3->visualRect(index);
    const QPoint at = StringGrid3->viewport()->mapTo(Panel_step2, cell.topLeft());
    const QString text = StringGrid3->Cells(col, row);
    {
        const QSignalBlocker blocker(InboxCombo);
        InboxCombo->setGeometry(at.x() + 1, at.y(), cell.width() + 1, InboxCombo->height());
        InboxCombo->setCurrentIndex(InboxCombo->findText(text, Qt::MatchExactly));
        InboxCombo->setEditText(text);
    }
    UnitEditorRow = row;
    InboxCombo->show();
    InboxCombo->raise();
    // A click's release would close a list dropped on its press, and the grid takes the focus
    // back on it: the list drops once the button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        UnitListOnRelease = true;
        return true;
    }
    ShowUnitList();
    return true;
}

void TGraf::ShowUnitList() {
    if (InboxCombo->isHidden()) return;
    InboxCombo->setFocus(Qt::OtherFocusReason);
    // As in a cell: what is typed replaces the unit shown.
    InboxCombo->lineEdit()->selectAll();
    UnitListNavigated = false;
    if (InboxCombo->count() > 0) InboxCombo->showPopup();
}

void TGraf::StringGrid3SetEditText(QObject*, int, int row) {
    if (row < 1) return;
    const QString unit = StringGrid3->Cells(kUnitColumn, row);
    StoreSymbolTexts(project, row - 1, unit, StringGrid3->Cells(2, row));
    if (static_cast<size_t>(row) <= project.ParameterList.size())
        AsStringGrid2->SetCells(kUnitColumn, row, unit);
}

void TGraf::InboxComboExit(QObject*) {
    InboxCombo->hide();
    const int row = UnitEditorRow;
    UnitEditorRow = 0;
    if (row < 1) return;
    // The record and the quantity grid get the unit at once, so a run uses it.
    const QString unit = StoreUnit(project, row - 1, InboxCombo->currentText());
    {
        const QSignalBlocker blocker(StringGrid3);
        StringGrid3->SetCells(kUnitColumn, row, unit);
    }
    if (static_cast<size_t>(row) <= project.ParameterList.size())
        AsStringGrid2->SetCells(kUnitColumn, row, unit);
    StringGrid3->viewport()->update();
}

bool TGraf::CMDialogKey(int key) {
    const QWidget* focus = QApplication::focusWidget();
    const bool inEditor = focus && (focus == InboxCombo || InboxCombo->isAncestorOf(focus));
    if (key != Qt::Key_Tab || !inEditor) return false;
    // Back to the table (which stores the unit as on leaving), which then takes the Tab itself.
    StringGrid3->setFocus(Qt::TabFocusReason);
    if (!InboxCombo->isHidden()) InboxComboExit(InboxCombo);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(StringGrid3, &tab);
    return true;
}
