/*
 * Turns clipboard text into a block of fields, works out which grid cells a pasted block writes,
 * and turns a range of cells back into clipboard text. PastedBlock feeds PastedCells. CopiedBlock,
 * given a passedOver predicate, writes rows that PastedCells with passOver puts back into the
 * cells they were copied from.
 */
#include "projectedits/gridpaste.h"

#include "platform/textfile.h"
#include "platform/textutil.h"
#include "projectedits/readingstext.h"

std::vector<QStringList> PastedBlock(const QString& clipboard, TPasteFields fields) {
    std::vector<QStringList> block;
    for (const QString& line : SplitLines(clipboard)) {
        QStringList row;
        if (fields == TPasteFields::Tabs) {
            for (const QString& field : line.split(u'\t'))
                row.append(Trim(field));
        } else {
            for (const QString& field : SplitReadingFields(line))
                row.append(field == u'&' ? QString() : field);
        }
        block.push_back(row);
    }
    return block;
}

std::vector<TCellText> PastedCells(const std::vector<QStringList>& block, int col, int row,
                                   int colCount, int rowCount, const TTakesValue& takesValue,
                                   bool passOver) {
    const auto takes = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < colCount && r < rowCount && takesValue(c, r);
    };
    std::vector<TCellText> writes;
    if (block.empty()) return writes;
    // The current cell is emptied first even when the first field lands on it, so it ends up
    // holding that field; a current cell that takes no value is left untouched.
    if (takes(col, row)) writes.push_back({col, row, QString()});
    // Lines below the grid's last row are dropped, and a field past the last column ends its line.
    for (int i = 0; i < static_cast<int>(block.size()) && row + i < rowCount; ++i) {
        const QStringList& fields = block[static_cast<size_t>(i)];
        int c = col;
        for (const QString& field : fields) {
            // With passOver, c skips ahead to the next cell of this row that takes a value. For
            // example, if column 2 takes none, three fields pasted at column 1 go to columns 1, 3
            // and 4.
            if (passOver)
                while (c < colCount && !takes(c, row + i))
                    ++c;
            if (c >= colCount) break;
            if (takes(c, row + i)) writes.push_back({c, row + i, field});
            ++c;
        }
    }
    return writes;
}

QString CopiedBlock(const std::function<QString(int col, int row)>& cell, int left, int top,
                    int right, int bottom, const TTakesValue& passedOver) {
    QString text;
    for (int r = top; r <= bottom; ++r) {
        QStringList row;
        for (int c = left; c <= right; ++c)
            if (!passedOver || passedOver(c, r)) row.append(cell(c, r));
        text += row.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}
