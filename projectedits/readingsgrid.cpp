#include "projectedits/readingsgrid.h"

#include "projectedits/readingstext.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

namespace {

// The data columns of each mode, left to right: true for an S, false for an X.
const std::vector<bool>& DataColumns(int mode) {
    static const std::vector<bool> columns[ReadingMode::Count] = {
        {false}, {true, false}, {true, false, false, true}, {true, false}, {true, false, true}};
    static const std::vector<bool> none;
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

std::vector<TCellText> PastedCells(const QString& clipboard, int col, int row, int colCount,
                                   int rowCount) {
    auto inside = [&](int c, int r) { return c >= 1 && r >= 1 && c < colCount && r < rowCount; };
    std::vector<TCellText> writes;
    if (inside(col, row)) writes.push_back({col, row, QString()});
    const QStringList lines = SplitLines(clipboard);
    for (int k = 0; k < lines.size() && row + k < rowCount; ++k) {
        const QStringList fields = SplitReadingFields(lines[k]);
        for (int m = 0; m < fields.size(); ++m)
            if (inside(col + m, row + k))
                writes.push_back({col + m, row + k, CellOfField(fields[m])});
    }
    return writes;
}

QString CopiedBlock(const std::function<QString(int col, int row)>& cell, int left, int top,
                    int right, int bottom) {
    QString text;
    for (int r = top; r <= bottom; ++r) {
        QStringList row;
        for (int c = left; c <= right; ++c)
            row.append(cell(c, r));
        text += row.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

std::optional<TCellPos> FirstInvalidReading(const TReadingCells& cells) {
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        for (int c = 0; c < cells[r].size(); ++c) {
            double value = 0;
            if (!cells[r][c].isEmpty() && !TryStrToFloat(cells[r][c], value))
                return TCellPos{c + 1, r + 1};
        }
    return std::nullopt;
}

QString NotAValidNumberMessage(const QString& cellText) {
    return cellText + QString::fromUtf8(" no es un número válido.");
}
