#pragma once
// A plain multi-line text box without wrapping that stays responsive with lines of a million
// characters. A general text layout shapes a whole paragraph again at every change; this box
// measures a line by the cached advances of its characters and shapes and draws only the
// characters in view, so a key costs a pass over the line's characters and no more.
//
// Pasted or dropped text can be refused before it goes in: the check sees the whole text the box
// would then hold, a refused insertion leaves the box as it was, and the refusal is told by a
// signal (after a drop, once the drop is over). Line ends are kept as "\n"
// whatever the text brought; Tab moves the focus, as in every box of the window.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QHash>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QMenu;
class QMimeData;

class TMemo : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Why the box refuses an insertion that would make it hold `text`; empty when it takes it.
    using TInsertCheck = std::function<QString(const QString& text)>;

    explicit TMemo(QWidget* parent = nullptr);

    QString toPlainText() const { return text_; }
    // The new text, the caret at its start, nothing to undo.
    void setPlainText(const QString& text);
    void clear() { setPlainText(QString()); }
    // Replaces the selection and leaves the caret after the text, as typing does; unchecked.
    void insertPlainText(const QString& text);
    // The whole text replaced as one edit that can be taken back; the caret stays where the text
    // around it stays.
    void ReplaceText(const QString& text);
    void SetInsertCheck(TInsertCheck check) { check_ = std::move(check); }

    qsizetype TextLength() const { return text_.size(); }
    qsizetype LineCount() const { return qsizetype(starts_.size()); }
    // The width in pixels of the widest line.
    qreal WidestLine() const;

    qsizetype CursorPosition() const { return cursor_; }
    bool HasSelection() const { return cursor_ != anchor_; }
    QString SelectedText() const;
    // The caret at `position`; with an `anchor`, the text between them selected.
    void SetCursorPosition(qsizetype position) { SetSelection(position, position); }
    void SetSelection(qsizetype anchor, qsizetype position);

public slots:
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();
    void selectAll();

signals:
    void textChanged();
    void InsertRefused(const QString& refusal);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    enum class TEditKind { Other, Typing, Deleting };
    struct TEdit {
        qsizetype at = 0;
        QString removed, inserted;
        qsizetype cursorBefore = 0, anchorBefore = 0;
        TEditKind kind = TEditKind::Other;
    };

    // Every change of the text passes here: [from, to) becomes `text`.
    void Replace(qsizetype from, qsizetype to, const QString& text, TEditKind kind,
                 bool record = true);
    void ReplaceSelection(const QString& text, TEditKind kind = TEditKind::Other);
    // Outside text (a paste or a drop) in place of [from, to), if the check takes it.
    // A refusal after a drop is told once the drop is over: a message box shown inside it would
    // hold the drag's source waiting.
    bool InsertChecked(const QMimeData* source, qsizetype from, qsizetype to,
                       bool tellLater = false);
    void DeleteSelectionOr(qsizetype from, qsizetype to);
    void Undo(std::vector<TEdit>& from, std::vector<TEdit>& to, bool forward);

    qsizetype LineOf(qsizetype position) const;
    qsizetype LineStart(qsizetype line) const { return starts_[size_t(line)]; }
    qsizetype LineEnd(qsizetype line) const;
    // The end of the character cluster starting at `position` (a code point and its marks).
    qsizetype ClusterEnd(qsizetype position, qsizetype lineEnd) const;
    qsizetype NextPosition(qsizetype position) const;
    qsizetype PreviousPosition(qsizetype position) const;
    // Before the code point that ends before `position`: Backspace takes an accent off alone.
    qsizetype PreviousCodePoint(qsizetype position) const;
    struct TWordWindow {
        qsizetype from, to;
    };
    TWordWindow WordWindow(qsizetype position) const;
    // The next (or the previous) start of a word or an operator, spaces passed over; with
    // `ends`, the next end of one.
    qsizetype WordBoundary(qsizetype position, bool forward, bool ends = false) const;
    // The word, the spaces or the operator at `position`.
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position) const;

    // The next cluster's end from `at`, and its width at `x` from the line's start.
    qsizetype Step(qsizetype at, qsizetype end, qreal x, qreal* width) const;
    qreal Advance(qsizetype from, qsizetype to, qreal x) const;
    // Past the clusters that end at or before `limit`, adding their widths to `x`.
    qsizetype SkipTo(qsizetype at, qsizetype end, qreal& x, qreal limit) const;
    // The x of `position` from its line's start.
    qreal XOf(qsizetype position) const;
    qreal LineWidth(qsizetype line) const;
    // The caret position nearest to `x` on `line`.
    qsizetype PositionAtX(qsizetype line, qreal x) const;
    qsizetype PositionAt(QPoint viewportPoint) const;
    // Where the caret of `position` is drawn, in the viewport.
    QRectF CaretRect(qsizetype position) const;
    // The width of the text an input method is composing, 0 when none.
    qreal PreeditWidth() const;
    int VisibleLines() const;
    // The advances and the line spacing of the box's font, every measure taken with the old one
    // forgotten.
    void MeasureFont();

    void MoveCursor(qsizetype position, bool keepAnchor, bool keepColumn = false);
    void UpdateScrollBars();
    void EnsureCursorVisible();
    void RestartBlink();
    void CopyToSelectionClipboard() const;

    // A mouse selection grows by characters, by words after a double click, by lines after a
    // third click, from the unit first pressed on.
    enum class TUnit { Characters, Words, Lines };
    std::pair<qsizetype, qsizetype> UnitAt(qsizetype position) const;
    void SelectFrom(TUnit unit, qsizetype position);
    void SelectTo(qsizetype position);
    void AutoScroll();
    QMenu* CreateContextMenu();

    QString text_;
    std::vector<qsizetype> starts_{0};
    mutable std::vector<qreal> widths_{-1.0}; // a line's width, -1 while not measured
    mutable qreal widest_ = -1;               // -1 while not known
    qsizetype cursor_ = 0, anchor_ = 0;
    qreal columnX_ = -1; // the x kept by Up and Down
    std::vector<TEdit> undo_, redo_;
    bool sealed_ = false; // the last step was taken back or redone: it takes no more typing
    TInsertCheck check_;

    // The advance of each ASCII character, and of other clusters met, in the box's font.
    mutable std::array<qreal, 128> ascii_{};
    mutable QHash<QString, qreal> others_;
    qreal lineHeight_ = 1, ascent_ = 0;
    // The last x found, so that the caret and its line's paint do not sum the line twice.
    mutable qsizetype xFrom_ = -1, xAt_ = -1;
    mutable qreal xValue_ = 0;

    QBasicTimer blink_;
    bool caretShown_ = false;
    bool selecting_ = false;
    TUnit unit_ = TUnit::Characters;
    qsizetype unitFrom_ = 0, unitTo_ = 0;
    QBasicTimer autoScroll_, tripleClick_;
    QPoint dragPoint_, tripleClickPoint_;
    QString preedit_;
    qsizetype dropAt_ = -1; // where a dragged text would go in, -1 when none
};
