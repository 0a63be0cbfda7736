#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/memo.h"

namespace {

// A step of a key case: a key with its modifiers, or text typed.
struct TStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString typed;
};

TStroke Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {key, modifiers, {}};
}
TStroke Type(const QString& text) {
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

void Press(TMemo& memo, const TStroke& stroke) {
    if (stroke.typed.isEmpty())
        QTest::keyClick(&memo, stroke.key, stroke.modifiers);
    else
        QTest::keyClicks(&memo, stroke.typed);
}

// Where the box draws its caret, in the viewport's coordinates.
QPoint CaretPoint(const TMemo& memo) {
    const QWidget& widget = memo; // asked as an input method asks
    const QRectF caret = widget.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    return (caret.center() - QPointF(memo.viewport()->pos())).toPoint();
}

// A box of the given width on the screen, so that clicks and scrolls have a view.
struct TShownMemo : TMemo {
    explicit TShownMemo(int width = 300) {
        resize(width, 100);
        show();
    }
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

} // namespace

Q_DECLARE_METATYPE(std::vector<TStroke>)

class MemoTest : public QObject {
    Q_OBJECT

private slots:
    void keysEditAsInAPlainTextBox_data();
    void keysEditAsInAPlainTextBox();
    void undoTakesBackARunOfTypingAtOnce();
    void clipboardAndOutsideTextPassTheCheck();
    void clicksLandWhereTheCaretIsDrawn();
    void aLongLineScrollsToTheCaret();
    void anInputMethodComposesThenCommits();
    void theMouseSelectsByCharactersWordsAndLines();
};

void MemoTest::keysEditAsInAPlainTextBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<std::vector<TStroke>>("strokes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<QString>("selected");

    const QString surrogate = QString::fromUcs4(U"\U0001D6FC"); // a mathematical alpha
    QTest::newRow("typed between") << "ab" << 1 << std::vector{Type("XY")} << "aXYb" << 3 << "";
    QTest::newRow("Return and Backspace")
        << "ab" << 2
        << std::vector{Key(Qt::Key_Return), Type("c"), Key(Qt::Key_Left), Key(Qt::Key_Backspace)}
        << "abc" << 2 << "";
    QTest::newRow("Home and End") << "y=a\nb=1" << 5
                                  << std::vector{Key(Qt::Key_Home), Type("<"), Key(Qt::Key_End),
                                                 Type(">")}
                                  << "y=a\n<b=1>" << 9 << "";
    QTest::newRow("words") << "y = alpha + beta" << 0
                           << std::vector{Key(Qt::Key_Right, kCtrl), Key(Qt::Key_Right, kCtrl),
                                          Key(Qt::Key_Right, kCtrl | kShift)}
                           << "y = alpha + beta" << 10 << "alpha ";
    QTest::newRow("word deleted back")
        << "y = alpha" << 9 << std::vector{Key(Qt::Key_Backspace, kCtrl)} << "y = " << 4 << "";
    QTest::newRow("word deleted on")
        << "y = alpha*beta" << 4 << std::vector{Key(Qt::Key_Delete, kCtrl)} << "y = *beta" << 4
        << "";
    QTest::newRow("Up and Down keep the column")
        << "abcdef\nab\nabcdef" << 5 << std::vector{Key(Qt::Key_Down), Key(Qt::Key_Down)}
        << "abcdef\nab\nabcdef" << 15 << "";
    QTest::newRow("Shift+Down on the last line selects to its end")
        << "ab\ncd" << 3 << std::vector{Key(Qt::Key_Down, kShift)} << "ab\ncd" << 5 << "cd";
    QTest::newRow("Up on the first line goes to its start")
        << "ab\ncd" << 1 << std::vector{Key(Qt::Key_Up)} << "ab\ncd" << 0 << "";
    QTest::newRow("Shift selects, Left goes to its start")
        << "abcd" << 1
        << std::vector{Key(Qt::Key_Right, kShift), Key(Qt::Key_Right, kShift), Key(Qt::Key_Left)}
        << "abcd" << 1 << "";
    QTest::newRow("typing replaces the selection")
        << "abcd" << 0 << std::vector{Key(Qt::Key_End, kShift), Type("z")} << "z" << 1 << "";
    QTest::newRow("select all") << "ab\ncd" << 1 << std::vector{Key(Qt::Key_A, kCtrl)} << "ab\ncd"
                                << 5 << "ab\ncd";
    QTest::newRow("a surrogate pair is one character")
        << "a" + surrogate + "b" << 1 << std::vector{Key(Qt::Key_Right), Key(Qt::Key_Backspace)}
        << "ab" << 1 << "";
    QTest::newRow("a mark goes with its letter")
        << QString::fromUtf16(u"ae\u0301b") << 1 << std::vector{Key(Qt::Key_Delete)} << "ab" << 1
        << "";
    QTest::newRow("Backspace takes an accent off its letter")
        << QString::fromUtf16(u"ae\u0301b") << 3 << std::vector{Key(Qt::Key_Backspace)} << "aeb"
        << 2 << "";
    QTest::newRow("control keys type nothing")
        << "ab" << 1 << std::vector{Key(Qt::Key_Q, kCtrl), Key(Qt::Key_Escape)} << "ab" << 1 << "";
}

void MemoTest::keysEditAsInAPlainTextBox() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(std::vector<TStroke>, strokes);
    TMemo memo;
    memo.setPlainText(text);
    memo.SetCursorPosition(caret);
    for (const TStroke& stroke : strokes)
        Press(memo, stroke);
    QTEST(memo.toPlainText(), "expected");
    QTEST(int(memo.CursorPosition()), "expectedCaret");
    QTEST(memo.SelectedText(), "selected");
}

void MemoTest::undoTakesBackARunOfTypingAtOnce() {
    TMemo memo;
    memo.setPlainText("y=");
    memo.SetCursorPosition(2);
    QSignalSpy changes(&memo, &TMemo::textChanged);
    QTest::keyClicks(&memo, "a+b");
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QCOMPARE(memo.toPlainText(), "y=a");
    QCOMPARE(changes.count(), 5);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int caret;
    } steps[] = {
        {Qt::Key_Z, kCtrl, "y=a+b", 5}, // the two Backspaces
        {Qt::Key_Z, kCtrl, "y=", 2},    // the typing
        {Qt::Key_Z, kCtrl, "y=", 2},    // nothing more: setPlainText is no step
        {Qt::Key_Z, kCtrl | kShift, "y=a+b", 5},
        {Qt::Key_Y, kCtrl, "y=a", 3},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&memo, step.key, step.modifiers);
        QCOMPARE(memo.toPlainText(), step.text);
        QCOMPARE(int(memo.CursorPosition()), step.caret);
    }
    // A new edit ends what could be redone.
    QTest::keyClick(&memo, Qt::Key_Z, kCtrl);
    QTest::keyClicks(&memo, "c");
    QTest::keyClick(&memo, Qt::Key_Y, kCtrl);
    QCOMPARE(memo.toPlainText(), "y=a+bc");
    // A line end is a step of its own: the line typed before it stays.
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "z=1");
    QTest::keyClick(&memo, Qt::Key_Z, kCtrl);
    QCOMPARE(memo.toPlainText(), "y=a+bc\n");
    QTest::keyClick(&memo, Qt::Key_Z, kCtrl);
    QCOMPARE(memo.toPlainText(), "y=a+bc");
    // Typing after an undo is a step of its own, not the end of the step before.
    QTest::keyClicks(&memo, "+d");
    QTest::keyClick(&memo, Qt::Key_Z, kCtrl);
    QCOMPARE(memo.toPlainText(), "y=a+bc");
}

// Copy and cut give the selection with "\n" line ends; pasted and dropped text goes in only if
// the check takes the whole text it would make, and a refusal leaves text, caret and selection.
void MemoTest::clipboardAndOutsideTextPassTheCheck() {
    TShownMemo memo;
    QStringList checked;
    bool take = true;
    memo.SetInsertCheck([&](const QString& text) {
        checked << text;
        return take ? QString() : QStringLiteral("too long");
    });
    QSignalSpy refusals(&memo, &TMemo::InsertRefused);
    memo.setPlainText("y=a\nz=b");
    memo.SetSelection(2, 6);
    QTest::keyClick(&memo, Qt::Key_C, kCtrl);
    QCOMPARE(QApplication::clipboard()->text(), "a\nz=");
    QTest::keyClick(&memo, Qt::Key_X, kCtrl);
    QCOMPARE(memo.toPlainText(), "y=b");

    QApplication::clipboard()->setText("c\r\nd\re");
    QTest::keyClick(&memo, Qt::Key_V, kCtrl);
    QCOMPARE(checked, QStringList{"y=c\nd\neb"});
    QCOMPARE(memo.toPlainText(), "y=c\nd\neb");
    QCOMPARE(int(memo.CursorPosition()), 7);

    take = false;
    memo.SetSelection(1, 3);
    QTest::keyClick(&memo, Qt::Key_Insert, kShift);
    QCOMPARE(checked.last(), "yc\nd\ne\nd\neb");
    QCOMPARE(refusals.count(), 1);
    QMimeData dropped;
    dropped.setText("q");
    // A drop reaches the widget that took the drag's entry.
    // A refused drop is not accepted, so a move leaves the text where it was dragged from.
    const auto dragAndDrop = [&] {
        QDragEnterEvent enter(QPoint(6, 10), Qt::MoveAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(memo.viewport(), &enter);
        QDropEvent drop(QPointF(6, 10), Qt::MoveAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(memo.viewport(), &drop);
        return enter.isAccepted() && drop.isAccepted();
    };
    QVERIFY(!dragAndDrop());
    // Told once the drop is over, not inside it.
    QCOMPARE(refusals.count(), 1);
    QTRY_COMPARE(refusals.count(), 2);
    QCOMPARE(refusals.last().first().toString(), "too long");
    QCOMPARE(checked.last(), "qy=c\nd\neb");
    QCOMPARE(memo.toPlainText(), "y=c\nd\neb");
    QCOMPARE(memo.SelectedText(), "=c");

    take = true;
    QVERIFY(dragAndDrop());
    QCOMPARE(memo.toPlainText(), "qy=c\nd\neb");
    // A clipboard without text changes nothing and asks nothing.
    checked.clear();
    QApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(&memo, Qt::Key_V, kCtrl);
    QVERIFY(checked.isEmpty());
    QCOMPARE(memo.toPlainText(), "qy=c\nd\neb");
}

// Clicked where the caret of a position is drawn, the caret goes to that position: in text of
// mixed widths and scripts, on the second line, and far along a long line scrolled to its end.
void MemoTest::clicksLandWhereTheCaretIsDrawn() {
    TShownMemo memo(400);
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    const QString line = QString::fromUtf16(u"Wy = ααβ*iiMM + e\u0301\t(x)");
    memo.setPlainText(line + "\n" + line);
    for (qsizetype position = 0; position <= memo.TextLength(); ++position) {
        if (position % (line.size() + 1) == 17) continue; // between "e" and its mark
        memo.SetCursorPosition(position);
        const QPoint at = CaretPoint(memo);
        memo.SetCursorPosition(0);
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(memo.CursorPosition(), position);
    }

    // Below the last line is the end of the text.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {},
                      QPoint(5, memo.viewport()->height() - 2));
    QCOMPARE(memo.CursorPosition(), memo.TextLength());

    const QString longLine = "y=" + QStringLiteral("a1+").repeated(300000) + "a1";
    memo.setPlainText(longLine);
    QTest::keyClick(&memo, Qt::Key_End);
    QVERIFY(memo.horizontalScrollBar()->value() > 0);
    const qsizetype end = longLine.size();
    for (qsizetype position : {end, end - 1, end - 7}) {
        memo.SetCursorPosition(position);
        const QPoint at = CaretPoint(memo);
        QVERIFY(memo.viewport()->rect().contains(at));
        memo.SetCursorPosition(end);
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(memo.CursorPosition(), position);
    }
    // A drag from there selects what it passes over.
    memo.SetCursorPosition(end - 6);
    const QPoint from = CaretPoint(memo);
    memo.SetCursorPosition(end);
    const QPoint to = CaretPoint(memo);
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, memo.viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &move);
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(memo.SelectedText(), "+a1+a1");
}

void MemoTest::aLongLineScrollsToTheCaret() {
    TShownMemo memo;
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("a%1=b").arg(i);
    lines[20] = "w=" + QString(200000, u'x');
    memo.setPlainText(lines.join(u'\n'));
    QCOMPARE(memo.LineCount(), 40);
    QVERIFY(memo.WidestLine() > 200000);
    QCOMPARE(memo.verticalScrollBar()->value(), 0);
    // A page down moves the view with the caret.
    QTest::keyClick(&memo, Qt::Key_PageDown);
    const int page = memo.verticalScrollBar()->value();
    QVERIFY(page >= 3);
    QCOMPARE(memo.CursorPosition(), lines.mid(0, page).join(u'\n').size() + 1);

    memo.SetCursorPosition(memo.TextLength());
    QVERIFY(memo.verticalScrollBar()->value() > 30);
    QVERIFY(memo.viewport()->rect().contains(CaretPoint(memo)));
    // Up into the long line keeps the column; End goes along it, Home back.
    for (int i = 0; i < 19; ++i)
        QTest::keyClick(&memo, Qt::Key_Up);
    QCOMPARE(memo.horizontalScrollBar()->value(), 0);
    QTest::keyClick(&memo, Qt::Key_End);
    QVERIFY(memo.horizontalScrollBar()->value() > 100000);
    QVERIFY(memo.viewport()->rect().contains(CaretPoint(memo)));
    QTest::keyClick(&memo, Qt::Key_X);
    QTest::keyClick(&memo, Qt::Key_Home);
    QCOMPARE(memo.horizontalScrollBar()->value(), 0);
    QVERIFY(memo.toPlainText().contains("w=" + QString(200001, u'x') + "\n"));
    // Emptied, nothing is wider than the box.
    memo.clear();
    QCOMPARE(memo.WidestLine(), 0.0);
    QCOMPARE(memo.horizontalScrollBar()->maximum(), 0);
}

// What an input method composes shows at the caret and is no text until committed.
void MemoTest::anInputMethodComposesThenCommits() {
    TShownMemo memo;
    memo.setPlainText("y=b");
    memo.SetCursorPosition(2);
    const int before = CaretPoint(memo).x();
    QInputMethodEvent composing(QStringLiteral("al"), {});
    QApplication::sendEvent(&memo, &composing);
    QCOMPARE(memo.toPlainText(), "y=b");
    QVERIFY(CaretPoint(memo).x() > before);
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf16(u"α"));
    QApplication::sendEvent(&memo, &committed);
    QCOMPARE(memo.toPlainText(), QString::fromUtf16(u"y=αb"));
    QCOMPARE(int(memo.CursorPosition()), 3);
    const QWidget& widget = memo;
    QCOMPARE(widget.inputMethodQuery(Qt::ImSurroundingText).toString(),
             QString::fromUtf16(u"y=αb"));
}

// A drag selects characters, after a double click whole words, after a third click whole lines;
// held past the box's edge it scrolls on, a few lines a step.
void MemoTest::theMouseSelectsByCharactersWordsAndLines() {
    TShownMemo memo;
    QStringList lines{"y = alpha*beta", "z = gamma"};
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("a%1=b").arg(i);
    memo.setPlainText(lines.join(u'\n'));
    const auto pointOf = [&memo](qsizetype position) {
        memo.SetCursorPosition(position);
        return CaretPoint(memo) + QPoint(1, 0);
    };
    const auto dragTo = [&memo](QPoint to) {
        QMouseEvent move(QEvent::MouseMove, to, memo.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &move);
    };
    const QPoint inAlpha = pointOf(6), inBeta = pointOf(11), inGamma = pointOf(20);
    QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, inAlpha);
    QCOMPARE(memo.SelectedText(), "alpha");
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, inAlpha);
    QCOMPARE(memo.SelectedText(), "y = alpha*beta\n");
    dragTo(inGamma);
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, inGamma);
    QCOMPARE(memo.SelectedText(), "y = alpha*beta\nz = gamma\n");

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, inAlpha);
    dragTo(inBeta);
    QCOMPARE(memo.SelectedText(), "alpha*beta");
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, inBeta);

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, inAlpha);
    dragTo(QPoint(inAlpha.x(), memo.viewport()->height() + 5));
    const int firstStep = memo.verticalScrollBar()->value();
    QCOMPARE(firstStep, 1);
    QTRY_VERIFY(memo.verticalScrollBar()->value() > firstStep + 2);
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, inAlpha);
    const int held = memo.verticalScrollBar()->value();
    QVERIFY(memo.SelectedText().startsWith("pha*beta\nz = gamma\n"));
    QTest::qWait(200);
    QCOMPARE(memo.verticalScrollBar()->value(), held);
}

QTEST_MAIN(MemoTest)
#include "controls_memo_test.moc"
