// The run button: the headless run with its progress bar drawn below the button, the results
// step and the report texts after it, and the one message pump of a run.
#include "controls/ashyperbtn.h"
#include "engine/evaluate.h"
#include "engine/simulationrun.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <new>

namespace {
constexpr int kTrackLeft = 18;
constexpr int kTrackTop = 468;
constexpr int kTrackHeight = 3;

// While the pump of a run runs, the user's input to any window is dropped: a press of the run
// button, a key in the model, a choice in a list or closing the window cannot act until the run
// has ended. Painting, timers and posted calls go through.
class TRunInputFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->isInputEvent()) return true;
        switch (event->type()) {
        case QEvent::Close:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

QFrame* MakeBar(QWidget* parent, const char* name, QColor colour, int width) {
    return MakeColourBar(parent, name, QRect(kTrackLeft, kTrackTop, width, kTrackHeight), colour);
}
} // namespace

void TGraf::CreateRunControls() {
    barritaseca =
        MakeBar(PanelContainer, "barritaseca", QColor(0x3A, 0x4B, 0x5E), ProgressTrackWidth);
    barritaavance = MakeBar(PanelContainer, "barritaavance", QColor(0x2A, 0x9D, 0x8F), 1);
    connect(AsHyperBtn1, &TAsHyperBtn::OnClick, this,
            [this](QObject* sender) { AsHyperBtn1Click(sender); });
}

TRunSnapshot TGraf::RunSnapshot() const {
    TRunSnapshot snapshot;
    snapshot.M = SpinEdit1->value();
    snapshot.CoverageIndex = ComboBox1->currentIndex();
    for (int row = 1; row <= static_cast<int>(project.ParameterList.size()); ++row) {
        snapshot.Units << AsStringGrid2->Cells(1, row);
        snapshot.Descriptions << StringGrid3->Cells(2, row);
    }
    // The run reads the headings only (the coefficients are the project's matrix): the whole
    // grid of a model of many inputs would cost the square of their number in texts.
    if (StringGridCorrelation->RowCount() > 0) {
        QStringList headings;
        for (int col = 0; col < StringGridCorrelation->ColCount(); ++col)
            headings << StringGridCorrelation->Cells(col, 0);
        snapshot.CorrelationGrid << headings;
    }
    snapshot.CorrelationTicked = project.CorrelationConnected;
    snapshot.Replicates = SpinEdit_gl_y->value();
    return snapshot;
}

void TGraf::DrawChart() {
    TRunInputFilter filter;
    qApp->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // What the messages just taken posted in turn (a queued press, a repaint) is taken too.
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&filter);
}

void TGraf::AsHyperBtn1Click(QObject*) {
    if (project.SimulationRunning) return;
    // A run uses what the window shows: the page's entries first (an update would refill the
    // page), then the model text.
    TakeTypedCells();
    if (!ApplyPendingPage() || !UpdatePendingModel()) return;

    TRunEnvironment environment;
    environment.Seed = RunSeed;
    // The curve functions read the replicates as the box holds them now.
    std::optional<TCurveData> curve = CurveDataOf(project);
    if (curve) curve->Replicates = SpinEdit_gl_y->value();
    environment.Curve = curve ? &*curve : nullptr;
    // The snapshot's M is the iterations box's value, which the box's exit adapts to.
    environment.ChangeTrialCount = [this](int) { SpinEdit1Exit(SpinEdit1); };
    environment.Progress.Show = [this] {
        barritaseca->show();
        barritaavance->resize(1, kTrackHeight);
        barritaavance->show();
        barritaavance->raise();
        barritaavance->repaint();
    };
    environment.Progress.Advance = [this](int width) {
        barritaavance->resize(width, kTrackHeight);
        barritaavance->repaint();
    };
    environment.Progress.Hide = [this] {
        barritaseca->hide();
        barritaavance->resize(1, kTrackHeight);
        barritaavance->hide();
    };

    // A run's failure ends it with the system's message; it never reaches the event loop.
    QString failure;
    TRunResult result;
    try {
        result = RunSimulation(project, RunSnapshot(), Panel_with_trash, prompts(), environment);
        if (result.Outcome == TRunOutcome::NotReady) {
            if (result.SelectRow > 0) AsStringGrid2->SetRow(result.SelectRow);
            return;
        }
        // The run's end is this handler's: the results step and the report come first.
        project.SimulationRunning = true;
        if (result.Outcome == TRunOutcome::Completed) {
            project.CalibrationModelOrder = result.CalibrationModelOrder;
            ShowDensityChart(result.Chart);
            LA_S1Click(LA_S5);
            PrePrint();
        }
    } catch (const VelmoraError& error) {
        failure = error.Text();
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("Out of memory");
    }
    project.SimulationRunning = true;
    DrawChart();
    environment.Progress.Hide();
    project.SimulationRunning = false;
    if (!failure.isEmpty()) prompts().ShowMessage(TMessageKind::Error, failure);
}
