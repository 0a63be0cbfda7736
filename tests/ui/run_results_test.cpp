// The run button in the window and the results step: the run end to end, its refusals and
// failures, the message pump's guard, the MCM/GUM switch and the hidden result texts.
#include "runfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/asslider.h"
#include "controls/memo.h"
#include "engine/simulationrun.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textfile.h"

#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

namespace {
constexpr int kTrials = 100000;

QString CounterText(const TShellFixture& f) {
    QString text;
    ReadTextFile(f.folder.path() + QStringLiteral("/Velmora/velmora_result_counter.ini"), text);
    return text.trimmed();
}

// Records the widths the progress bar takes.
class TWidthLog : public QObject {
public:
    explicit TWidthLog(QWidget* bar) { bar->installEventFilter(this); }
    int widest = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            widest = std::max(widest, static_cast<QWidget*>(watched)->width());
        return false;
    }
};

// A turn of the mouse wheel over the text, as the window system delivers it: to the widget under
// the pointer, the text's viewport. Negative notches scroll down.
void TurnWheel(QTextEdit* view, int notches) {
    QWidget* under = view->viewport();
    const QPointF at = QRectF(under->rect()).center();
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
}

QPoint SwitchPoint(int position) {
    // BarLeft 44, BarWidth 72 over 0..40.
    return QPoint(44 + (position * 72 + 20) / 40, 17);
}
} // namespace

class RunResultsTest : public QObject {
    Q_OBJECT

private slots:
    void runFromTypedModel();
    void runEndToEnd();
    void runFromAnotherStepLightsOnlyTheResults();
    void uninitialisedInputSelectsItsRow();
    void failedRunThenNextRunWorks();
    void outputWithoutSpreadShowsNoResults();
    void pressDuringPumpGivesOneRun();
    void switchGlidesToGumAndBack();
    void textsScrollWithWheelBarAndButtons();
    void probabilityChangeBeforeAnyRun();
    void overLongNameLengthensOnlyItsOwnRow();
};

void RunResultsTest::runFromTypedModel() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit1->setValue(kTrials);
    g.Memo1->setPlainText(QStringLiteral("y = a + b"));
    g.ButtonactualizClick(g.Buttonactualiz);
    QCOMPARE(g.project.ParameterList.size(), size_t(3));

    // Each input chosen in the grid, its kind in the list, its entries typed, then applied.
    const auto apply = [&g](const QString& name, int code, QLineEdit* value, QLineEdit* spread,
                            const QString& spreadText, QPushButton* button) {
        for (int row = 1; row < g.AsStringGrid2->RowCount(); ++row)
            if (g.AsStringGrid2->Cells(0, row) == name) g.AsStringGrid2->SetRow(row);
        g.ComboBox2->setCurrentIndex(code);
        emit g.ComboBox2->activated(code);
        value->setText(name == QStringLiteral("a") ? QStringLiteral("10") : QStringLiteral("5"));
        spread->setText(spreadText);
        g.Button4Click(button);
    };
    apply(QStringLiteral("a"), DistCode::Normal, g.Edit1_Normal, g.Edit2_Normal,
          QStringLiteral("0.2"), g.Button1);
    apply(QStringLiteral("b"), DistCode::Rectangular, g.Edit1_Rectangular, g.Edit2_Rectangular,
          QStringLiteral("0.3"), g.Button6);
    QCOMPARE(f.prompts->log, QStringList());
    QVERIFY(g.AsHyperBtn1->Enabled());

    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(g.ActiveStep(), 5);
    QCOMPARE(g.Series1->count(), 100);
    QCOMPARE(g.Series2->count(), 100);
    QVERIFY(std::fabs(g.project.SimulStats.Resultado - 15.0) < 0.01);
    QCOMPARE(g.Panel_with_trash.Resultado_res,
             g.Panel_with_trash.StringGrid2.Cell(1, StatRow::Mean));
    QVERIFY(g.barritaseca->isHidden());
    QVERIFY(!g.project.SimulationRunning);
    // The budget rows name each input's kind from the input grid.
    const QString gum = g.RichEditGUM->toPlainText();
    QVERIFY(gum.contains(g.AsStringGrid2->Cells(2, 2).left(11)));
}

void RunResultsTest::runEndToEnd() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    LoadTwoInputs(g, kTrials);
    TWidthLog widths(g.barritaavance);
    g.AsHyperBtn1->SetEnabled(true);
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));

    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(g.ActiveStep(), 5);
    QVERIFY(!g.project.SimulationRunning);
    QVERIFY(g.project.ResultsAvailableFlag);
    QVERIFY(g.barritaseca->isHidden());
    QVERIFY(g.barritaavance->isHidden());
    QCOMPARE(g.barritaavance->width(), 1);
    QCOMPARE(widths.widest, 260);

    // The chart: both series from the run's histogram, axes titled as designed.
    QCOMPARE(g.Series1->name(), QStringLiteral("MCM output"));
    QCOMPARE(g.Series2->name(), QStringLiteral("GUM output"));
    QCOMPARE(g.Series1->count(), 100);
    QCOMPARE(g.Series2->count(), 100);
    const auto axes = g.Chart1->chart()->axes();
    QStringList titles;
    for (const QAbstractAxis* axis : axes)
        titles << axis->titleText();
    titles.sort();
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Probability density"), QStringLiteral("Results")}));

    // The hidden result texts hold the run's values.
    const TTrashPanel& t = g.Panel_with_trash;
    QCOMPARE(t.StringGrid2.Cell(1, StatRow::Trials), QString::number(kTrials));
    QVERIFY(t.Resultado_res != Msg(1));
    QCOMPARE(t.Resultado_res, t.StringGrid2.Cell(1, StatRow::Mean));
    QVERIFY(std::fabs(g.project.SimulStats.Resultado - 15.0) < 0.01);
    QVERIFY(!t.Label60.endsWith(Msg(1)));

    // The report texts, rendered with their attributes, and the page names of the counter.
    const QStringList gumLines = g.RichEditGUM->toPlainText().split(u'\n');
    QCOMPARE(gumLines.value(0), QStringLiteral("UNNAMED PROJECT"));
    QVERIFY(gumLines.contains(QStringLiteral("GUM UNCERTAINTY BUDGET")));
    const QTextBlock title = g.RichEditGUM->document()->firstBlock();
    QVERIFY(title.charFormat().font().bold() ||
            title.begin().fragment().charFormat().font().bold());
    bool monospacedRow = false;
    for (QTextBlock b = g.RichEditGUM->document()->firstBlock(); b.isValid(); b = b.next())
        if (b.text().startsWith(QStringLiteral(" a ")))
            monospacedRow = b.begin().fragment().charFormat().font().family() ==
                            QStringLiteral("Liberation Mono");
    QVERIFY(monospacedRow);
    QVERIFY(!g.RichEdit1->toPlainText().isEmpty());
    QCOMPARE(QString(t.TransMemo2).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             g.RichEdit1->toPlainText());
    QCOMPARE(CounterText(f), QStringLiteral("0"));
    QVERIFY(g.project.ReportHtmlPath.endsWith(QStringLiteral("/Velmora/Report000000.html")));
    QVERIFY(g.project.ReportChartPath.endsWith(QStringLiteral("/Velmora/Chart000000.jpg")));
    QVERIFY(g.project.ReportHtmlText.contains(QStringLiteral("src=\"Chart000000.jpg\"")));

    // A scroll button's line step is done by the text after the click.
    QScrollBar* bar = g.RichEdit1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    g.AsHyperBtn11Click(g.AsHyperBtn11);
    QCOMPARE(bar->value(), 0);
    QTRY_COMPARE(bar->value(), bar->singleStep());
    g.AsHyperBtn11Click(g.AsHyperBtn10);
    QTRY_COMPARE(bar->value(), 0);

    // The hint line goes away over the step's background.
    g.LabelHintGuardar->show();
    QMouseEvent move(QEvent::MouseMove, QPointF(700, 540),
                     g.Panel_step5->mapToGlobal(QPointF(700, 540)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(g.Panel_step5, &move);
    QVERIFY(g.LabelHintGuardar->isHidden());

    // A new coverage probability after a run: the interval lines read "Unknown".
    g.ComboBox1->setCurrentIndex(4);
    g.ComboBox1Change(g.ComboBox1);
    QCOMPARE(t.Label60, Msg(7) + QStringLiteral(" (p = 99%)  =  ") + Msg(1));
    QCOMPARE(t.Label28, Msg(9) + QStringLiteral(" = ") + Msg(1));

    // Update parameters or a new model clear the result values and the texts on the step.
    QVERIFY(!g.RichEdit1->toPlainText().isEmpty());
    g.ClearResults();
    for (int row = 0; row <= 10; ++row)
        QCOMPARE(t.StringGrid2.Cell(1, row), Msg(1));
    QCOMPARE(t.Resultado_res, Msg(1));
    QCOMPARE(g.RichEdit1->toPlainText(), QString());
    QVERIFY(!g.project.ResultsAvailableFlag);
}

void RunResultsTest::runFromAnotherStepLightsOnlyTheResults() {
    TShellFixture f;
    TGraf& g = f.graf();
    QVERIFY(ShowReadyToRun(g, kTrials));
    // Step 3 chosen with the mouse, which then goes straight to the run button.
    QTest::mouseMove(g.LA_S3, QPoint(5, 5));
    QVERIFY(!g.ho_S3->isHidden());
    QTest::mouseClick(g.LA_S3, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(g.ActiveStep(), 3);
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(g.ActiveStep(), 5);
    const auto& items = g.MenuItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const bool lit = !items[i].hover->isHidden() || !items[i].active->isHidden();
        QVERIFY2(lit == (i == 4), qPrintable(items[i].hover->objectName()));
    }
}

void RunResultsTest::uninitialisedInputSelectsItsRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    LoadTwoInputs(g, kTrials);
    g.project.ParameterList[2].Inicializado = false;
    TStringGrid* grid = g.AsStringGrid2;
    grid->SetRowCount(4);
    int clicks = 0;
    grid->OnClick = [&clicks, click = grid->OnClick] {
        ++clicks;
        if (click) click();
    };
    g.AsHyperBtn1Click(g.AsHyperBtn1);

    QCOMPARE(f.prompts->log, QStringList{QStringLiteral("plain: ") + Msg(3)});
    QCOMPARE(grid->Row(), 3);
    QCOMPARE(clicks, 1);
    QCOMPARE(g.ActiveStep(), 1);
    QVERIFY(!g.project.SimulationRunning);
    QVERIFY(g.project.SimulationResults.empty());
    QVERIFY(g.RichEdit1->toPlainText().isEmpty());
    QCOMPARE(g.Series1->count(), 0);
    QVERIFY(g.barritaseca->isHidden());
    QVERIFY(
        !QFile::exists(f.folder.path() + QStringLiteral("/Velmora/velmora_result_counter.ini")));
}

void RunResultsTest::failedRunThenNextRunWorks() {
    TShellFixture f;
    TGraf& g = f.graf();
    // Half of the values of x are negative: the logarithm fails during the evaluation.
    UseModel(g, MakeModelProject(QStringLiteral("y = ln(x)"),
                                 {{QStringLiteral("x"), DistCode::Normal, 0.0, 1.0, {}}}, kTrials));
    g.AsHyperBtn1Click(g.AsHyperBtn1);

    QCOMPARE(f.prompts->log,
             QStringList{QStringLiteral("error: Invalid floating point operation")});
    QVERIFY(!g.project.SimulationRunning);
    QVERIFY(g.barritaseca->isHidden());
    QVERIFY(g.barritaavance->isHidden());
    QCOMPARE(g.ActiveStep(), 1);

    f.prompts->log.clear();
    UseModel(g,
             MakeModelProject(QStringLiteral("y = ln(x)"),
                              {{QStringLiteral("x"), DistCode::Normal, 10.0, 0.1, {}}}, kTrials));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(g.ActiveStep(), 5);
    QCOMPARE(g.Series1->count(), 100);
    QVERIFY(!g.project.SimulationRunning);
}

void RunResultsTest::outputWithoutSpreadShowsNoResults() {
    TShellFixture f;
    TGraf& g = f.graf();
    UseModel(g, MakeModelProject(QStringLiteral("y = 2"), {}, kTrials));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList{QStringLiteral("error: ") + kOutputHasNoSpread});
    QCOMPARE(g.ActiveStep(), 1);
    QCOMPARE(g.Series1->count(), 0);
    QVERIFY(g.RichEdit1->toPlainText().isEmpty());
    QVERIFY(g.barritaseca->isHidden());
    QVERIFY(!g.project.SimulationRunning);
}

void RunResultsTest::pressDuringPumpGivesOneRun() {
    TShellFixture f;
    TGraf& g = f.graf();
    QVERIFY(ShowReadyToRun(g, kTrials));

    // Waiting until the run takes its messages: a press by hand and a posted call of the handler.
    bool sawRunning = false;
    bool called = false;
    QMetaObject::invokeMethod(
        &g,
        [&] {
            called = true;
            sawRunning = g.project.SimulationRunning;
            g.AsHyperBtn1Click(g.AsHyperBtn1);
        },
        Qt::QueuedConnection);
    const QPoint at(120, 20);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            g.AsHyperBtn1,
            new QMouseEvent(type, at, g.AsHyperBtn1->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    // A key that would change M.
    QCoreApplication::postEvent(g.SpinEdit1,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));

    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QVERIFY(called);
    QVERIFY(sawRunning);
    QTest::qWait(50);
    QCOMPARE(CounterText(f), QStringLiteral("0"));
    QCOMPARE(g.SpinEdit1->value(), kTrials);
    QVERIFY(!g.project.SimulationRunning);
    QCOMPARE(f.prompts->log, QStringList());
}

void RunResultsTest::switchGlidesToGumAndBack() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.LA_S1Click(g.LA_S5);
    TAsSlider* s = g.AsSlider2;
    QCOMPARE(s->Position(), 0);
    QVERIFY(g.GUM_Panel->isHidden());

    QTest::mousePress(s, Qt::LeftButton, {}, SwitchPoint(21));
    QCOMPARE(s->Position(), 21);
    QVERIFY(!g.GUM_Panel->isHidden());
    QTest::mouseRelease(s, Qt::LeftButton, {}, SwitchPoint(21));
    QVERIFY(g.TimerGum->isActive());

    // Each tick moves one step; the wait before it was 100, 80, 60, 40, then 20 ms.
    QList<int> waits;
    while (s->Position() < 40) {
        waits << g.TimerGum->interval();
        g.TimerGumTimer(g.TimerGum);
    }
    QCOMPARE(waits.size(), 19);
    QCOMPARE(waits.mid(0, 5), (QList<int>{100, 80, 60, 40, 20}));
    QCOMPARE(waits.count(20), 15);
    QVERIFY(g.TimerGum->isActive());
    g.TimerGumTimer(g.TimerGum);
    QVERIFY(!g.TimerGum->isActive());
    QCOMPARE(g.TimerGum->interval(), 100);
    QVERIFY(!g.GUM_Panel->isHidden());

    // Exactly half-way: the Monte Carlo side comes to the front and the thumb glides back.
    QTest::mousePress(s, Qt::LeftButton, {}, SwitchPoint(20));
    QCOMPARE(s->Position(), 20);
    QVERIFY(g.GUM_Panel->isHidden());
    QTest::mouseRelease(s, Qt::LeftButton, {}, SwitchPoint(20));
    QTRY_COMPARE_WITH_TIMEOUT(s->Position(), 0, 3000);
    QTRY_VERIFY(!g.TimerGum->isActive());
    QVERIFY(g.GUM_Panel->isHidden());
}

void RunResultsTest::textsScrollWithWheelBarAndButtons() {
    TShellFixture f;
    TGraf& g = f.graf();
    QVERIFY(ShowReadyToRun(g, kTrials));
    const auto showSide = [&g](int side) {
        QTest::mouseClick(g.AsSlider2, Qt::LeftButton, {}, SwitchPoint(side));
        QTRY_COMPARE(g.GUM_Panel->isVisible(), side > 20);
    };

    // Two inputs, one of a long name: the GUM budget is as high as its view holds but wider, and
    // the wheel scrolls it across.
    const TInputDef mass{
        QStringLiteral("reference_weight_conventional_mass"), DistCode::Normal, 10.0, 0.2, {}};
    const TInputDef b{QStringLiteral("b"), DistCode::Rectangular, 5.0, 0.3, {}};
    UseModel(g, MakeModelProject(QStringLiteral("y = reference_weight_conventional_mass + b"),
                                 {mass, b}, 20000));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    showSide(40);
    QScrollBar* across = g.RichEditGUM->horizontalScrollBar();
    QCOMPARE(g.RichEditGUM->verticalScrollBar()->maximum(), 0);
    QVERIFY(across->maximum() > 0);
    TurnWheel(g.RichEditGUM, -1);
    QVERIFY(across->value() > 0);
    TurnWheel(g.RichEditGUM, 1);
    QCOMPARE(across->value(), 0);

    // Forty inputs: both texts are higher than their views.
    std::vector<TInputDef> inputs;
    QStringList names;
    for (int i = 1; i <= 40; ++i) {
        names << QStringLiteral("a%1").arg(i);
        inputs.push_back({names.back(), DistCode::Normal, double(i), 0.1, {}});
    }
    UseModel(g, MakeModelProject(QStringLiteral("y = ") + names.join(u'+'), inputs, 20000));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    const struct {
        QTextEdit* view;
        TAsHyperBtn* up;
        TAsHyperBtn* down;
        int side; // of the MCM/GUM switch
    } texts[] = {{g.RichEdit1, g.AsHyperBtn10, g.AsHyperBtn11, 0},
                 {g.RichEditGUM, g.AsHyperBtn12, g.AsHyperBtn14, 40}};
    for (const auto& t : texts) {
        showSide(t.side);
        QScrollBar* bar = t.view->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);

        // The wheel scrolls the text, and the thumb is where the text is.
        TurnWheel(t.view, -1);
        QVERIFY2(bar->value() > 0, qPrintable(t.view->objectName()));
        TurnWheel(t.view, 1);
        QCOMPARE(bar->value(), 0);

        // The scroll bar's arrows move the text by a line, the thumb with it.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->value();
        const QRect downArrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                             QStyle::SC_ScrollBarAddLine, bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow.center());
        QCOMPARE(bar->value(), bar->singleStep());

        // The line buttons above and below the text still step it a line.
        QTest::mouseClick(t.down, Qt::LeftButton);
        QTRY_COMPARE(bar->value(), 2 * bar->singleStep());
        QTest::mouseClick(t.up, Qt::LeftButton);
        QTest::mouseClick(t.up, Qt::LeftButton);
        QTRY_COMPARE(bar->value(), 0);
    }
}

void RunResultsTest::probabilityChangeBeforeAnyRun() {
    TShellFixture f;
    TGraf& g = f.graf();
    const QString interval = g.Panel_with_trash.Label60;
    const QString centred = g.Panel_with_trash.Label28;
    g.ComboBox1->setCurrentIndex(0);
    g.ComboBox1Change(g.ComboBox1);
    QCOMPARE(g.Panel_with_trash.Label60, interval);
    QCOMPARE(g.Panel_with_trash.Label28, centred);
}

// A name of thousands of characters is shown whole in the budget; the other rows keep their
// designed width instead of each being padded to it.
void RunResultsTest::overLongNameLengthensOnlyItsOwnRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    const QString name = QString(5000, u'L');
    UseModel(g, MakeModelProject(QStringLiteral("y = a + ") + name,
                                 {{QStringLiteral("a"), DistCode::Normal, 10.0, 0.2, {}},
                                  {name, DistCode::Rectangular, 5.0, 0.3, {}}},
                                 kTrials));
    g.AsHyperBtn1->SetEnabled(true);
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(g.ActiveStep(), 5);
    QStringList rows;
    for (const QString& line : g.RichEditGUM->toPlainText().split(u'\n'))
        if (line.startsWith(QStringLiteral(" a ")) || line.startsWith(u' ' + name + u' '))
            rows << line;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].size(), 93);
    QVERIFY(rows[1].size() < name.size() + 100);
}

QTEST_MAIN(RunResultsTest)
#include "run_results_test.moc"
