// The CORRELATION MATRIX step: coefficients typed above the diagonal of StringGridCorrelation,
// the connect button and the CORRELATED box of the side menu. The checks, the matrix and the
// factor are the core's (correlationentry.h); the button, its caption and the box always show
// the project's link, which the run, a save and the report read.
#include "controls/ashyperbtn.h"
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/gridtexts_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "projectedits/correlationentry.h"
#include "projectedits/updateparameters.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

namespace {

// Cells below the diagonal look raised and disabled: grey, no text, a white line along the left
// and top edges and a black one along the bottom and right edges.
class TCorrelationDelegate : public TStringGridDelegate {
public:
    using TStringGridDelegate::TStringGridDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column(), row = index.row();
        if (!(col > 0 && col < row)) {
            TStringGridDelegate::paint(painter, option, index);
            return;
        }
        const QRect r = option.rect.adjusted(0, 0, -1, -1);
        painter->fillRect(option.rect, QColor(0xE2, 0xE2, 0xE2));
        painter->setPen(Qt::white);
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->drawLine(r.topLeft(), r.topRight());
        painter->setPen(Qt::black);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
    }
};

} // namespace

void TGraf::CreateCorrelationStep() {
    // The grid holds the square of the number of inputs in cells: only the headings and the
    // coefficients typed need items of their own, the rest read as an update writes them.
    StringGridCorrelation->ImpliedText = [](int col, int row) {
        return RebuiltCorrelationCell(col, row);
    };
    StringGridCorrelation->setItemDelegate(new TCorrelationDelegate(StringGridCorrelation));
    StringGridCorrelation->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGridCorrelation->SetEditorAlwaysOpen(true);
    StringGridCorrelation->OnSelectCell = [this](int col, int row) {
        return StringGridCorrelationSelectCell(StringGridCorrelation, col, row);
    };
    // The button reads "Disconnect" while the link is on, and then disconnects.
    connect(AsHyperBtnCorrelacionar, &TAsHyperBtn::OnClick, this, [this] {
        if (AsHyperBtnCorrelacionar->ButtonOn()) {
            project.CorrelationConnected = false;
            ShowCorrelationLink();
        } else {
            AsHyperBtnCorrelacionarClick(AsHyperBtnCorrelacionar);
        }
    });
    // A coefficient the user types, pastes or deletes while connected is not what the link
    // holds: the link goes, as the button would take it, so a run and a save use what is shown.
    // Escape gives the cell back its text and the link with it. The grid's fills by the program
    // (an update, an open) never come here.
    StringGridCorrelation->OnUserEdit = [this](int col, int row, bool restored) {
        TCorrelationLinkEdit edit = correlationLinkEdit;
        const bool changed = CorrelationCellEdited(
            project, edit, row, col, restored, StringGridCorrelation->ColCount(),
            [this](int r, int c) { return StringGridCorrelation->Cells(c, r); });
        if (changed) ShowCorrelationLink();
        correlationLinkEdit = edit;
    };
    connect(CheckBoxCorrelation, &QCheckBox::toggled, this,
            [this] { CheckBoxCorrelationClick(CheckBoxCorrelation); });
    HookClick(LabelCorrelated, [this] { LabelCorrelatedClick(LabelCorrelated); });
}

bool TGraf::StringGridCorrelationSelectCell(QObject*, int col, int row) {
    return !(col > 0 && row > 0) || row < col;
}

void TGraf::ShowCorrelationLink() {
    // Whatever changed the link, Escape no longer gives back an earlier one.
    correlationLinkEdit = {};
    const bool connected = project.CorrelationConnected;
    AsHyperBtnCorrelacionar->SetButtonOn(connected);
    AsHyperBtnCorrelacionar->SetCaption(CorrelationButtonCaption(connected));
    const QSignalBlocker blocker(CheckBoxCorrelation);
    CheckBoxCorrelation->setChecked(connected);
}

void TGraf::AsHyperBtnCorrelacionarClick(QObject*) {
    TGridRows grid = GridTexts(*StringGridCorrelation);
    const TCorrelationOutcome outcome = ConnectCorrelation(project, grid, prompts());
    // With a single input the core writes "1" into cell (1, 1).
    if (grid.size() > 1 && grid[1].size() > 1) StringGridCorrelation->SetCells(1, 1, grid[1][1]);
    if (!outcome.message.isEmpty()) prompts().ShowMessage(TMessageKind::Error, outcome.message);
    ShowCorrelationLink();
    // The refused cell becomes the current one, taking the keys.
    if (outcome.refusedRow > 0 && outcome.refusedColumn > 0) {
        StringGridCorrelation->setFocus();
        StringGridCorrelation->setCurrentCell(static_cast<int>(outcome.refusedRow),
                                              static_cast<int>(outcome.refusedColumn));
    }
}

void TGraf::CheckBoxCorrelationClick(QObject*) {
    TGridRows grid = GridTexts(*StringGridCorrelation);
    const TCorrelationOutcome outcome =
        CorrelationBoxClicked(project, grid, CheckBoxCorrelation->isChecked(), prompts());
    if (!outcome.message.isEmpty()) prompts().ShowMessage(TMessageKind::Error, outcome.message);
    if (outcome.showStep) LA_S1Click(LA_S4);
    ShowCorrelationLink();
}

void TGraf::LabelCorrelatedClick(QObject*) {
    CheckBoxCorrelation->toggle();
}
