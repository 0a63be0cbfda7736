/*
 * Builds the texts the report would otherwise read from a main window: the coverage-probability
 * items, the statistics table's name column, and the window's fields as an opened model leaves
 * them. ReportWindowTextsOf copies the opened result's title, description, model, trials and
 * probability, and takes the correlation tick from the project. It then redraws the quantity
 * grid's distribution cells from the project as it stands now and cuts the grids into columns with
 * Column. Each column is its heading followed by one cell per row.
 */
#include "files/reportcaptions.h"

#include "files/modelcommands.h"
#include "texts/captioncompositions.h"
#include "texts/captionlists.h"

namespace {

// One column of a grid: its heading, then one cell per row.
QStringList Column(const QString& heading, const QList<QStringList>& rows, int col) {
    // A row shorter than col gives an empty cell, because value returns a default text. So the
    // column still has exactly one cell per row after its heading.
    QStringList cells{heading};
    for (const QStringList& row : rows)
        cells << row.value(col);
    return cells;
}

} // namespace

QStringList CoverageProbabilityItems() {
    return {QStringLiteral("p = 68,27%"), QStringLiteral("p = 90%"), QStringLiteral("p = 95%"),
            QStringLiteral("p = 95,45%"), QStringLiteral("p = 99%"), QStringLiteral("p = 99,73%")};
}

void SetStatisticsCaptions(const TCaptionList& captions, TTextGrid& statistics) {
    const std::vector<TCaptionPieces>& names = StatisticsNamePieces();
    for (int row = 0; row < int(names.size()); ++row)
        statistics.SetCell(0, row, ComposePieces(names[row], captions));
}

TReportWindowTexts ReportWindowTextsOf(const TCaptionList& captions, const TOpenResult& opened,
                                       const Project& project) {
    TReportWindowTexts w;
    // As the window shows an opened file's fields.
    w.Title = FieldTextAsOpened(opened.Titulo, captions.Text(85));
    w.Description = FieldTextAsOpened(opened.Desc.join(u'\n'), captions.Text(86));
    w.BudgetHeading = captions.Text(181);
    w.ModelText = opened.update.modelText;
    w.Trials = opened.trials;
    w.ProbabilityIndex = opened.coverageIndex;
    // An index outside the six items gives an empty text rather than failing.
    w.ProbabilityText = CoverageProbabilityItems().value(opened.coverageIndex);
    w.CorrelationChecked = project.CorrelationConnected;
    // A regression input opens undefined and is defined once its curve is connected.
    TGridRows quantities = opened.update.quantityGrid;
    // The grid is copied first, so only the copy's distribution cells change and the opened result
    // stays as it was read.
    RefreshDistributionCells(project, DistributionListItems(captions), quantities);
    // Each heading gets a leading blank. Columns 0, 1 and 2 of the quantity grid hold the names,
    // units and distributions.
    w.InputGridNames = Column(u' ' + captions.Text(62), quantities, 0);
    w.InputGridUnits = Column(u' ' + captions.Text(78), quantities, 1);
    w.InputGridDistributions = Column(u' ' + captions.Text(107), quantities, 2);
    // The descriptions are column 2 of the symbol table, not of the quantity grid.
    w.UnitGridDescriptions = Column(u' ' + captions.Text(17), opened.update.symbolTable, 2);
    for (const TCaptionComposition& c : CaptionCompositions())
        w.Captions.insert(c.name, ComposePieces(c.pieces, captions));
    return w;
}
