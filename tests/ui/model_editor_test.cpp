// The model editor: the model box's scroll bars and comma key, the function and Greek palettes,
// the editor's buttons on entering and leaving, the title and description placeholders and the
// step's language rows.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "files/modelopen.h"
#include "mainwindow/qtprompts_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

namespace {

// Runs a palette's timer tick by tick until it stops; the number of ticks.
int RunTimer(QTimer* timer, const std::function<void()>& tick) {
    int ticks = 0;
    while (timer->isActive() && ticks < 100) {
        tick();
        ++ticks;
    }
    return ticks;
}

TAsHyperBtn* Button(TGraf& g, const char* name) {
    return g.findChild<TAsHyperBtn*>(QLatin1String(name));
}

// The window shown and active on the model step, so focus moves are real.
void ShowModelStep(TGraf& g) {
    g.show();
    g.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.LA_S1Click(g.LA_S2);
}

} // namespace

class ModelEditorTest : public QObject {
    Q_OBJECT

private slots:
    void scrollBarsFollowLinesAndWidth();
    void pasteBeyondTheModelsLimitsIsRefused();
    void commaKeyBecomesPoint();
    void updateDropsEmptyLinesAsAnEdit();
    void aBarShownKeepsTheCaretInView();
    void aClosedMessageGivesTheBoxItsCaretBack();
    void functionPaletteInserts();
    void curveFunctionsNeedACurve();
    void functionPaletteAnimation();
    void greekPalette();
    void editorButtonsFollowTheFocus();
    void placeholders();
    void languageRows();
};

void ModelEditorTest::scrollBarsFollowLinesAndWidth() {
    TShellFixture f;
    TGraf& g = f.graf();
    const auto bars = [&g] {
        return std::pair(g.Memo1->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
                         g.Memo1->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
    };
    g.Memo1->setPlainText("y=a\na=1\nb=2\nc=3\nd=4");
    QCOMPARE(bars(), std::pair(false, false));
    QVERIFY(g.project.ModelEditedFlag);
    // Return on the fifth line: the caret's empty sixth line is out of view without the bar.
    g.Memo1->SetCursorPosition(g.Memo1->TextLength());
    QTest::keyClick(g.Memo1, Qt::Key_Return);
    QCOMPARE(bars(), std::pair(true, false));
    g.Memo1->setPlainText("y=a\na=1\nb=2\nc=3\nd=4\ne=5");
    QCOMPARE(bars(), std::pair(true, false));
    g.Memo1->setPlainText("y=" + QString(200, QLatin1Char('a')));
    QCOMPARE(bars(), std::pair(false, true));
    g.Memo1->setPlainText("y=" + QString(200, QLatin1Char('a')) + "\n1\n2\n3\n4\n5");
    QCOMPARE(bars(), std::pair(true, true));

    // Typed and taken back: only the line edited is measured again, and it is.
    g.Memo1->setPlainText("y=a\nb=1");
    g.Memo1->SetCursorPosition(g.Memo1->TextLength());
    QTest::keyClicks(g.Memo1, "+" + QString(150, QLatin1Char('c')));
    QCOMPARE(bars(), std::pair(false, true));
    QTest::keyClick(g.Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g.Memo1->toPlainText(), QString("y=a\nb=1"));
    QCOMPARE(bars(), std::pair(false, false));
    QTest::keyClick(g.Memo1, Qt::Key_Return);
    QTest::keyClicks(g.Memo1, "c=" + QString(150, QLatin1Char('d')));
    QTest::keyClick(g.Memo1, Qt::Key_Home);
    QTest::keyClick(g.Memo1, Qt::Key_Backspace);
    QCOMPARE(g.Memo1->toPlainText(), "y=a\nb=1c=" + QString(150, QLatin1Char('d')));
    QCOMPARE(bars(), std::pair(false, true));

    // A model opened, and a new one, show the bars of the lines they hold.
    TOpenResult opened;
    opened.update.modelText = "y=a\na=1\nb=2\nc=3\nd=4\ne=5";
    g.ShowOpenedModel(opened);
    QCOMPARE(bars(), std::pair(true, false));
    g.ShowNewModel();
    QCOMPARE(bars(), std::pair(false, false));
}

// A paste beyond what a model may hold (a line, or the whole text) is refused with the message
// of Update parameters, and the box keeps its text and its caret; a paste within them goes in.
void ModelEditorTest::pasteBeyondTheModelsLimitsIsRefused() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowModelStep(g);
    g.Memo1->setFocus();
    QTest::keyClicks(g.Memo1, "y=a");
    const struct {
        QString pasted;
        QString message; // empty: taken
    } cases[] = {
        {"+" + QString(1048573, u'b'),
         "error: Error. Line 1 of the model too long: 1048577 characters (at most 1048576)"},
        {"\r\n" + QString(1048577, u'b') + "\r\nz=1",
         "error: Error. Line 2 of the model too long: 1048577 characters (at most 1048576)"},
        {"\n" + QStringLiteral("b=1\n").repeated(1048576),
         "error: Error. Model too long: 4194308 characters (at most 4194304)"},
        {"+" + QString(1048572, u'b'), ""},
    };
    for (const auto& c : cases) {
        const QString before = g.Memo1->toPlainText();
        f.prompts->log.clear();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(g.Memo1, Qt::Key_V, Qt::ControlModifier);
        if (c.message.isEmpty()) {
            QVERIFY(f.prompts->log.isEmpty());
            QCOMPARE(g.Memo1->toPlainText(), before + c.pasted);
            continue;
        }
        QCOMPARE(f.prompts->log, QStringList({c.message}));
        QCOMPARE(g.Memo1->toPlainText(), before);
        QCOMPARE(g.Memo1->CursorPosition(), int(before.size()));
    }
    // The line at its limit is the model's: Update parameters takes it.
    QCOMPARE(g.Memo1->toPlainText().size(), 1048576);
}

void ModelEditorTest::commaKeyBecomesPoint() {
    TShellFixture f;
    TGraf& g = f.graf();
    QTest::keyClicks(g.Memo1, "y=2,5*x");
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=2.5*x"));
    // Pasted text keeps its commas; the parser judges them.
    g.Memo1->insertPlainText(",1");
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=2.5*x,1"));
    // The point is typed as any key: the typing is taken back at once.
    g.Memo1->clear();
    QTest::keyClicks(g.Memo1, "z=1,5");
    QTest::keyClick(g.Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g.Memo1->toPlainText(), QString());
}

// Update parameters drops the model's empty lines as an edit that can be taken back, the caret
// staying in its line.
void ModelEditorTest::updateDropsEmptyLinesAsAnEdit() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Memo1->setPlainText("y=a+b\n\na=c*2");
    g.Memo1->SetCursorPosition(10); // a=c|*2
    g.ButtonactualizClick(g.Buttonactualiz);
    QCOMPARE(g.Memo1->toPlainText(), "y=a+b\na=c*2");
    QCOMPARE(int(g.Memo1->CursorPosition()), 9);
    QVERIFY(!g.project.ParameterList.empty());
    QTest::keyClick(g.Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g.Memo1->toPlainText(), "y=a+b\n\na=c*2");
    QCOMPARE(int(g.Memo1->CursorPosition()), 10);
}

// The real message box of a refused update, closed: the window is active again, so the box shows
// its caret and the next key lands in it.
void ModelEditorTest::aClosedMessageGivesTheBoxItsCaretBack() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SetPrompts(std::make_unique<QtPrompts>(&g));
    ShowModelStep(g);
    g.Memo1->setFocus();
    QTest::keyClicks(g.Memo1, "y=a+");
    QStringList shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            // As a box leaves when no window manager hands the activation back.
            box->windowHandle()->requestActivate();
            box->accept();
        }
    });
    answer.start(20);
    g.ButtonactualizClick(g.Buttonactualiz);
    answer.stop();
    QCOMPARE(shown.size(), 1);
    QTRY_VERIFY(g.isActiveWindow());
    QVERIFY(g.Memo1->hasFocus());
    QTest::keyClicks(g.Memo1, "b");
    QCOMPARE(g.Memo1->toPlainText(), "y=a+b");
}

// A scroll bar shown by what is typed leaves the caret's line in view.
void ModelEditorTest::aBarShownKeepsTheCaretInView() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowModelStep(g);
    g.Memo1->setFocus();
    g.Memo1->setPlainText("y=a\na=1\nb=2\nc=3\nd=4");
    g.Memo1->SetCursorPosition(g.Memo1->TextLength());
    QApplication::clipboard()->setText("+" + QString(200, u'e'));
    QTest::keyClick(g.Memo1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(g.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QWidget& memo = *g.Memo1;
    const QRect caret = memo.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(g.Memo1->viewport()->geometry().contains(caret));
}

void ModelEditorTest::functionPaletteInserts() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Memo1->setPlainText("y=x+1");
    g.Memo1->SetSelection(2, 5);
    g.AsHyperBtn5Click(g.AsHyperBtn5); // open
    g.AsHyperBtn6Click(Button(g, "fnButton11"));
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=SQRT(x+1)"));
    QVERIFY(!g.Memo1->HasSelection());
    QCOMPARE(g.Memo1->CursorPosition(), 11);
    QVERIFY(g.FunctionPaletteClosing); // the palette closes after an insertion

    g.Memo1->setPlainText("y=");
    g.Memo1->SetCursorPosition(g.Memo1->TextLength());
    g.AsHyperBtn6Click(Button(g, "fnButton8"));
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=LN()"));

    g.Memo1->setPlainText("y=x+1");
    g.Memo1->SetSelection(2, 5);
    g.AsHyperBtn6Click(Button(g, "fnButton12"));
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=PI"));
    QVERIFY(f.prompts->log.isEmpty());
}

void ModelEditorTest::curveFunctionsNeedACurve() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Memo1->setPlainText("y=t");
    g.Memo1->SetSelection(2, 3);
    for (const char* name : {"ButtonYdeX", "ButtonXdeYOrd2"}) {
        Button(g, name)->show();
        g.AsHyperBtn6Click(Button(g, name));
        QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=t"));
        QCOMPARE(f.prompts->log.last(), QStringLiteral("information: There is no connected curve"));
    }
    g.project.CurveConnected = true;
    g.AsHyperBtn6Click(Button(g, "ButtonYdeX"));
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=REG_Y(t)"));
}

void ModelEditorTest::functionPaletteAnimation() {
    TShellFixture f;
    TGraf& g = f.graf();
    QVERIFY(g.AsPanel2->isHidden());
    g.AsHyperBtn5Click(g.AsHyperBtn5);
    QVERIFY(!g.AsPanel2->isHidden());
    QVERIFY(g.Timer4->isActive());
    // One button a tick: 23 function buttons, then the four curve buttons.
    g.Timer4Timer(g.Timer4);
    QVERIFY(!Button(g, "fnButton6")->isHidden());
    QVERIFY(Button(g, "fnButton7")->isHidden());
    QCOMPARE(RunTimer(g.Timer4, [&g] { g.Timer4Timer(g.Timer4); }), 26);
    for (TAsHyperBtn* button : g.FunctionButtons)
        QVERIFY(!button->isHidden());

    g.AsHyperBtn5Click(g.AsHyperBtn5); // close: curve buttons first, from the last
    g.Timer4Timer(g.Timer4);
    QVERIFY(Button(g, "ButtonXdeYOrd2")->isHidden());
    QVERIFY(!Button(g, "ButtonYdeXOrd2")->isHidden());
    for (int i = 0; i < 4; ++i)
        g.Timer4Timer(g.Timer4);
    QVERIFY(Button(g, "ButtonYdeX")->isHidden());
    QVERIFY(Button(g, "fnButton29")->isHidden());
    QVERIFY(!Button(g, "fnButton28")->isHidden());
    RunTimer(g.Timer4, [&g] { g.Timer4Timer(g.Timer4); });
    QVERIFY(g.AsPanel2->isHidden());
    for (TAsHyperBtn* button : g.FunctionButtons)
        QVERIFY(button->isHidden());
}

void ModelEditorTest::greekPalette() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.LabelGreekButtonClick(g.LabelGreekButton);
    QVERIFY(!g.GreekPaletteClosing);
    QCOMPARE(RunTimer(g.Timer3, [&g] { g.Timer3Timer(g.Timer3); }), 27);
    for (QPushButton* letter : g.LG)
        QVERIFY(!letter->isHidden());

    g.Memo1->setPlainText("y=a");
    g.Memo1->SetSelection(2, 3);
    g.LG1Click(g.LG[9]); // α
    QCOMPARE(g.Memo1->toPlainText(), QString::fromUtf16(u"y=α"));
    QVERIFY(g.GreekPaletteClosing);
    g.Timer3Timer(g.Timer3);
    QVERIFY(g.LG[26]->isHidden());
    QVERIFY(!g.LG[25]->isHidden());
    QCOMPARE(RunTimer(g.Timer3, [&g] { g.Timer3Timer(g.Timer3); }), 26);
    for (QPushButton* letter : g.LG)
        QVERIFY(letter->isHidden());
}

void ModelEditorTest::editorButtonsFollowTheFocus() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowModelStep(g);
    // Visible from the start until the box first loses the focus.
    QVERIFY(!g.Buttonactualiz->isHidden());
    g.Memo1->setFocus();
    QVERIFY(g.Memo1->hasFocus());
    g.LabelGreekButtonClick(g.LabelGreekButton);
    g.Timer3Timer(g.Timer3);
    g.StringGrid3->setFocus();
    QVERIFY(g.Buttonactualiz->isHidden());
    QVERIFY(g.AsHyperBtn5->isHidden());
    QVERIFY(g.LabelGreekButton->isHidden());
    QVERIFY(g.LG[0]->isHidden());
    g.Memo1->setFocus();
    QVERIFY(!g.Buttonactualiz->isHidden());
    QVERIFY(!g.AsHyperBtn5->isHidden());
    QVERIFY(!g.LabelGreekButton->isHidden());
}

void ModelEditorTest::placeholders() {
    TShellFixture f;
    TGraf& g = f.graf();
    const QString title = Msg(44), description = Msg(45);
    // Shown while the fields are empty, never their text.
    QCOMPARE(g.Edit1->placeholderText(), title);
    QCOMPARE(g.TransMemo1->placeholderText(), description);
    QCOMPARE(g.Edit1->text(), QString());
    QCOMPARE(g.TransMemo1->toPlainText(), QString());

    g.show();
    g.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QTest::mouseClick(g.Edit1, Qt::LeftButton);
    g.TransMemo1->setFocus();
    QCOMPARE(g.Edit1->text(), QString());
    QCOMPARE(g.TransMemo1->toPlainText(), QString());
}

void ModelEditorTest::languageRows() {
    TShellFixture f;
    TGraf& g = f.graf();
    QCOMPARE(g.Buttonactualiz->text(), QStringLiteral("Update parameters"));
    QCOMPARE(g.LabelSet->text(), QStringLiteral("Equations group"));
    QCOMPARE(g.StringGrid3->Cells(0, 0), QStringLiteral(" Parameter"));
    QCOMPARE(g.StringGrid3->Cells(1, 0), QStringLiteral(" Units"));
    QCOMPARE(g.StringGrid3->Cells(2, 0), QStringLiteral(" Description"));
    QCOMPARE(g.AsHyperBtn5->toolTip(), QStringLiteral("Insert function"));
    QCOMPARE(Button(g, "fnButton22")->Caption(), QStringLiteral("asin"));
    QCOMPARE(Button(g, "ButtonXdeY")->Caption(), QStringLiteral("Reg X(y)"));
}

QTEST_MAIN(ModelEditorTest)
#include "model_editor_test.moc"
