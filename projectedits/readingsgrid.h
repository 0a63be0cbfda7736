#pragma once
// The readings window's grid without the widget: its columns and headings per reading mode,
// the cells shown for a held ReadingsText and the text written back, and the check of the
// typed numbers. Column 0 holds the row numbers and row 0 the headings; the data cells are
// columns 1.. and rows 1..n.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The grid's columns in a mode, the row-number column included (2, 3, 5, 3, 4).
int ReadingGridColumns(int mode);

// Row 0 of the grid: "Nº", then for each data column `symbol` (an X) or `standard` (an S).
QStringList ReadingGridHeadings(int mode, const QString& symbol, const QString& standard);

// The data cells: element r - 1 is grid row r, element c - 1 of it grid column c.
using TReadingCells = std::vector<QStringList>;

// The cells shown for a held text: filled from it when it has more than two lines (the tag and
// at least two rows) and its tag is the mode's, otherwise empty. Lines beyond row n and fields
// beyond the last column are not shown; a field "&" is an empty cell.
TReadingCells ReadingCellsFromText(const QString& text, int mode, int n);

// The ReadingsText of the cells: the mode's tag, then one line per row with the cells joined by
// TAB and "&" for an empty cell, lines separated by CR LF. Blanks around a cell are removed (a
// cell of blanks is empty); a cell that would still not read back as one field (a blank or
// control character inside, a leading quote) is written quoted.
QString ReadingsTextFromCells(int mode, const TReadingCells& cells);

// The first non-empty data cell, row by row, that is not a number; its grid column and row.
struct TCellPos {
    int col = 0;
    int row = 0;
    bool operator==(const TCellPos&) const = default;
};
std::optional<TCellPos> FirstInvalidReading(const TReadingCells& cells);

// The message for such a cell; never translated.
QString NotAValidNumberMessage(const QString& cellText);
