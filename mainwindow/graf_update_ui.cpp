// "Update parameters": the core derives the quantity list from the model text
// (updateparameters.h); this handler hands it the window's values and writes the grids it
// returns.
#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "engine/samplememory.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/gridtexts_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textfile.h"
#include "projectedits/updateparameters.h"

#include <QComboBox>
#include <QSpinBox>
#include <new>

namespace {

// Writes `rows` below the heading row of `grid`, which gets one row per entry plus the heading.
void FillBelowHeadings(TStringGrid& grid, const TGridRows& rows) {
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            grid.SetCells(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
}

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

} // namespace

void TGraf::ButtonactualizClick(QObject*) {
    project.CalibrationModelOrder = 0;
    const QString model = ModelText();
    if (model.isEmpty()) return;

    TUpdateInput input;
    input.modelText = model;
    input.trials = SpinEdit1->value();
    input.distributionNames = Items(ComboBox2);
    input.correlationGrid = GridTexts(*StringGridCorrelation);
    TUpdateResult result;
    try {
        result = UpdateParameters(project, input, InputContext(), prompts());
    } catch (const std::bad_alloc&) {
        // The sample arrays are refused beyond the machine's memory before they are sized;
        // anything else that runs out is reported, never thrown into the event loop.
        result.modelText = model;
        prompts().ShowMessage(TMessageKind::Error, kOutOfMemory);
    }
    // The box loses its empty lines either way, as an edit that can be taken back; writing it
    // marks the model as edited.
    if (SplitLines(result.modelText) != SplitLines(model)) Memo1->ReplaceText(result.modelText);
    if (!result.updated) {
        // The model in the box is not the one in force: "Update parameters" stays offered.
        project.ModelEditedFlag = true;
        Memo1->setFocus();
        return;
    }
    ShowUpdatedQuantities(result);

    // The core has drawn every defined input again; the window shows the current row's page
    // and offers the run when every quantity is defined.
    for (const TRedrawFailure& failure : result.failures)
        prompts().ShowMessage(TMessageKind::Error, failure.text);
    AsStringGrid2Click(AsStringGrid2);
    CheckReady();
}

void TGraf::ShowUpdatedQuantities(const TUpdateResult& result) {
    project.ModelEditedFlag = false;
    ClearResults();

    FillBelowHeadings(*AsStringGrid2, result.quantityGrid);
    FillBelowHeadings(*StringGrid3, result.symbolTable);
    // After the first update the symbol table's editor opens on the current cell.
    StringGrid3->setEditTriggers(QAbstractItemView::AllEditTriggers);

    TTextGrid& contributions = Panel_with_trash.StringGrid1;
    contributions.Resize(4, static_cast<int>(result.contributionTable.size()));
    for (qsizetype r = 0; r < result.contributionTable.size(); ++r)
        for (qsizetype c = 0; c < result.contributionTable[r].size(); ++c)
            contributions.SetCell(static_cast<int>(c), static_cast<int>(r),
                                  result.contributionTable[r][c]);

    const TGridRows& correlation = result.correlationGrid;
    const int size = static_cast<int>(correlation.size());
    StringGridCorrelation->SetColCount(size);
    StringGridCorrelation->SetRowCount(size);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            StringGridCorrelation->SetCells(c, r, correlation[r].value(c));
    ShowCorrelationLink();
}
