// The file commands of the main window: save as, save, open (with "save first"), the
// command-line file and new model. The core (files/modelcommands.h) asks, stores, rebuilds
// the project and keeps the snapshot that tells whether the model changed; these handlers read
// the widgets into a file content and write back what an opened file holds.
#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "files/modelcommands.h"
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/gridtexts_ui.h"
#include "mainwindow/pictures_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textfile.h"
#include "texts/messagetable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>
#include <functional>

namespace {

// Empties columns 0 .. lastCol of every row from `firstRow` and cuts the grid to `rows` rows.
void CutGrid(TStringGrid& grid, int firstRow, int lastCol, int rows) {
    for (int r = firstRow; r < grid.RowCount(); ++r)
        for (int c = 0; c <= lastCol && c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QString());
    grid.SetRowCount(rows);
}

} // namespace

void TGraf::CreateFileCommands() {
    HookClick(iconsaveas, [this] { Guardar1Click(iconsaveas); });
    HookClick(iconsave, [this] { Guardarmodelo1Click(iconsave); });
    HookClick(iconopen, [this] { Abrir1Click(iconopen); });
    for (QLabel* icon : {iconsaveas, iconsave, iconopen})
        icon->setCursor(Qt::PointingHandCursor);
    const QSize face(24, 24);
    AsHyperBtnTrash = MakeBitmapButton(
        Memo1->parentWidget(), "AsHyperBtnTrash", QStringLiteral("btn_trash_"),
        QRect(QPoint(Memo1->x() + Memo1->width() - face.width(), Memo1->y() - face.height() - 2),
              face));
    AsHyperBtnTrash->setToolTip(QStringLiteral("New model"));
    connect(AsHyperBtnTrash, &TAsHyperBtn::OnClick, this,
            [this] { AsHyperBtnTrashClick(AsHyperBtnTrash); });
}

TModelFileContent TGraf::ModelFileContent() const {
    TSaveInput input;
    input.Titulo = Edit1->text();
    input.Desc = SplitLines(TransMemo1->toPlainText());
    input.Modelo = SplitLines(ModelText());
    input.Probabilidad = ComboBox1->currentIndex();
    input.Iteraciones = SpinEdit1->value();
    input.Correlated = project.CorrelationConnected;
    // Only a correlated model's file holds the coefficients; the grid of a model of many inputs
    // is large, and this is asked on every question of whether the model changed.
    if (input.Correlated) {
        input.CorrelationWidth = StringGridCorrelation->ColCount();
        input.CorrelationCoefficients =
            CorrelationCoefficients(input.CorrelationWidth, [this](int row, int column) {
                return StringGridCorrelation->Cells(column, row);
            });
    }
    input.SymbolTable = GridTexts(*StringGrid3).mid(1);
    return ModelFileContentFrom(project, input);
}

TModelFileContent TGraf::ComparableModel() const {
    return ComparableModelContent(ModelFileContent());
}

void TGraf::SaveAnimation(int firstStep, int lastStep) {
    constexpr int kStepWidth = 27;
    if (firstStep == 1) {
        ShapeGuardar->resize(0, ShapeGuardar->height());
        ShapeGuardar->show();
        ShapeGuardar->raise();
    }
    for (int i = firstStep; i <= lastStep; ++i) {
        ShapeGuardar->resize(kStepWidth * i, ShapeGuardar->height());
        ShapeGuardar->repaint();
        QThread::msleep(20);
    }
    if (lastStep == 10) {
        QThread::msleep(200);
        ShapeGuardar->hide();
    }
}

void TGraf::ShowTitle(const QString& title, bool caption) {
    if (title.isEmpty()) return;
    Label_titlefile->setText(title);
    if (caption) setWindowTitle(title);
}

void TGraf::Guardar1Click(QObject*) {
    TakeTypedCells();
    if (!ApplyPendingPage()) return;
    const TSaveOutcome saved = SaveModelCommand(project, TSaveCommand::SaveAs, document, prompts());
    ShowTitle(saved.title, true);
    SaveAnimation(1, 10);
}

void TGraf::Guardarmodelo1Click(QObject*) {
    TakeTypedCells();
    if (!ApplyPendingPage()) return;
    SaveAnimation(1, 5);
    const TSaveOutcome saved = SaveModelCommand(project, TSaveCommand::Save, document, prompts());
    ShowTitle(saved.title, true);
    SaveAnimation(6, 10);
}

TOpenInput TGraf::ModelOpenInput() {
    TOpenInput input;
    // A large trial count takes a while per quantity: the same bar as Apply's redraw.
    input.progress = [this](int index, int count) { ShowRedrawProgress(index, count); };
    input.trials = SpinEdit1->value();
    input.coverageIndex = ComboBox1->currentIndex();
    for (int i = 0; i < ComboBox2->count(); ++i)
        input.distributionNames.append(ComboBox2->itemText(i));
    input.correlationGrid = GridTexts(*StringGridCorrelation);
    return input;
}

void TGraf::ShowOpenedModel(const TOpenResult& opened) {
    Edit1->setText(FieldTextAsOpened(opened.Titulo, TitlePlaceholder));
    TransMemo1->setPlainText(FieldTextAsOpened(opened.Desc.join(u'\n'), DescriptionPlaceholder));
    {
        const QSignalBlocker memo(Memo1);
        Memo1->setPlainText(opened.update.modelText);
    }
    ShowModelScrollBars();
    {
        const QSignalBlocker spin(SpinEdit1);
        const QSignalBlocker list(ComboBox1);
        SpinEdit1->setValue(opened.trials);
        ComboBox1->setCurrentIndex(opened.coverageIndex);
    }
    ShowUpdatedQuantities(opened.update);
    // A curve fitted for fewer trials than the opened model runs must be connected again.
    if (project.CurveConnected &&
        project.RegressionTrials.size() <= static_cast<size_t>(project.SampledTrials))
        DisconnectCalibration();
    if (!opened.problems.isEmpty())
        prompts().ShowMessage(TMessageKind::Error, OpenProblemsMessage(opened.problems));
    AsStringGrid2->SetRow(1);
    AsStringGrid2Click(AsStringGrid2);
    CheckReady();
    if (!opened.correlationRead) return;
    if (!opened.correlation.message.isEmpty())
        prompts().ShowMessage(TMessageKind::Error, opened.correlation.message);
}

void TGraf::ShowOpened(const TOpenResult& opened, const TSaveOutcome& saved) {
    ShapeGuardar->hide();
    ShowTitle(saved.title, true);
    ShowOpenedModel(opened);
}

void TGraf::Abrir1Click(QObject*) {
    TakeTypedCells();
    if (!ApplyPendingPage()) return;
    const TOpenCommandOutcome outcome =
        OpenModelCommand(project, document, ModelOpenInput(), InputContext(), prompts(),
                         std::bind_front(&TGraf::ShowOpened, this));
    if (!outcome.opened) {
        ShapeGuardar->hide();
        ShowTitle(outcome.saved.title, true);
        return;
    }
    ShowTitle(outcome.title, false);
}

void TGraf::AbrirdeParametro(const QString& fileName) {
    // Read whole, as the open command reads: a file opened from the command line and saved
    // again must not lose its correlation, pooled settings, trials or probability, and the
    // title line must name the file a save will write.
    const TOpenCommandOutcome outcome =
        OpenModelFileCommand(project, document, fileName, ModelOpenInput(), InputContext(),
                             prompts(), std::bind_front(&TGraf::ShowOpened, this));
    ShapeGuardar->hide();
    ShowTitle(outcome.title, false);
}

void TGraf::AsHyperBtnTrashClick(QObject*) {
    TakeTypedCells();
    if (ModelText().isEmpty() || !ApplyPendingPage()) return;
    const TNewModelOutcome outcome =
        NewModelCommand(project, document, prompts(), [this] { ShowNewModel(); });
    // A new model shows its own title line.
    if (!outcome.made) ShowTitle(outcome.saved.title, true);
}

void TGraf::ShowNewModel() {
    ShowTitle(TitleLineText(project.ModelFileName, false), true);
    CutGrid(*AsStringGrid2, 1, 2, 2);
    CutGrid(*StringGrid3, 1, 2, 2);
    {
        const QSignalBlocker blocker(Memo1);
        Memo1->clear();
    }
    ShowModelScrollBars();
    ClearResults();
    CutGrid(*StringGridCorrelation, 0, 1, 2);
    StringGridCorrelation->SetColCount(2);
    ShowCorrelationLink();
    // The former input's page would apply into the blank record.
    ShowNoInput();
}
