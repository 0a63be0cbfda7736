// The RESULTS step: the Monte Carlo report text beside the density chart, the GUM report text
// over both behind the MCM/GUM switch, the scroll buttons of the two texts, and the hidden
// result texts' reset and relabelling.
#include "controls/ashyperbtn.h"
#include "controls/asslider.h"
#include "engine/histogram.h"
#include "engine/simulationrun.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"
#include "platform/numconv.h"
#include "projectedits/chartaxis.h"
#include "texts/messagetable.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineSeries>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {
// The switch slider runs from 0 to kSwitchMax, and kSwitchHalf splits it: positions 21 to 40 show
// the GUM panel, and positions 0 to 20 leave the Monte Carlo text and chart in view.
constexpr int kSwitchMax = 40;
constexpr int kSwitchHalf = kSwitchMax / 2;
// A glide's first step comes 100 ms after the release, and each later step comes 20 ms sooner,
// down to 20 ms: the steps fall at 100, 80, 60, 40, 20, 20, … ms.
constexpr int kGlideFirstInterval = 100;
constexpr int kGlideIntervalStep = 20;

// Mouse moves over a widget reach a handler of the window without a subclass.
class TMouseMoveHook : public QObject {
public:
    // The hook is the watched widget's child, so it is deleted with that widget. Mouse tracking is
    // turned on so that moves with no button held also reach it.
    TMouseMoveHook(QWidget* watched, std::function<void()> onMove)
        : QObject(watched), onMove_(std::move(onMove)) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter never takes the move: it calls the handler and then passes the event on
        // unchanged.
        if (event->type() == QEvent::MouseMove) onMove_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onMove_;
};

// A report text that only its width keeps from being seen whole (the GUM budget's table) scrolls
// across with the wheel, which would otherwise do nothing over it.
class TWheelAcross : public QObject {
public:
    explicit TWheelAcross(QTextEdit* view) : QObject(view), view_(view) {
        // Wheel turns over a text view arrive at its viewport, not at the view itself, so the
        // filter sits on the viewport.
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* across = view_->horizontalScrollBar();
        const bool upright = std::abs(wheel->angleDelta().y()) >= std::abs(wheel->angleDelta().x());
        // The wheel is redirected only when it turns mostly upright, the text has no vertical
        // range, there is a horizontal range and no modifier key is held. Any other wheel event
        // reaches the view as usual.
        if (!upright || view_->verticalScrollBar()->maximum() > 0 || across->maximum() <= 0 ||
            wheel->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        // The horizontal bar takes the upright turn and scrolls across. Returning true keeps the
        // view from handling the same turn a second time.
        QCoreApplication::sendEvent(across, event);
        return true;
    }

private:
    QTextEdit* view_;
};

QTextEdit* MakeReportView(QWidget* parent, const char* name, QRect geometry) {
    auto* view = new QTextEdit(parent);
    view->setObjectName(QLatin1String(name));
    view->setGeometry(geometry);
    view->setReadOnly(true);
    // With no wrapping, a wide table stays one row per line and gets a horizontal range, which is
    // what TWheelAcross scrolls.
    view->setLineWrapMode(QTextEdit::NoWrap);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    view->setFont(font);
    new TWheelAcross(view);
    return view;
}

TAsHyperBtn* MakeScrollButton(QWidget* parent, const char* name, bool up, QPoint at) {
    const QString base = up ? QStringLiteral("btn_scrollup_") : QStringLiteral("btn_scrolldown_");
    // Each button is 30×16 pixels and takes its pictures from the base name, one base for up and
    // one for down.
    return MakeBitmapButton(parent, name, base, QRect(at, QSize(30, 16)));
}

// An axis whose labels are the core's, as many as its room takes.
void LabelAxis(QCategoryAxis* axis, double low, double high, double length) {
    // Old labels are removed first, so a repeated call never piles up labels from an earlier
    // range.
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(low);
    axis->setRange(low, high);
    const QFontMetricsF metrics(axis->labelsFont());
    TAxisRoom room;
    room.length = length;
    room.digitWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    room.lineHeight = metrics.height();
    room.horizontal = axis->orientation() == Qt::Horizontal;
    for (const TAxisTick& tick : AxisTicks(low, high, room))
        if (!axis->categoriesLabels().contains(tick.label)) axis->append(tick.label, tick.value);
}

QCategoryAxis* MakeAxis(QChart* chart, const QString& title, Qt::Alignment side) {
    auto* axis = new QCategoryAxis(chart);
    axis->setTitleText(title);
    // Labels sit on their values, so each tick marks the number it shows and not the middle of a
    // category.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    axis->setLabelsFont(font);
    chart->addAxis(axis, side);
    return axis;
}
} // namespace

void TGraf::CreateStep5() {
    QWidget* step = Panel_step5;
    // The Monte Carlo text takes the left part of the step, and the chart panel sits to its right
    // at x 446.
    RichEdit1 = MakeReportView(step, "RichEdit1", QRect(16, 64, 420, 440));
    AsHyperBtn10 = MakeScrollButton(step, "AsHyperBtn10", true, QPoint(211, 46));
    AsHyperBtn11 = MakeScrollButton(step, "AsHyperBtn11", false, QPoint(211, 506));

    Panel10 = new QWidget(step);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setGeometry(446, 64, 335, 440);
    auto* chart = new QChart();
    chart->setTitle(QString());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    Series1 = new QLineSeries(chart);
    Series1->setName(QStringLiteral("MCM output"));
    Series1->setColor(QColor(0x2A, 0x6F, 0xB0));
    Series2 = new QLineSeries(chart);
    Series2->setName(QStringLiteral("GUM output"));
    Series2->setColor(QColor(0xD0, 0x3A, 0x2F));
    chart->addSeries(Series1);
    chart->addSeries(Series2);
    QCategoryAxis* bottom = MakeAxis(chart, QStringLiteral("Results"), Qt::AlignBottom);
    QCategoryAxis* left = MakeAxis(chart, QStringLiteral("Probability density"), Qt::AlignLeft);
    for (QLineSeries* series : {Series1, Series2}) {
        series->attachAxis(bottom);
        series->attachAxis(left);
    }
    Chart1 = new QChartView(chart, Panel10);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(0, 0, Panel10->width(), Panel10->height());
    Chart1->setRenderHint(QPainter::Antialiasing);
    // This call needs the axes attached and Chart1 in place, because it reads Chart1's axes and
    // Panel10's size. It gives the empty chart labelled axes from the start.
    ShowDensityChart(TDensityChart{});

    // The GUM panel is created after the text and the chart, so it sits above them as a sibling.
    // It covers both, and it stays hidden until the switch passes its middle.
    GUM_Panel = new QWidget(step);
    GUM_Panel->setObjectName(QStringLiteral("GUM_Panel"));
    GUM_Panel->setGeometry(10, 40, 775, 490);
    // The background is filled so that the text and chart beneath do not show through the panel.
    GUM_Panel->setAutoFillBackground(true);
    RichEditGUM = MakeReportView(GUM_Panel, "RichEditGUM", QRect(6, 24, 763, 440));
    AsHyperBtn12 = MakeScrollButton(GUM_Panel, "AsHyperBtn12", true, QPoint(372, 6));
    AsHyperBtn14 = MakeScrollButton(GUM_Panel, "AsHyperBtn14", false, QPoint(372, 466));
    GUM_Panel->hide();

    AsSlider2 = new TAsSlider(step);
    AsSlider2->setObjectName(QStringLiteral("AsSlider2"));
    AsSlider2->SetSkinStyle(TSkinStyle::bsBitmap);
    AsSlider2->SetBitmapBkgnd(PictureImage(QStringLiteral("slider_background"), QSize(160, 34)));
    AsSlider2->SetBitmapThumb(PictureImage(QStringLiteral("slider_thumb"), QSize(18, 18)));
    AsSlider2->SetShowBar(false);
    AsSlider2->SetMin(0);
    AsSlider2->SetMax(kSwitchMax);
    AsSlider2->SetBarLeft(44);
    AsSlider2->SetBarWidth(72);
    AsSlider2->SetBarTop(15);
    AsSlider2->SetBarHeight(4);
    AsSlider2->SetBounds(620, 4, 160, 34);
    // Position 0 is the Monte Carlo end, which matches the GUM panel being hidden.
    AsSlider2->SetPosition(0);
    // The timer is not started here; only releasing the slider starts it.
    TimerGum = new QTimer(this);
    TimerGum->setObjectName(QStringLiteral("TimerGum"));
    TimerGum->setInterval(kGlideFirstInterval);

    LabelHintGuardar = new QLabel(step);
    LabelHintGuardar->setObjectName(QStringLiteral("LabelHintGuardar"));
    LabelHintGuardar->setGeometry(16, 536, 500, 18);
    LabelHintGuardar->hide();

    connect(AsSlider2, &TAsSlider::OnChange, this,
            [this](QObject* sender, int position) { AsSlider2Change(sender, position); });
    connect(AsSlider2, &TAsSlider::OnMouseUp, this,
            [this](QObject* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                AsSlider2MouseUp(sender);
            });
    connect(TimerGum, &QTimer::timeout, this, [this] { TimerGumTimer(TimerGum); });
    // All four scroll buttons share one handler, which tells them apart by their sender.
    for (TAsHyperBtn* button : {AsHyperBtn10, AsHyperBtn11, AsHyperBtn12, AsHyperBtn14})
        connect(button, &TAsHyperBtn::OnClick, this,
                [this](QObject* sender) { AsHyperBtn11Click(sender); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(ComboBox1); });
    new TMouseMoveHook(step, [this] { Panel_step5MouseMove(Panel_step5); });

    CreateReportButtons();
    CreateRunControls();
    CreateExportButtons();
}

void TGraf::ClearResults() {
    DiscardResults(project);
    const QString unknown = Msg(kSlotUnknown);
    // Column 1 of rows 0 to 10 (eleven cells) of the hidden result grid shows the unknown mark.
    for (int row = 0; row <= 10; ++row)
        Panel_with_trash.StringGrid2.SetCell(1, row, unknown);
    Panel_with_trash.Resultado_res = unknown;
    // No figures of a model that is no longer the one shown.
    RichEdit1->clear();
    RichEditGUM->clear();
    ShowDensityChart(TDensityChart{});
}

void TGraf::ComboBox1Change(QObject*) {
    // Before any run there is no interval to relabel, so the change is ignored.
    if (!project.ResultsAvailableFlag) return;
    static const char* const literals[] = {
        " (p = 68,27%)  =  ", " (p = 90%)  =  ", " (p = 95%)  =  ",
        " (p = 95,45%)  =  ", " (p = 99%)  =  ", " (p = 99,73%)  =  "};
    const int index = ComboBox1->currentIndex();
    const QString literal =
        index >= 0 && index < int(std::size(literals)) ? QLatin1String(literals[index]) : QString();
    // Until the next run, report and clipboard show no interval for the old probability.
    Panel_with_trash.Label60 = Msg(kSlotConfidenceInterval) + literal + Msg(kSlotUnknown);
    Panel_with_trash.Label28 =
        Msg(kSlotCenteredNotation) + QStringLiteral(" = ") + Msg(kSlotUnknown);
}

void TGraf::AsSlider2Change(QObject*, int position) {
    // Example: position 20 hides the GUM panel and position 21 shows it.
    GUM_Panel->setVisible(position > kSwitchHalf);
}

void TGraf::AsSlider2MouseUp(QObject*) {
    TimerGum->start(kGlideFirstInterval);
}

void TGraf::TimerGumTimer(QObject*) {
    // At either end the glide stops, and its interval goes back to 100 ms for the next release.
    const int position = AsSlider2->Position();
    if (position == AsSlider2->Min() || position == AsSlider2->Max()) {
        TimerGum->stop();
        TimerGum->setInterval(kGlideFirstInterval);
        return;
    }
    // Between the ends, the thumb moves one step toward the nearer end. Example: a release at 25
    // moves it to 26, 27, … 40, which takes fifteen ticks. A release at exactly 20 glides down to
    // 0.
    AsSlider2->SetPosition(position <= kSwitchHalf ? position - 1 : position + 1);
    AsSlider2->update();
    if (TimerGum->interval() > kGlideIntervalStep)
        TimerGum->setInterval(TimerGum->interval() - kGlideIntervalStep);
}

void TGraf::AsHyperBtn11Click(QObject* sender) {
    // AsHyperBtn10 and AsHyperBtn11 scroll the Monte Carlo text, and the other two buttons scroll
    // the GUM text. Buttons 10 and 12 scroll up.
    QTextEdit* view = sender == AsHyperBtn10 || sender == AsHyperBtn11 ? RichEdit1 : RichEditGUM;
    const bool up = sender == AsHyperBtn10 || sender == AsHyperBtn12;
    // Performed by the text after the click handler has returned, as a posted request.
    QScrollBar* bar = view->verticalScrollBar();
    // The bar is given as the context object, so the posted step is dropped if the bar is gone
    // before it runs.
    QMetaObject::invokeMethod(
        bar,
        [bar, up] {
            bar->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                  : QAbstractSlider::SliderSingleStepAdd);
        },
        Qt::QueuedConnection);
}

void TGraf::Panel_step5MouseMove(QObject*) {
    // Any mouse move over the results step hides the hint line.
    LabelHintGuardar->hide();
}

void TGraf::ShowDensityChart(const TDensityChart& chart) {
    QList<QPointF> mcm, gum;
    // The vertical maximum is taken over both series, so the taller curve sets the top.
    double yMax = 0.0;
    for (const TChartPoint& p : chart.Series1) {
        mcm.append(QPointF(p.x, p.y));
        yMax = std::max(yMax, p.y);
    }
    for (const TChartPoint& p : chart.Series2) {
        gum.append(QPointF(p.x, p.y));
        yMax = std::max(yMax, p.y);
    }
    Series1->replace(mcm);
    Series2->replace(gum);

    // An empty chart keeps axes of its own: without labels their titles would fall together.
    const double halfClass =
        mcm.size() > 1 ? (mcm.back().x() - mcm.front().x()) / (2 * (mcm.size() - 1)) : 0.0;
    double xLow = mcm.isEmpty() ? 0.0 : mcm.front().x() - halfClass;
    double xHigh = mcm.isEmpty() ? 1.0 : mcm.back().x() + halfClass;
    // With a single point, halfClass is 0, so xLow equals xHigh and the range becomes point ± 1.
    // This avoids an axis of zero length.
    if (!(xHigh > xLow)) {
        xLow -= 1.0;
        xHigh += 1.0;
    }
    // A 5% margin above the highest density keeps the peak off the top edge. An empty or flat
    // chart gets 0 to 1 instead.
    const double yHigh = yMax > 0.0 ? yMax * 1.05 : 1.0;
    // The plot's room: the panel less the axes' titles and labels, the legend and margins.
    const double width = Panel10->width() - 90;
    const double height = Panel10->height() - 110;
    const auto axes = Chart1->chart()->axes();
    // Only category axes are labelled: a horizontal axis gets the x range, and a vertical axis
    // gets 0 to yHigh.
    for (QAbstractAxis* axis : axes) {
        auto* category = qobject_cast<QCategoryAxis*>(axis);
        if (!category) continue;
        if (axis->orientation() == Qt::Horizontal)
            LabelAxis(category, xLow, xHigh, width);
        else
            LabelAxis(category, 0.0, yHigh, height);
    }
}
