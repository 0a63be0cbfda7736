/*
 * A plain-text editor widget that keeps its whole text in one string and draws only the lines and
 * characters in view. A list of line starts and a cache of line widths are kept in step with the
 * text by Replace, through which every edit, undo and redo passes. Widths come from a per-font
 * table for ASCII and a cache for other clusters, so long lines are measured cheaply. Keys, mouse,
 * drag and drop and input-method events all end in MoveCursor, SetSelection or Replace. Pasted,
 * dropped and middle-clicked text goes through InsertChecked, where a check can refuse it and a
 * signal reports why.
 */
#include "controls/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

constexpr int kMargin = 4; // around the text, as a text document's margin
constexpr int kCaretWidth = 1;
constexpr qreal kTabStop = 80;          // pixels between tab stops
constexpr qsizetype kWordWindow = 1024; // word boundaries are looked for this far around a point
constexpr qsizetype kImeWindow = 1000;  // the text around the caret an input method sees
constexpr int kAutoScrollInterval = 50; // ms between the steps of a drag past an edge

// Line ends of every kind become "\n"; a no-break space is a space in a model.
QString Normalized(QString text) {
    // Pairs are replaced first, so "\r\n" becomes one "\n", not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text) {
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

// Empty text, or text holding any control character (a tab among them) or DEL, is not typing.
bool IsTyped(const QString& text) {
    if (text.isEmpty()) return false;
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// A valid surrogate pair gives one code point and a size of 2; a lone surrogate is returned as it
// is, with a size of 1.
char32_t CodePointAt(const QString& text, qsizetype at, qsizetype* size) {
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        *size = 2;
        return QChar::surrogateToUcs4(c, text[at + 1]);
    }
    *size = 1;
    return c.unicode();
}

// The caret moves a key can ask for; kMoveKeys maps the platform's keys onto them.
enum class TMove {
    Next,
    Previous,
    NextWord,
    PreviousWord,
    Down,
    Up,
    PageDown,
    PageUp,
    LineStart,
    LineEnd,
    DocumentStart,
    DocumentEnd
};

// One move with its plain key and its Shift key; the Shift key extends the selection instead of
// collapsing it.
struct TMoveKey {
    QKeySequence::StandardKey move, select;
    TMove where;
};

// Starts and ends of blocks map to the same moves as those of lines, since each line here ends at
// a "\n" and never wraps.
constexpr TMoveKey kMoveKeys[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, TMove::Next},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, TMove::Previous},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, TMove::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, TMove::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, TMove::Down},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, TMove::Up},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, TMove::PageDown},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, TMove::PageUp},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, TMove::LineStart},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, TMove::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, TMove::LineEnd},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, TMove::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
     TMove::DocumentStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, TMove::DocumentEnd},
};

// The editing keys the box takes before any shortcut of the window.
constexpr QKeySequence::StandardKey kEditKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Delete,
    QKeySequence::Backspace,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
};

// Answers whether a key belongs to the box, so that event() can claim it before the window's
// shortcuts see it.
bool IsEditKey(QKeyEvent* event) {
    for (const TMoveKey& key : kMoveKeys)
        if (event->matches(key.move) || event->matches(key.select)) return true;
    for (QKeySequence::StandardKey key : kEditKeys)
        if (event->matches(key)) return true;
    // Typed text, unless a modifier makes it a shortcut of the window.
    return !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) &&
           IsTyped(event->text());
}

} // namespace

// Strong focus lets both Tab and a click give focus; the input-method attribute is needed for
// inputMethodEvent and inputMethodQuery to be called.
TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true); // drops reach the box through its viewport
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Fills the width table and line height before anything is measured or painted.
    MeasureFont();
}

// ---- The text ----

void TMemo::setPlainText(const QString& text) {
    // Text still being composed belongs to the old text and is dropped.
    preedit_.clear();
    Replace(0, text_.size(), Normalized(text), TEditKind::Other, false);
    // The replacement is not recorded, so both histories are emptied: no older step could be
    // undone against the new text.
    undo_.clear();
    redo_.clear();
    MoveCursor(0, false);
}

// Recorded as an edit that can be undone, unlike setPlainText.
void TMemo::insertPlainText(const QString& text) {
    ReplaceSelection(Normalized(text));
}

// Example: "abcd" to "abXd" gives head 2 and tail 1, so only [2,3) is replaced with "X" and a
// caret at 4 stays at 4.
void TMemo::ReplaceText(const QString& text) {
    const QString next = Normalized(text);
    // Only what differs is replaced, so the caret stays where the text around it stays.
    const qsizetype common = std::min(text_.size(), next.size());
    // The tail stops at common - head, so the prefix and the suffix never overlap in the shorter
    // text.
    qsizetype head = 0, tail = 0;
    while (head < common && text_[head] == next[head])
        ++head;
    while (tail < common - head && text_[text_.size() - 1 - tail] == next[next.size() - 1 - tail])
        ++tail;
    const qsizetype oldEnd = text_.size() - tail, newEnd = next.size() - tail;
    // The same text: nothing changes, no edit is recorded and textChanged is not emitted.
    if (head == oldEnd && head == newEnd) return;
    // Maps an old position to the new text: before the change it stays, after it shifts by the
    // change in length, and inside it goes to the end of the new part.
    const auto moved = [&](qsizetype position) {
        return position <= head     ? position
               : position >= oldEnd ? position - oldEnd + newEnd
                                    : newEnd;
    };
    // Mapped before Replace, which moves the caret to the end of what it inserts.
    const qsizetype cursor = moved(cursor_), anchor = moved(anchor_);
    // Recorded as an edit of its own, so undo restores the old text and selection.
    Replace(head, oldEnd, next.mid(head, newEnd - head), TEditKind::Other);
    SetSelection(anchor, cursor);
}

// The selection runs either way from the anchor; the smaller end is its start.
QString TMemo::SelectedText() const {
    return text_.mid(std::min(cursor_, anchor_), std::abs(cursor_ - anchor_));
}

// Both ends are clamped to the text, so callers may pass positions past its end.
void TMemo::SetSelection(qsizetype anchor, qsizetype position) {
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    MoveCursor(std::clamp<qsizetype>(position, 0, text_.size()), true);
}

// With no selection, from equals to and the text goes in at the caret.
void TMemo::ReplaceSelection(const QString& text, TEditKind kind) {
    Replace(std::min(cursor_, anchor_), std::max(cursor_, anchor_), text, kind);
}

// Every change of the text comes through here. With record off, as undo, redo and setPlainText
// call it, the histories are not touched. The line starts, the width caches, the caret and the
// scroll bars are brought up to date afterwards.
void TMemo::Replace(qsizetype from, qsizetype to, const QString& text, TEditKind kind,
                    bool record) {
    if (record) {
        // The caret and anchor before the change are kept so that undoing it restores the
        // selection.
        TEdit edit{from, text_.mid(from, to - from), text, cursor_, anchor_, kind};
        // After an undo or a redo the last step is closed: new typing is a step of its own.
        TEdit* last = undo_.empty() || sealed_ ? nullptr : &undo_.back();
        sealed_ = false;
        // Typing runs, and Backspace or Delete runs, are taken back as one.
        if (last && kind == TEditKind::Typing && last->kind == kind && from == to &&
            last->at + last->inserted.size() == from) {
            // Example: typing "a" at 3 records at 3; typing "b" at 4 meets 3 + 1 == 4, so the step
            // becomes "ab".
            last->inserted += text;
        } else if (last && kind == TEditKind::Deleting && last->kind == kind && text.isEmpty() &&
                   (to == last->at || from == last->at)) {
            // Backspace deletes just before the step; Delete deletes at its position.
            if (to == last->at) {
                // Example: Backspace at 5 records "e" at 4; Backspace at 4 ends at 4 == at, so the
                // step becomes "de" at 3.
                last->removed.prepend(edit.removed);
                last->at = from;
            } else {
                // A forward Delete removes the character that moved up to the step's position, so
                // it goes after what was already removed.
                last->removed += edit.removed;
            }
        } else {
            // Edits of other kinds, and runs broken by a jump of the caret, start a new step.
            undo_.push_back(std::move(edit));
        }
        // Any new recorded edit makes the undone steps unreachable.
        redo_.clear();
    }

    // Taken before the text changes, since the lines from first to last are the ones the change
    // removes or joins.
    const qsizetype first = LineOf(from), last = LineOf(to);
    // The widest line is known again only if none of the changed lines could have been it; an
    // unmeasured line (width < 0) might have been.
    const qreal widest = widest_;
    bool widestGone = false;
    for (qsizetype line = first; line <= last; ++line)
        widestGone = widestGone || widths_[size_t(line)] < 0 || widths_[size_t(line)] >= widest;
    // The change is made only after the old lines have been found and checked.
    text_.replace(from, to - from, text);

    // Absolute starts of the lines that follow each "\n" in the new text.
    std::vector<qsizetype> added;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n') added.push_back(from + i + 1);
    // Start entries first+1 up to last belong to lines that are joined into first; they are
    // replaced by those of the new lines.
    const auto firstAfter = std::ptrdiff_t(first + 1), lastAfter = std::ptrdiff_t(last + 1);
    // The line starts stay sorted and begin with 0, which LineOf's binary search needs.
    starts_.erase(starts_.begin() + firstAfter, starts_.begin() + lastAfter);
    widths_.erase(widths_.begin() + firstAfter, widths_.begin() + lastAfter);
    starts_.insert(starts_.begin() + firstAfter, added.begin(), added.end());
    widths_.insert(widths_.begin() + firstAfter, added.size(), -1.0);
    // Lines after the change keep their widths but move by the change in length.
    const qsizetype delta = text.size() - (to - from);
    // Shifts only the starts after the inserted ones, which already hold positions in the new
    // text.
    for (size_t line = size_t(first) + 1 + added.size(); line < starts_.size(); ++line)
        starts_[line] += delta;
    // The first line's own text changed, so its width is measured again when next asked for.
    widths_[size_t(first)] = -1;
    // The x found before the change holds while the change is after it on its line.
    if (xFrom_ != LineStart(first) || from < xAt_) xFrom_ = -1;
    // The widest line is known again from the lines changed, unless one of them was it.
    if (widestGone) {
        // Unknown until WidestLine runs over all lines again.
        widest_ = -1;
    } else {
        // Measures the first line and each added line; the cache can then only grow.
        for (qsizetype line = first; line <= first + qsizetype(added.size()); ++line)
            widest_ = std::max(widest_, LineWidth(line));
    }

    // The caret follows the inserted text, and any selection collapses there.
    cursor_ = anchor_ = from + text.size();
    columnX_ = -1;
    UpdateScrollBars();
    EnsureCursorVisible();
    RestartBlink();
    viewport()->update();
    emit textChanged();
}

// A selection takes precedence over the given range; an empty range deletes nothing and records no
// step.
void TMemo::DeleteSelectionOr(qsizetype from, qsizetype to) {
    if (HasSelection())
        ReplaceSelection(QString());
    else if (from < to)
        Replace(from, to, QString(), TEditKind::Deleting);
}

// A check returns an empty string to accept the text that would result, or its reason for
// refusing. With tellLater, the refusal is reported from the event loop instead of from within the
// caller. Returns whether the text went in.
bool TMemo::InsertChecked(const QMimeData* source, qsizetype from, qsizetype to, bool tellLater) {
    if (!source || !source->hasText()) return false;
    const QString inserted = Normalized(source->text());
    // The check sees the whole text as it would be, not only the inserted part.
    if (check_) {
        QString result = text_;
        result.replace(from, to - from, inserted);
        const QString refusal = check_(result);
        if (!refusal.isEmpty()) {
            // A zero timer emits the refusal after the current event has returned.
            if (tellLater)
                QTimer::singleShot(0, this, [this, refusal] { emit InsertRefused(refusal); });
            else
                emit InsertRefused(refusal);
            return false;
        }
    }
    Replace(from, to, inserted, TEditKind::Other);
    return true;
}

// Moves one step from one history to the other and applies it: forward puts inserted in place of
// removed, backward the reverse.
void TMemo::Undo(std::vector<TEdit>& from, std::vector<TEdit>& to, bool forward) {
    if (from.empty()) return;
    // Seals the history, so the next edit starts a step of its own instead of joining the moved
    // one.
    sealed_ = true;
    TEdit edit = std::move(from.back());
    from.pop_back();
    // Redo leaves the caret after the redone text, since Replace puts it there.
    if (forward) {
        Replace(edit.at, edit.at + edit.removed.size(), edit.inserted, edit.kind, false);
    } else {
        // Backward, the inserted text spans [at, at + inserted.size()) in the current text.
        Replace(edit.at, edit.at + edit.inserted.size(), edit.removed, edit.kind, false);
        // Restores the selection from before the edit, which Replace has collapsed.
        SetSelection(edit.anchorBefore, edit.cursorBefore);
    }
    to.push_back(std::move(edit));
}

void TMemo::undo() {
    Undo(undo_, redo_, false);
}

void TMemo::redo() {
    Undo(redo_, undo_, true);
}

// Nothing happens without a selection: the clipboard is left as it was.
void TMemo::cut() {
    if (!HasSelection()) return;
    copy();
    ReplaceSelection(QString());
}

// Without a selection the clipboard keeps what it holds.
void TMemo::copy() const {
    if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

// Pasted text goes through the check like dropped text, and a refusal is reported at once.
void TMemo::paste() {
    InsertChecked(QApplication::clipboard()->mimeData(), std::min(cursor_, anchor_),
                  std::max(cursor_, anchor_));
}

// The whole text also becomes the primary selection where the platform has one.
void TMemo::selectAll() {
    SetSelection(0, text_.size());
    CopyToSelectionClipboard();
}

// Only a platform with a primary selection, such as X11, is written to; elsewhere this does
// nothing.
void TMemo::CopyToSelectionClipboard() const {
    QClipboard* clipboard = QApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

// ---- Positions ----

qsizetype TMemo::LineOf(qsizetype position) const {
    return qsizetype(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin()) -
           1;
}

qsizetype TMemo::LineEnd(qsizetype line) const {
    // A line ends at its "\n", one before the next start; the last line ends at the end of the
    // text.
    return line + 1 < LineCount() ? starts_[size_t(line) + 1] - 1 : text_.size();
}

// A cluster is one code point with any marks that follow it, never running past the line's end.
qsizetype TMemo::ClusterEnd(qsizetype position, qsizetype lineEnd) const {
    qsizetype size = 1;
    CodePointAt(text_, position, &size);
    qsizetype end = position + size;
    // Marks are combined until a code point that is not a mark is found.
    while (end < lineEnd && QChar::isMark(CodePointAt(text_, end, &size)))
        end += size;
    return std::min(end, lineEnd);
}

// Steps one cluster right; a "\n" is a step of its own, to the next line's start.
qsizetype TMemo::NextPosition(qsizetype position) const {
    if (position >= text_.size()) return text_.size();
    // Taken before ClusterEnd, which would stop at the line's end and not pass it.
    if (text_[position] == u'\n') return position + 1;
    return ClusterEnd(position, LineEnd(LineOf(position)));
}

// Steps one cluster left: from a line's start to the "\n" before it, otherwise back over marks to
// the code point that carries them.
qsizetype TMemo::PreviousPosition(qsizetype position) const {
    if (position <= 0) return 0;
    const qsizetype start = LineStart(LineOf(position));
    // Back over the "\n" of the line before.
    if (position == start) return position - 1;
    qsizetype at = position - 1;
    for (;;) {
        // A low surrogate is read together with its high one, so the walk never stops inside a
        // pair.
        if (at > start && text_[at].isLowSurrogate() && text_[at - 1].isHighSurrogate()) --at;
        qsizetype size = 1;
        // At the line's start the walk stops even on a mark, which has nothing before it on the
        // line to carry it.
        if (at == start || !QChar::isMark(CodePointAt(text_, at, &size))) return at;
        --at;
    }
}

// Backspace removes one code point, not a whole cluster: a mark can be taken off the letter it
// sits on.
qsizetype TMemo::PreviousCodePoint(qsizetype position) const {
    if (position >= 2 && text_[position - 1].isLowSurrogate() &&
        text_[position - 2].isHighSurrogate())
        return position - 2;
    return std::max<qsizetype>(position - 1, 0);
}

// A word is short: a window around the point finds it without reading a long line.
TMemo::TWordWindow TMemo::WordWindow(qsizetype position) const {
    // The window never crosses the line's start or end, so a word never takes in a "\n".
    const qsizetype line = LineOf(position);
    return {std::max(LineStart(line), position - kWordWindow),
            std::min(LineEnd(line), position + kWordWindow)};
}

// Finds the next or previous word boundary, skipping those beside spaces. With ends false a
// boundary counts where a non-space follows it, the start of a word; with ends true where a
// non-space precedes it, the end of a word, as DeleteEndOfWord needs.
qsizetype TMemo::WordBoundary(qsizetype position, bool forward, bool ends) const {
    const qsizetype line = LineOf(position);
    // At a line's end the next word is over the "\n": one position on.
    if (forward && position >= LineEnd(line)) return std::min(position + 1, text_.size());
    // At a line's start the previous word is back over the "\n".
    if (!forward && position <= LineStart(line)) return std::max<qsizetype>(position - 1, 0);
    const auto [from, to] = WordWindow(position);
    // The finder works on the window alone; its positions are relative to the window's start.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + from, int(to - from));
    finder.setPosition(int(position - from));
    for (;;) {
        const qsizetype at = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (at < 0) return forward ? to : from;
        const qsizetype boundary = from + at;
        if (boundary == from || boundary == to) return boundary;
        // Example: in "ab  cd", forward from 0 finds 2, where a space follows, skips it, and stops
        // at 4, the start of "cd".
        if (!text_[ends ? boundary - 1 : boundary].isSpace()) return boundary;
    }
}

// Returns the word under a position as a [start, end) pair. Without a boundary before or after
// inside the window, the window's edge is used.
std::pair<qsizetype, qsizetype> TMemo::WordAt(qsizetype position) const {
    const auto [from, to] = WordWindow(position);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + from, int(to - from));
    finder.setPosition(int(position - from));
    // A position on a boundary starts the word there, instead of at the boundary before it.
    const qsizetype start = finder.isAtBoundary() ? position - from : finder.toPreviousBoundary();
    finder.setPosition(int(position - from));
    const qsizetype end = finder.toNextBoundary();
    return {start < 0 ? from : from + start, end < 0 ? to : from + end};
}

// ---- Measures ----

qsizetype TMemo::Step(qsizetype at, qsizetype end, qreal x, qreal* width) const {
    // Measures the cluster at `at` starting at x and returns where the next one begins; x matters
    // only for a tab.
    const char16_t c = text_[at].unicode();
    // Most of a model is ASCII with no mark after it: a table lookup a character.
    if (c < 128 && (at + 1 >= end || text_[at + 1].unicode() < 0x300)) {
        *width = c == u'\t' ? (std::floor(x / kTabStop) + 1) * kTabStop - x : ascii_[c];
        return at + 1;
    }
    // Non-ASCII, or ASCII followed by a possible mark, is measured as a whole cluster, so its
    // marks are not counted on their own.
    const qsizetype next = ClusterEnd(at, end);
    const QString cluster = text_.mid(at, next - at);
    // Each distinct cluster is measured by the font once; MeasureFont empties the cache when the
    // font changes.
    auto found = others_.constFind(cluster);
    if (found == others_.cend())
        found = others_.insert(cluster, QFontMetricsF(font()).horizontalAdvance(cluster));
    *width = *found;
    return next;
}

// Tabs make a width depend on where it starts, so the run is measured from x, not from 0.
qreal TMemo::Advance(qsizetype from, qsizetype to, qreal x) const {
    qreal end = x;
    SkipTo(from, to, end, std::numeric_limits<qreal>::infinity());
    return end - x;
}

// Walks clusters from `at`, adding their widths to x while they fit within `limit`, and returns
// the first position whose cluster would pass it. x then holds the left edge of that cluster.
qsizetype TMemo::SkipTo(qsizetype at, qsizetype end, qreal& x, qreal limit) const {
    const char16_t* text = reinterpret_cast<const char16_t*>(text_.constData());
    while (at < end) {
        // The plain ASCII character, inline: a line of a million is summed in a millisecond.
        const char16_t c = text[at];
        // A tab needs the x of its stop and a character before a mark needs the whole cluster, so
        // both take Step.
        if (c < 128 && c != u'\t' && (at + 1 == end || text[at + 1] < 0x300)) {
            // A cluster that would pass the limit is not taken; x stays at its left edge.
            if (x + ascii_[c] > limit) break;
            x += ascii_[c];
            ++at;
            continue;
        }
        qreal width = 0;
        const qsizetype next = Step(at, end, x, &width);
        if (x + width > limit) break;
        x += width;
        at = next;
    }
    return at;
}

// x on its line of a position, in pixels from the line's start. The sum is kept and resumed when
// the next query is on the same line at or after the last one.
qreal TMemo::XOf(qsizetype position) const {
    const qsizetype start = LineStart(LineOf(position));
    // The caret, its line's paint and the scroll ask for the same line again and again.
    if (xFrom_ != start || xAt_ > position) {
        xFrom_ = xAt_ = start;
        xValue_ = 0;
    }
    // Resuming from xValue_ keeps tab stops right, since they depend on the x before them.
    xValue_ += Advance(xAt_, position, xValue_);
    xAt_ = position;
    return xValue_;
}

// A line's width is x at its end, kept in widths_ until Replace or MeasureFont marks it unknown.
qreal TMemo::LineWidth(qsizetype line) const {
    qreal& width = widths_[size_t(line)];
    if (width < 0) width = XOf(LineEnd(line));
    return width;
}

// Measures every line once after the cache has been marked unknown; later edits grow it from the
// changed lines only.
qreal TMemo::WidestLine() const {
    if (widest_ < 0) {
        widest_ = 0;
        for (qsizetype line = 0; line < LineCount(); ++line)
            widest_ = std::max(widest_, LineWidth(line));
    }
    return widest_;
}

// The position nearest to x on a line: clusters wholly left of x are skipped, and the next one is
// chosen by which of its halves x falls in.
qsizetype TMemo::PositionAtX(qsizetype line, qreal x) const {
    const qsizetype end = LineEnd(line);
    qreal left = 0;
    const qsizetype at = SkipTo(LineStart(line), end, left, x);
    if (at == end) return end;
    qreal width = 0;
    const qsizetype next = Step(at, end, left, &width);
    // Example: clusters 10 pixels wide; x = 13 stops at position 1 and 13 < 15 keeps it, while x =
    // 16 gives position 2.
    return x < left + width / 2 ? at : next;
}

// Maps a point in the viewport to a text position through the scroll bars' values: the vertical in
// lines, the horizontal in pixels.
qsizetype TMemo::PositionAt(QPoint point) const {
    const qsizetype line = verticalScrollBar()->value() +
                           qsizetype(std::floor(qreal(point.y() - kMargin) / lineHeight_));
    // Below the last line is the end of the text.
    if (line >= LineCount()) return text_.size();
    return PositionAtX(std::max<qsizetype>(line, 0),
                       point.x() - kMargin + horizontalScrollBar()->value());
}

// Viewport coordinates of the caret before a position, a full line high.
QRectF TMemo::CaretRect(qsizetype position) const {
    const qreal x = kMargin - horizontalScrollBar()->value() + XOf(position);
    const qreal y = kMargin + qreal(LineOf(position) - verticalScrollBar()->value()) * lineHeight_;
    return QRectF(x, y, kCaretWidth, lineHeight_);
}

// Only lines wholly in view count, and never fewer than one, so a page and the scroll range always
// move.
int TMemo::VisibleLines() const {
    return std::max(1, int((viewport()->height() - 2 * kMargin) / lineHeight_));
}

// ---- The view ----

void TMemo::UpdateScrollBars() {
    // The vertical bar scrolls by lines, the horizontal one by pixels.
    const int visible = VisibleLines();
    QScrollBar* vertical = verticalScrollBar();
    // The range stops where the last line is the bottom visible one.
    vertical->setRange(0, int(std::max<qsizetype>(0, LineCount() - visible)));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    // The widest line plus both margins and the caret, so a caret at the end of the widest line
    // can be scrolled into view.
    const int width = int(std::ceil(WidestLine())) + 2 * kMargin + kCaretWidth;
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(20);
}

// Scrolls the least needed to bring the caret's line and its x into view.
void TMemo::EnsureCursorVisible() {
    const qsizetype line = LineOf(cursor_);
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    // Above the view the caret's line becomes the top line; below it, the bottom one.
    if (line < vertical->value())
        vertical->setValue(int(line));
    else if (line >= vertical->value() + visible)
        vertical->setValue(int(line - visible + 1));
    // x is compared with the horizontal value directly: both are measured from the text's left
    // edge, and the margin lies outside it.
    const qreal x = XOf(cursor_);
    QScrollBar* horizontal = horizontalScrollBar();
    // The room left for text, so the caret is not hidden by the right margin.
    const int width = viewport()->width() - 2 * kMargin - kCaretWidth;
    if (x < horizontal->value())
        horizontal->setValue(int(std::floor(x)));
    else if (x > horizontal->value() + width)
        horizontal->setValue(int(std::ceil(x)) - width);
}

// keepAnchor extends the selection; keepColumn keeps the x that Up and Down aim for, so a short
// line on the way does not pull the caret left for good.
void TMemo::MoveCursor(qsizetype position, bool keepAnchor, bool keepColumn) {
    cursor_ = position;
    if (!keepAnchor) anchor_ = position;
    if (!keepColumn) columnX_ = -1;
    EnsureCursorVisible();
    RestartBlink();
    viewport()->update();
}

// The caret shows at once after any move and blinks only with focus; a flash time of 0 turns
// blinking off.
void TMemo::RestartBlink() {
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    // Half the flash time each way, on and off.
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

// One handler for four timers: auto-scroll, the triple-click window, which only has to run out,
// and the caret's blink; any other goes to the base class.
void TMemo::timerEvent(QTimerEvent* event) {
    if (event->timerId() == autoScroll_.timerId()) return AutoScroll();
    if (event->timerId() == tripleClick_.timerId()) return tripleClick_.stop();
    if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
    // Only the caret's line is repainted for a blink.
    caretShown_ = !caretShown_;
    const qsizetype line = LineOf(cursor_) - verticalScrollBar()->value();
    viewport()->update(
        QRectF(0, kMargin + qreal(line) * lineHeight_, viewport()->width(), lineHeight_)
            .toAlignedRect());
}

// Paints only the lines that meet the dirty rectangle, and on each only the clusters inside the
// viewport. Each line is painted selection first, then the text being composed, then the text; the
// caret and the drop mark come last, over it all.
void TMemo::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QPalette& colours = palette();
    // x in the viewport of the text's left edge; negative once scrolled past the margin.
    const qreal left = kMargin - horizontalScrollBar()->value();
    const qreal right = viewport()->width();
    const qsizetype selectionFrom = std::min(cursor_, anchor_);
    const qsizetype selectionTo = std::max(cursor_, anchor_);
    struct TShown {
        qsizetype at, end;
        qreal x;
    };
    std::vector<TShown> shown;
    // An input method's text being composed shows at the caret, underlined, pushing the rest on.
    const qreal composing = PreeditWidth();
    // Starts at the top line in view and stops below the dirty area or at the last line.
    for (qsizetype line = verticalScrollBar()->value(); line < LineCount(); ++line) {
        const qreal top = kMargin + qreal(line - verticalScrollBar()->value()) * lineHeight_;
        // Past the bottom of the dirty area; every later line is lower still.
        if (top >= area.bottom() + 1) break;
        if (top + lineHeight_ <= area.top()) continue;
        const qsizetype start = LineStart(line), end = LineEnd(line);

        // The clusters in view, and the extent of the selection on this line.
        shown.clear();
        qreal x = 0, selectionLeft = -1, selectionRight = -1;
        // SkipTo passes clusters wholly left of the view, since -left is the text x at the
        // viewport's left edge; the loop stops at the right edge.
        for (qsizetype at = SkipTo(start, end, x, -left); at < end && left + x < right;) {
            qreal width = 0;
            const qsizetype next = Step(at, end, x, &width);
            // Clusters at or after the caret are drawn shifted right by the composed text's width.
            shown.push_back({at, next, composing > 0 && at >= cursor_ ? x + composing : x});
            // The selection's extent on the line is the span of its selected clusters in view.
            if (at >= selectionFrom && at < selectionTo) {
                if (selectionLeft < 0) selectionLeft = x;
                selectionRight = x + width;
            }
            x += width;
            at = next;
        }
        // The line's "\n" is selected when the selection runs past the line's end; the last line
        // has none, so it never shows this.
        if (selectionTo > end && selectionFrom <= end && left + x < right) {
            // A selected line end shows as a space's width.
            if (selectionLeft < 0) selectionLeft = x;
            selectionRight = x + ascii_[u' '];
        }
        // selectionLeft stays negative on a line with no selected part in view.
        if (selectionLeft >= 0)
            painter.fillRect(
                QRectF(left + selectionLeft, top, selectionRight - selectionLeft, lineHeight_),
                colours.brush(QPalette::Highlight));
        // The composed text is drawn on the caret's line only.
        if (composing > 0 && cursor_ >= start && cursor_ <= end) {
            const QPointF at(left + XOf(cursor_), top + ascent_);
            painter.setPen(colours.color(QPalette::Text));
            painter.drawText(at, preedit_);
            painter.drawLine(at + QPointF(0, 2), at + QPointF(composing, 2));
        }
        for (const TShown& cluster : shown) {
            // Control characters, tabs among them, take up space but draw nothing.
            if (text_[cluster.at].unicode() < 0x20) continue;
            const bool selected = cluster.at >= selectionFrom && cluster.at < selectionTo;
            painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(
                QPointF(left + cluster.x, top + ascent_),
                QString::fromRawData(text_.constData() + cluster.at, cluster.end - cluster.at));
        }
    }
    if (caretShown_ && hasFocus())
        painter.fillRect(CaretRect(cursor_).translated(composing, 0),
                         colours.brush(QPalette::Text));
    // Where a dragged text would go in.
    if (dropAt_ >= 0) painter.fillRect(CaretRect(dropAt_), colours.brush(QPalette::Text));
}

// The view's size changes how many lines fit and how far the text can scroll.
void TMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    // A scroll bar shown while typing leaves the caret in view.
    if (hasFocus()) EnsureCursorVisible();
}

// A new font makes every cached width and the line height wrong.
void TMemo::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) MeasureFont();
}

// Fills the ASCII width table, empties every width cache, and takes the line height and ascent
// from the font.
void TMemo::MeasureFont() {
    const QFontMetricsF metrics(font());
    // Control characters are given no width; a tab's width comes from its stop in Step.
    for (char16_t c = 0; c < 128; ++c)
        ascii_[c] = c < 0x20 ? 0 : metrics.horizontalAdvance(QChar(c));
    others_.clear();
    // All lines stay but become unmeasured; the count of entries must stay one per line.
    std::fill(widths_.begin(), widths_.end(), -1.0);
    widest_ = -1;
    xFrom_ = -1;
    // As a text layout spaces lines: the font's line spacing, fractions kept.
    lineHeight_ = std::max<qreal>(1, metrics.lineSpacing());
    ascent_ = metrics.ascent();
    UpdateScrollBars();
    viewport()->update();
}

// ---- Keys, mouse, focus ----

bool TMemo::event(QEvent* event) {
    // The box's editing keys are its own, not the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && IsEditKey(static_cast<QKeyEvent*>(event))) {
        // Accepting the override sends the key on to keyPressEvent instead of to a shortcut of the
        // window.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// Handles moves first, from the table, then editing commands, then typed text; any key left over
// is ignored and goes to the parent.
void TMemo::keyPressEvent(QKeyEvent* event) {
    for (const TMoveKey& key : kMoveKeys) {
        // The Shift form extends the selection; the plain one collapses it.
        const bool select = event->matches(key.select);
        if (!select && !event->matches(key.move)) continue;
        const qsizetype line = LineOf(cursor_);
        qsizetype to = cursor_;
        qsizetype lines = 0; // lines up (negative) or down
        switch (key.where) {
        case TMove::Next:
            // Right or Left with a selection and no Shift collapses it to the selection's edge
            // instead of moving.
            to = HasSelection() && !select ? std::max(cursor_, anchor_) : NextPosition(cursor_);
            break;
        case TMove::Previous:
            to = HasSelection() && !select ? std::min(cursor_, anchor_) : PreviousPosition(cursor_);
            break;
        case TMove::NextWord:
            to = WordBoundary(cursor_, true);
            break;
        case TMove::PreviousWord:
            to = WordBoundary(cursor_, false);
            break;
        case TMove::Down:
            lines = 1;
            break;
        case TMove::Up:
            lines = -1;
            break;
        case TMove::PageDown:
            lines = VisibleLines();
            break;
        case TMove::PageUp:
            lines = -VisibleLines();
            break;
        case TMove::LineStart:
            to = LineStart(line);
            break;
        case TMove::LineEnd:
            to = LineEnd(line);
            break;
        case TMove::DocumentStart:
            to = 0;
            break;
        case TMove::DocumentEnd:
            to = text_.size();
            break;
        }
        // Line moves aim for the column's x on the target line instead of a position.
        if (lines != 0) {
            // A page moves the view with the caret.
            if (std::abs(lines) > 1)
                verticalScrollBar()->setValue(verticalScrollBar()->value() + int(lines));
            const qsizetype target = std::clamp<qsizetype>(line + lines, 0, LineCount() - 1);
            if (target == line) {
                // Past the first or the last line: to the start or the end of the text.
                MoveCursor(lines < 0 ? 0 : text_.size(), select);
            } else {
                // The column is taken from the first of a run of vertical moves; later ones keep
                // it through MoveCursor's keepColumn.
                if (columnX_ < 0) columnX_ = XOf(cursor_);
                MoveCursor(PositionAtX(target, columnX_), select, true);
            }
        } else {
            MoveCursor(to, select);
        }
        if (select) CopyToSelectionClipboard();
        return;
    }
    // Editing commands are tried in this order, before typed text, so their keys never type a
    // character.
    if (event->matches(QKeySequence::Undo)) return undo();
    if (event->matches(QKeySequence::Redo)) return redo();
    if (event->matches(QKeySequence::Cut)) return cut();
    if (event->matches(QKeySequence::Copy)) return copy();
    if (event->matches(QKeySequence::Paste)) return paste();
    if (event->matches(QKeySequence::SelectAll)) return selectAll();
    // Deletes back to the previous word boundary, or the selection if there is one.
    if (event->matches(QKeySequence::DeleteStartOfWord))
        return DeleteSelectionOr(WordBoundary(cursor_, false), cursor_);
    if (event->matches(QKeySequence::DeleteEndOfWord))
        return DeleteSelectionOr(cursor_, WordBoundary(cursor_, true, true));
    if (event->matches(QKeySequence::Delete))
        return DeleteSelectionOr(cursor_, NextPosition(cursor_));
    // Backspace is matched by its key, with Shift allowed, and not as a standard key.
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        return DeleteSelectionOr(PreviousCodePoint(cursor_), cursor_);
    // A line end is taken back on its own, not with the typing around it.
    if (event->matches(QKeySequence::InsertParagraphSeparator) ||
        event->matches(QKeySequence::InsertLineSeparator))
        return ReplaceSelection(QStringLiteral("\n"));
    // Control alone is a command; Control with Alt is the key that types a third symbol.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier &&
        IsTyped(event->text()))
        return ReplaceSelection(event->text(), TEditKind::Typing);
    event->ignore();
}

// A left press starts a selection, a middle press inserts the primary selection at the point
// without moving the caret there first, and other buttons do nothing.
void TMemo::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const qsizetype at = PositionAt(point);
    if (event->button() == Qt::LeftButton) {
        // A third click on the place of a double click selects the line.
        if (tripleClick_.isActive() &&
            (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
            SelectFrom(TUnit::Lines, at);
        } else if (event->modifiers() & Qt::ShiftModifier) {
            // Shift-click extends from the anchor by characters, whatever unit was used before.
            unit_ = TUnit::Characters;
            unitFrom_ = unitTo_ = anchor_;
            MoveCursor(at, true);
        } else {
            SelectFrom(TUnit::Characters, at);
        }
        // A triple click ends the window, so a fourth click starts over with characters.
        tripleClick_.stop();
        selecting_ = true;
    } else if (event->button() == Qt::MiddleButton &&
               QApplication::clipboard()->supportsSelection()) {
        // The primary selection goes through the check like a paste; the caret ends after the
        // inserted text.
        InsertChecked(QApplication::clipboard()->mimeData(QClipboard::Selection), at, at);
    }
}

// A double click selects a word and opens a window for a third click, which must come within the
// double-click interval near the same point.
void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SelectFrom(TUnit::Words, PositionAt(event->position().toPoint()));
    selecting_ = true;
    // When this timer runs out, timerEvent only stops it and the next click is a single one.
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickPoint_ = event->position().toPoint();
}

// Only a drag begun by a left press in the box selects.
void TMemo::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    dragPoint_ = event->position().toPoint();
    // Inside the view the selection follows the mouse at once; outside, the auto-scroll timer
    // takes over.
    if (viewport()->rect().contains(dragPoint_)) {
        autoScroll_.stop();
        SelectTo(PositionAt(dragPoint_));
    } else if (!autoScroll_.isActive()) {
        // The first step is taken now, without waiting one interval.
        AutoScroll();
        autoScroll_.start(kAutoScrollInterval, this);
    }
}

// The finished selection becomes the primary selection.
void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selecting_ = false;
    autoScroll_.stop();
    CopyToSelectionClipboard();
}

// The span of the current selection unit around a position; characters give an empty span at it.
std::pair<qsizetype, qsizetype> TMemo::UnitAt(qsizetype position) const {
    if (unit_ == TUnit::Words) return WordAt(position);
    if (unit_ == TUnit::Lines) {
        const qsizetype line = LineOf(position);
        // A line's span takes in its "\n", so a selected line's end is selected too; the last line
        // ends at the text's end.
        return {LineStart(line), std::min(LineEnd(line) + 1, text_.size())};
    }
    return {position, position};
}

// Starts a selection of a unit at a position and keeps that unit's span as the part that stays
// selected while dragging.
void TMemo::SelectFrom(TUnit unit, qsizetype position) {
    unit_ = unit;
    std::tie(unitFrom_, unitTo_) = UnitAt(position);
    SetSelection(unitFrom_, unitTo_);
}

// Example: after a double click on a word [4, 9), dragging to a word [12, 15) selects (4, 15) and
// dragging to [0, 3) selects from 9 back to 0: the first word always stays in.
void TMemo::SelectTo(qsizetype position) {
    const auto [from, to] = UnitAt(position);
    // Before the first unit the anchor moves to its end, so the selection grows leftwards.
    if (from < unitFrom_)
        SetSelection(unitTo_, from);
    else
        SetSelection(unitFrom_, std::max(to, unitTo_));
}

// Called by the timer while a drag is outside the viewport; scrolls, then selects to the text
// nearest the mouse inside the view.
void TMemo::AutoScroll() {
    // Past an edge the view moves on while the mouse is held, the faster the farther it is.
    const QRect area = viewport()->rect();
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    // Example: with a line height of 16, a mouse 70 pixels above the view scrolls 1 + 70 / 64 = 2
    // lines a step.
    const auto lines = [this](int beyond) { return 1 + int(beyond / (4 * lineHeight_)); };
    // Example: with a single step of 20, a mouse 30 pixels to the right scrolls 20 + 15 = 35
    // pixels a step.
    const auto pixels = [horizontal](int beyond) { return horizontal->singleStep() + beyond / 2; };
    if (dragPoint_.y() < area.top())
        vertical->setValue(vertical->value() - lines(area.top() - dragPoint_.y()));
    else if (dragPoint_.y() > area.bottom())
        vertical->setValue(vertical->value() + lines(dragPoint_.y() - area.bottom()));
    if (dragPoint_.x() < area.left())
        horizontal->setValue(horizontal->value() - pixels(area.left() - dragPoint_.x()));
    else if (dragPoint_.x() > area.right())
        horizontal->setValue(horizontal->value() + pixels(dragPoint_.x() - area.right()));
    // The selection reaches the text at the edge, within the lines wholly in view.
    const int lastY = int(kMargin + VisibleLines() * lineHeight_) - 1;
    // The point is clamped into the view, so PositionAt lands on text shown at the edge the mouse
    // is past.
    SelectTo(PositionAt(QPoint(std::clamp(dragPoint_.x(), area.left(), area.right()),
                               std::clamp(dragPoint_.y(), area.top(), lastY))));
}

// Builds the box's edit menu, each action enabled by the current state and its shortcut shown
// beside it.
QMenu* TMemo::CreateContextMenu() {
    auto* menu = new QMenu(this);
    const auto add = [this, menu](const QString& text, QKeySequence::StandardKey key, bool enabled,
                                  auto slot) {
        // A key with no shortcut, as UnknownKey, gives an empty string and a label alone.
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // The text after the tab is shown as the shortcut column of the menu.
        QAction* action = menu->addAction(shortcut.isEmpty() ? text : text + u'\t' + shortcut);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    // Paste is offered only while the clipboard holds text.
    const bool clipboardText =
        QApplication::clipboard()->mimeData() && QApplication::clipboard()->mimeData()->hasText();
    add(QStringLiteral("&Undo"), QKeySequence::Undo, !undo_.empty(), [this] { undo(); });
    add(QStringLiteral("&Redo"), QKeySequence::Redo, !redo_.empty(), [this] { redo(); });
    menu->addSeparator();
    add(QStringLiteral("Cu&t"), QKeySequence::Cut, HasSelection(), [this] { cut(); });
    add(QStringLiteral("&Copy"), QKeySequence::Copy, HasSelection(), [this] { copy(); });
    add(QStringLiteral("&Paste"), QKeySequence::Paste, clipboardText, [this] { paste(); });
    // Delete has no standard key here and takes only a selection.
    add(QStringLiteral("Delete"), QKeySequence::UnknownKey, HasSelection(),
        [this] { ReplaceSelection(QString()); });
    menu->addSeparator();
    add(QStringLiteral("Select All"), QKeySequence::SelectAll, !text_.isEmpty(),
        [this] { selectAll(); });
    return menu;
}

// The menu is built anew for each request, so its enabled states match the moment.
void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    // popup returns at once; the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Only drags carrying text are accepted.
void TMemo::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

// Each move places the drop mark at the position under the mouse, which paintEvent draws as a
// caret.
void TMemo::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) return;
    event->acceptProposedAction();
    // The mark moves with the drag; a refused drop shows it until dragLeaveEvent or dropEvent
    // clears it.
    dropAt_ = PositionAt(event->position().toPoint());
    viewport()->update();
}

// -1 hides the mark.
void TMemo::dragLeaveEvent(QDragLeaveEvent*) {
    dropAt_ = -1;
    viewport()->update();
}

// The mark goes, and the text goes in at the point through the check, reporting a refusal from the
// event loop.
void TMemo::dropEvent(QDropEvent* event) {
    dropAt_ = -1;
    viewport()->update();
    const qsizetype at = PositionAt(event->position().toPoint());
    // A refused drop is no move: the text stays where it was dragged from.
    if (InsertChecked(event->mimeData(), at, at, true))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The caret shows at once when focus comes back.
void TMemo::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

// Without focus the caret is not painted; a drag of the selection ends here, as its release may
// never arrive.
void TMemo::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    autoScroll_.stop();
    // A later move with the button held no longer extends the selection.
    selecting_ = false;
    viewport()->update();
}

// Zero with nothing being composed, which paintEvent and the caret rectangle test for.
qreal TMemo::PreeditWidth() const {
    return preedit_.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(preedit_);
}

// The composed text is kept only for painting; committed text goes in as typing, so it joins the
// typing run in the history.
void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    // An empty string ends composing; it also replaces any earlier composed text.
    preedit_ = event->preeditString();
    // The commit replaces the selection, or goes in at the caret.
    if (!event->commitString().isEmpty())
        ReplaceSelection(Normalized(event->commitString()), TEditKind::Typing);
    viewport()->update();
    event->accept();
}

// Answers input-method queries with the caret's line cut to a window around it; positions are
// given relative to the window's start.
QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
    // An input method sees the caret's neighbourhood, not a line of a million characters.
    const qsizetype line = LineOf(cursor_);
    // The window stays on the caret's line and never passes its start or end.
    const qsizetype from = std::max(LineStart(line), cursor_ - kImeWindow);
    const qsizetype to = std::min(LineEnd(line), cursor_ + kImeWindow);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorRectangle:
        // Moved from viewport to widget coordinates, and past the composed text, so a candidate
        // window follows the caret.
        return CaretRect(cursor_).translated(QPointF(viewport()->pos()) +
                                             QPointF(PreeditWidth(), 0));
    case Qt::ImSurroundingText:
        return text_.mid(from, to - from);
    case Qt::ImCursorPosition:
        // The caret always lies inside the window, so this is never negative.
        return int(cursor_ - from);
    case Qt::ImAnchorPosition:
        // The anchor may lie outside the window on another line; it is clamped to the window's
        // edge.
        return int(std::clamp(anchor_, from, to) - from);
    case Qt::ImCurrentSelection:
        return SelectedText();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
