/*
 * Reads the correlation grid into the project's correlation matrix and keeps the flag
 * CorrelationConnected in step with edits. Row 0 and column 0 of the grid hold quantity names, and
 * the cells above the diagonal hold the coefficients. ConnectCorrelation checks every coefficient
 * into a copy of the matrix, puts the copy in place and has CovarianceCholesky build the factor,
 * putting the old matrix back when that fails. CorrelationCellEdited breaks the link on an edit
 * that no longer matches the matrix, remembers the cell in TCorrelationLinkEdit, and restores the
 * link on Escape there. CorrelationBoxClicked routes the tick to these steps.
 */
#include "projectedits/correlationentry.h"

#include "engine/correlation.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/textutil.h"
#include "texts/messagetable.h"

namespace {

QString Cell(const TGridRows& grid, qsizetype row, qsizetype column) {
    // A row past the grid, or a column past the row through QList::value, reads as the empty text.
    return row < grid.size() ? grid[row].value(column) : QString();
}

qsizetype ColumnCount(const TGridRows& grid) {
    // The width of the first row is taken as the width of the grid.
    return grid.isEmpty() ? 0 : grid[0].size();
}

} // namespace

QString CorrelationCellFault(const TGridRows& grid, qsizetype row, qsizetype column,
                             const QString& fault) {
    return QStringLiteral("Correlation of %1 and %2: %3")
        .arg(QuotedValue(Cell(grid, row, 0)), QuotedValue(Cell(grid, 0, column)), fault);
}

bool HasCorrelationCoefficients(const TGridRows& grid) {
    const qsizetype columns = ColumnCount(grid);
    // Coefficient cells are those with 1 ≤ i < j, starting at column 2, so a grid of two columns
    // has none.
    for (qsizetype j = 2; j < columns; ++j)
        for (qsizetype i = 1; i < j; ++i)
            if (Cell(grid, i, j) != QStringLiteral("0")) return true;
    return false;
}

namespace {

// Whether the coefficient cell reads as the matrix's element.
bool ReadsAsMatrix(const Project& project, qsizetype row, qsizetype column, const QString& text) {
    const D2Array& matrix = project.CorrelationMatrix;
    // Grid cell (row, column) maps to matrix[column-1][row-1]. A row or column of 0 wraps to a
    // huge size_t, which fails the bounds checks.
    const auto i = static_cast<size_t>(row - 1), j = static_cast<size_t>(column - 1);
    double r = 0;
    // The comparison is exact: any text that parses to the stored double keeps the link, and any
    // other value breaks it.
    return j < matrix.size() && i < matrix[j].size() && TryStrToFloat(text, r) && r == matrix[j][i];
}

} // namespace

bool CorrelationCellKeepsLink(const Project& project, qsizetype row, qsizetype column,
                              const QString& text) {
    // With no link, or for a cell on or below the diagonal or in the name row, there is nothing to
    // break.
    if (!project.CorrelationConnected || row < 1 || column <= row) return true;
    return ReadsAsMatrix(project, row, column, text);
}

bool CorrelationCellEdited(Project& project, TCorrelationLinkEdit& broken, qsizetype row,
                           qsizetype column, bool restored, int width,
                           const std::function<QString(int row, int column)>& cell) {
    if (row < 1 || column <= row || column >= width) return false;
    const bool sameCell = broken.row == row && broken.column == column;
    if (!restored) {
        // An edit of another cell forgets the cell remembered, so Escape there can no longer
        // restore the link.
        if (!sameCell) broken = {};
        if (CorrelationCellKeepsLink(project, row, column,
                                     cell(static_cast<int>(row), static_cast<int>(column))))
            return false;
        project.CorrelationConnected = false;
        broken = {row, column};
        return true;
    }
    // Escape always forgets the remembered cell, whether or not it gives the link back.
    broken = {};
    // The link comes back only for Escape on the cell that broke it, while the link is still off
    // and the matrix holds width − 1 quantities. Even then every coefficient is checked again.
    if (!sameCell || project.CorrelationConnected ||
        project.CorrelationMatrix.size() != static_cast<size_t>(width - 1))
        return false;
    for (int j = 2; j < width; ++j)
        for (int i = 1; i < j; ++i)
            if (!ReadsAsMatrix(project, i, j, cell(i, j))) return false;
    project.CorrelationConnected = true;
    return true;
}

QString CorrelationButtonCaption(bool connected) {
    return Msg(connected ? kSlotDisconnect : kSlotConnect);
}

TCorrelationOutcome ConnectCorrelation(Project& project, TGridRows& grid, Prompts& prompts) {
    TCorrelationOutcome outcome;
    // Fewer than three rows means at most one quantity, so there is nothing to correlate and only
    // its diagonal cell is set.
    if (grid.size() < 3) {
        if (grid.size() > 1 && grid[1].size() > 1) grid[1][1] = QStringLiteral("1");
        project.CorrelationConnected = false;
        return outcome;
    }
    const size_t n = static_cast<size_t>(ColumnCount(grid) - 1);
    D2Array matrix = project.CorrelationMatrix;
    // The copy is grown or cut to n quantities, with new elements 0, and its diagonal is set to 1
    // whatever it held before.
    matrix.resize(n);
    for (size_t k = 0; k < n; ++k) {
        matrix[k].resize(n, 0.0);
        matrix[k][k] = 1.0;
    }
    for (size_t j = 2; j <= n; ++j)
        for (size_t i = 1; i < j; ++i) {
            const QString text = Cell(grid, static_cast<qsizetype>(i), static_cast<qsizetype>(j));
            double r = 0;
            const auto row = static_cast<qsizetype>(i), column = static_cast<qsizetype>(j);
            const bool number = TryStrToFloat(text, r);
            // A refusal returns before the project is touched, so the link stays as it was and the
            // refused cell is reported.
            if (!number || r > 1 || r < -1) {
                outcome.connected = project.CorrelationConnected;
                outcome.message = CorrelationCellFault(
                    grid, row, column,
                    number ? QStringLiteral("Matriz invàlida")
                           : QuotedValue(text) + QLatin1Char(' ') + Msg(kSlotNotReal));
                outcome.refusedRow = row;
                outcome.refusedColumn = column;
                return outcome;
            }
            // Both halves are written, which keeps the matrix symmetric.
            matrix[j - 1][i - 1] = matrix[i - 1][j - 1] = r;
        }

    // The checked matrix is put in place first, since CovarianceCholesky reads it from the
    // project; the previous matrix is kept so it can be put back.
    D2Array previous = std::move(project.CorrelationMatrix);
    project.CorrelationMatrix = std::move(matrix);
    bool made = false;
    try {
        made = CovarianceCholesky(project, grid[0], prompts);
    } catch (const VelmoraError&) {
        outcome.message = Msg(kSlotIllegalCorrelation);
    }
    // When the factor is not made, or an error is thrown, the old matrix returns and the link is
    // off.
    if (!made) project.CorrelationMatrix = std::move(previous);
    project.CorrelationConnected = made;
    outcome.connected = made;
    return outcome;
}

TCorrelationOutcome CorrelationBoxClicked(Project& project, TGridRows& grid, bool ticked,
                                          Prompts& prompts) {
    TCorrelationOutcome outcome;
    if (!ticked) {
        project.CorrelationConnected = false;
        return outcome;
    }
    if (!HasCorrelationCoefficients(grid)) {
        project.CorrelationConnected = false;
        outcome.showStep = true;
        return outcome;
    }
    // An existing link is kept as it is, and no new factor is computed.
    if (project.CorrelationConnected) {
        outcome.connected = true;
        return outcome;
    }
    return ConnectCorrelation(project, grid, prompts);
}
