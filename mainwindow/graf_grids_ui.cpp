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

// The unit editor: an editable list of the unit list file's names. A typed unit is never added
// to the list, nor completed or matched to a name of it; it stays as typed.
class TUnitEditor : public QComboBox {
public:
    TUnitEditor(QWidget* parent, const QStringList& names) : QComboBox(parent) {
        setObjectName(QStringLiteral("InboxCombo"));
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setDuplicatesEnabled(true);
        setCompleter(nullptr);
        addItems(names);
    }
    void showPopup() override {
        navigated = false;
        // Dropping the list clears the text's selection: what is typed must still replace it.
        const int start = lineEdit()->selectionStart();
        const int length = lineEdit()->selectionLength();
        QComboBox::showPopup();
        if (start >= 0) lineEdit()->setSelection(start, length);
    }
    // An item of the dropped list was reached by the arrows: Return picks it.
    bool navigated = false;
};

// Draws the cells of the quantity grid and the symbol table by the state of their quantity
// (DrawCell of both grids); fixed cells keep the grid's own look. The unit column of the symbol
// table is edited by the unit editor, which the grid opens as any cell's editor, so it takes
// Return, Escape and Tab as the description beside it does.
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
        if (!IsUnitCell(index)) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* editor = new TUnitEditor(parent, graf_.UnitNames);
        HookUnitEditor(editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* unit = IsUnitCell(index) ? qobject_cast<QComboBox*>(editor) : nullptr;
        if (!unit) return QStyledItemDelegate::setEditorData(editor, index);
        const QString text = index.data().toString();
        const QSignalBlocker blocker(unit);
        unit->setCurrentIndex(unit->findText(text, Qt::MatchExactly));
        unit->setEditText(text);
        // As in a plain cell editor: what is typed replaces the unit shown.
        unit->lineEdit()->selectAll();
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* unit = IsUnitCell(index) ? qobject_cast<QComboBox*>(editor) : nullptr;
        if (!unit) return QStyledItemDelegate::setModelData(editor, model, index);
        // The cell takes the unit as a user's edit, which stores it in the record.
        grid_.SetCells(index.column(), index.row(), unit->currentText());
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        if (!IsUnitCell(index))
            return QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        // Over the cell, one pixel wider on the right, at the list's own height.
        const QRect cell = option.rect;
        editor->setGeometry(cell.left() + 1, cell.top(), cell.width() + 1,
                            std::max(editor->sizeHint().height(), cell.height()));
    }

private:
    bool IsUnitCell(const QModelIndex& index) const {
        return symbolTable_ && index.column() == kUnitColumn && index.row() >= grid_.FixedRows();
    }

    // The editor takes Return, Escape, Tab and Shift+Tab as the grid's plain editor does; Up and
    // Down move between rows as there, rather than pick a name of the list. Keys typed while the
    // list is dropped go into the text, not into a search of the list; Return picks a name only
    // once the arrows reached one (a list dropped under the mouse has an item under it without
    // the user choosing it), else it is the editor's Return; a click picks the item clicked.
    void HookUnitEditor(TUnitEditor* editor) const {
        HookEvents(editor, [grid = &grid_](QEvent* event) {
            if (event->type() != QEvent::KeyPress) return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: {
                QKeyEvent move(key->type(), key->key(), key->modifiers());
                QApplication::sendEvent(grid, &move);
                return true;
            }
            default:
                return false;
            }
        });
        HookEvents(editor->view(), [editor](QEvent* event) {
            const bool press = event->type() == QEvent::KeyPress;
            if (!press && event->type() != QEvent::ShortcutOverride) return false;
            auto* key = static_cast<QKeyEvent*>(event);
            const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The list takes Return already as a shortcut override.
            if (!press && !isReturn) return false;
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                editor->navigated = true;
                return false;
            case Qt::Key_Escape:
            case Qt::Key_F4:
                return false;
            default:
                break;
            }
            if (isReturn && editor->navigated) return false;
            const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
            const bool editing = isReturn || key->key() == Qt::Key_Tab ||
                                 key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Backspace ||
                                 key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left ||
                                 key->key() == Qt::Key_Right || key->key() == Qt::Key_Home ||
                                 key->key() == Qt::Key_End;
            if (!typing && !editing) return false;
            if (!press) return true;
            editor->hidePopup();
            QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(),
                            key->isAutoRepeat(), static_cast<ushort>(key->count()));
            QApplication::sendEvent(editor, &again);
            return true;
        });
    }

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
    // The units and the descriptions take values: a block pasted fills them row by row, one line
    // a row (a unit, then its description); a plain line goes into the cell being typed.
    StringGrid3->TakesValue = [](int col, int) {
        return col == kUnitColumn || col == kDescriptionColumn;
    };
    StringGrid3->EditorTakesPlainPaste = true;
    // What the user types, pastes or deletes reaches the record at once; the grid's fills come
    // from it. A unit is kept in its own spelling (m2 as m²), as its editor stores it.
    StringGrid3->OnUserEdit = [this](int col, int row, bool) {
        if (col == kUnitColumn) {
            const QString unit = NormalizeUnit(StringGrid3->Cells(col, row));
            if (unit != StringGrid3->Cells(col, row)) StringGrid3->SetCells(col, row, unit);
        }
        StringGrid3SetEditText(StringGrid3, col, row);
    };

    // Choosing a unit cell, by a click or a key, drops the unit list.
    connect(StringGrid3, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (col == kUnitColumn && row >= StringGrid3->FixedRows())
            QTimer::singleShot(0, this, [this] { ShowUnitList(); });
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
}

void TGraf::StringGrid3Click(QObject*) {
    if (!(project.ParameterList.empty() || project.ModelEditedFlag) || ModelText().isEmpty())
        return;
    if (prompts().Confirm(Msg(kSlotUpdateModel), true) == TAnswer::Yes)
        ButtonactualizClick(Buttonactualiz);
}

bool TGraf::StringGrid3SelectCell(QObject*, int, int) {
    // Every cell below the headings may be chosen; a unit cell opens the unit editor as the
    // grid's editor of that cell.
    return true;
}

QComboBox* TGraf::UnitEditor() const {
    return qobject_cast<QComboBox*>(StringGrid3->indexWidget(StringGrid3->currentIndex()));
}

void TGraf::ShowUnitList() {
    // A click's release would close a list dropped on its press: the list drops once the
    // button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        UnitListOnRelease = true;
        return;
    }
    QComboBox* editor = UnitEditor();
    if (editor && editor->count() > 0 && editor->isVisible() && editor->hasFocus())
        editor->showPopup();
}

void TGraf::StringGrid3SetEditText(QObject*, int, int row) {
    if (row < 1) return;
    const QString unit = StringGrid3->Cells(kUnitColumn, row);
    StoreSymbolTexts(project, row - 1, unit, StringGrid3->Cells(2, row));
    if (static_cast<size_t>(row) <= project.ParameterList.size())
        AsStringGrid2->SetCells(kUnitColumn, row, unit);
}

