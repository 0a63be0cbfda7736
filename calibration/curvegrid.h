#pragma once
// What the REGRESSION DATA step's grid shows and takes without the widget: the headings of the
// value and uncertainty columns by the kind chosen, and a block pasted from a spreadsheet.

#include <QString>
#include <utility>
#include <vector>

// Message slots of the headings of the value and the u column for an uncertainty kind; 0 means
// an empty heading.
std::pair<int, int> KindHeadingSlots(int kind);

struct TGridCellWrite {
    int col = 0;
    int row = 0;
    QString text;
    bool operator==(const TGridCellWrite&) const = default;
};

// The cells a paste of `clipboard` at the current cell (col, row) writes, in order: the current
// cell emptied, then field j of line i into (col + j, row + i). Lines end at CR LF, CR or LF (a
// final line end adds no line); fields are split at TAB only, so an empty spreadsheet cell stays
// an empty field; blanks around a field are dropped. Cells outside the data area (row 0, column
// 0, beyond the last row or column) are dropped. The correlation grid and the symbol table's
// descriptions take a pasted block so too.
std::vector<TGridCellWrite> PastedGridCells(const QString& clipboard, int col, int row,
                                            int colCount, int rowCount);
