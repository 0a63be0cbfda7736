/*
 * Maps between the readings window's grid and a ReadingsText. ReadingCellsFromText splits the held
 * text with SplitReadingFields into rows of cells. ReadingsTextFromCells writes the edited cells
 * back with the mode's tag, using quoting that SplitReadingFields undoes. FirstInvalidReading
 * checks the cells before they are stored. Column counts and headings come from one per-mode
 * table, so the grid and the text agree on the number of fields.
 */
#include "projectedits/readingsgrid.h"

#include "projectedits/readingstext.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

namespace {

// The data columns of each mode, left to right: true for an S, false for an X.
const std::vector<bool>& DataColumns(int mode) {
    // Indexed by mode in ReadingMode order; for example, SXXS (2) gives S, X, X, S, so
    // ReadingGridColumns returns 4 + 1 = 5.
    static const std::vector<bool> columns[ReadingMode::Count] = {
        {false}, {true, false}, {true, false, false, true}, {true, false}, {true, false, true}};
    static const std::vector<bool> none;
    // An unknown mode has no data columns, so the grid keeps only the row-number column and no
    // cell is filled.
    return mode >= 0 && mode < ReadingMode::Count ? columns[mode] : none;
}

QString CellOfField(const QString& field) {
    return field == u'&' ? QString() : field;
}

bool ReadsBackAsOneField(const QString& cell) {
    if (cell.startsWith(u'"')) return false;
    for (QChar c : cell)
        if (c.unicode() <= 0x20) return false;
    return true;
}

// Blanks around a reading carry nothing, and kept they would make the field quoted, which
// the evaluation of the readings does not take as a number.
QString FieldOfCell(const QString& typed) {
    const QString cell = Trim(typed);
    if (cell.isEmpty()) return QStringLiteral("&");
    if (ReadsBackAsOneField(cell)) return cell;
    // Inner quotes are doubled so SplitReadingFields reads the cell back whole; for example, a b
    // becomes "a b" and "5 becomes """5".
    return u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

int ReadingGridColumns(int mode) {
    return static_cast<int>(DataColumns(mode).size()) + 1;
}

QStringList ReadingGridHeadings(int mode, const QString& symbol, const QString& standard) {
    QStringList headings{QStringLiteral("Nº")};
    for (bool isS : DataColumns(mode))
        headings.append(isS ? standard : symbol);
    return headings;
}

TReadingCells ReadingCellsFromText(const QString& text, int mode, int n) {
    const int dataCols = ReadingGridColumns(mode) - 1;
    TReadingCells cells(std::max(n, 0), QStringList(dataCols, QString()));
    const QStringList lines = SplitLines(text);
    // A text of another mode, or one of fewer than three lines, is ignored, and the grid starts
    // with n rows of empty cells.
    if (lines.size() <= 2 || lines[0] != ReadingModeTag(mode)) return cells;
    for (int r = 1; r <= n && r < lines.size(); ++r) {
        const QStringList fields = SplitReadingFields(lines[r]);
        for (int c = 0; c < dataCols && c < fields.size(); ++c)
            cells[r - 1][c] = CellOfField(fields[c]);
    }
    return cells;
}

QString ReadingsTextFromCells(int mode, const TReadingCells& cells) {
    QStringList lines{ReadingModeTag(mode)};
    for (const QStringList& row : cells) {
        QStringList fields;
        for (const QString& cell : row)
            fields.append(FieldOfCell(cell));
        lines.append(fields.join(u'\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<TCellPos> FirstInvalidReading(const TReadingCells& cells) {
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        for (int c = 0; c < cells[r].size(); ++c) {
            double value = 0;
            // Empty cells pass; the position is one-based because grid row 0 and column 0 hold the
            // headings.
            if (!cells[r][c].isEmpty() && !TryStrToFloat(cells[r][c], value))
                return TCellPos{c + 1, r + 1};
        }
    return std::nullopt;
}

QString NotAValidNumberMessage(const QString& cellText) {
    return cellText + QString::fromUtf8(" no es un número válido.");
}
