#pragma once
// The result texts of the hidden panel Panel_with_trash. They are data holders, not views: the
// run writes them, the report and the clipboard export read them back.

#include <QString>
#include <QStringList>

// A grid of texts addressed like the window's string grids: Cell(column, row). Reads outside
// the grid give the empty text and writes outside it are ignored.
class TTextGrid {
public:
    TTextGrid() = default;
    TTextGrid(int colCount, int rowCount) { Resize(colCount, rowCount); }

    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }

    // Keeps the cells that exist in both sizes.
    void Resize(int colCount, int rowCount) {
        colCount = colCount < 0 ? 0 : colCount;
        rowCount = rowCount < 0 ? 0 : rowCount;
        QStringList cells;
        cells.reserve(colCount * rowCount);
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < colCount; ++c)
                cells.append(Cell(c, r));
        cells_ = std::move(cells);
        cols_ = colCount;
        rows_ = rowCount;
    }
    QString Cell(int col, int row) const {
        return Inside(col, row) ? cells_[row * cols_ + col] : QString();
    }
    void SetCell(int col, int row, const QString& text) {
        if (Inside(col, row)) cells_[row * cols_ + col] = text;
    }

private:
    bool Inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols_ && row < rows_;
    }
    int cols_ = 0;
    int rows_ = 0;
    QStringList cells_;
};

// Rows of the statistics table StringGrid2 (column 0 the names, column 1 the values).
namespace StatRow {
constexpr int Trials = 0, Mean = 1, Variance = 2, StdDev = 3, Skewness = 4, Kurtosis = 5,
              Maximum = 6, Minimum = 7, Mode = 8, Median = 9, Range = 10, Count = 11;
}

struct TResultTexts {
    TTextGrid StringGrid2{2, StatRow::Count}; // the statistics table
    TTextGrid StringGrid1;                    // the contribution table, one row per symbol
    QString Resultado_res;                    // the result line (the mean)
    QString Label12;                          // the normality line
    QString Label15;                          // scratch copy of the coverage-interval line
    QString Label28;                          // the centred-notation line
    QString Label57;                          // a caption set with the language
    QString Label60;                          // the coverage-interval line
    QString Label_semiintervalo;              // the half-width of the interval

    // Texts of the run that the report reads beside the labels above.
    QString CoverageIntervalLabel; // head of the interval line, continued by the GUM report
    QString ResultUnits;           // " " + the unit of the output quantity
};
