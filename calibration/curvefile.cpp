/*
 * Turns the calibration grid into the line list of a curve file and back, and checks a read file
 * before the grid takes it over. CurveFileLines writes three header lines and then the cells
 * column by column. ParseCurveFile reads that same layout and throws ConvertError naming the first
 * bad 1-based line. ReadCurveFile prefixes that message with the file's name. SaveCurveFile
 * refuses, before writing, any cell one line cannot hold. ApplyCurveFile copies the parsed data
 * into the grid with no further checks.
 */
#include "calibration/curvefile.h"

#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "texts/messagetable.h"

#include <QFileInfo>

namespace {

// Every parse refusal goes through here, so each message starts with "line N: ".
[[noreturn]] void BadLine(int line, const QString& why) {
    throw ConvertError(QStringLiteral("line %1: %2").arg(line).arg(why));
}

int WholeNumber(const QStringList& lines, int index, const QString& what) {
    // The index is 0-based and the refusal names line index + 1. A line past the end of the list
    // is read as an empty string, so a short file meets the number check instead of indexing
    // beyond the list.
    const QString text = index < lines.size() ? lines[index] : QString();
    int value = 0;
    if (!TryStrToInt(text, value))
        BadLine(index + 1,
                QStringLiteral("the %1 '%2' is not a whole number").arg(what, QuotedValue(text)));
    return value;
}

} // namespace

QStringList CurveFileLines(const TCalibrationGrid& grid) {
    QStringList lines;
    lines << QString::number(grid.Observations) << QString::number(grid.KindX)
          << QString::number(grid.KindY);
    for (int column = 0; column < 4; ++column)
        for (const TCalibrationGrid::TRow& row : grid.Rows) lines << row[column];
    return lines;
}

TCurveFileData ParseCurveFile(const QStringList& lines) {
    TCurveFileData file;
    // The count is checked first because the number of lines expected depends on it.
    const int n = WholeNumber(lines, 0, QStringLiteral("observation count"));
    if (n < TCalibrationGrid::kMinObservations)
        BadLine(1, QStringLiteral("%1 observations. %2").arg(n).arg(Msg(kSlotFewPairs)));
    if (n > TCalibrationGrid::kMaxObservations)
        BadLine(1, QStringLiteral("%1 observations; the grid holds at most %2")
                       .arg(n)
                       .arg(TCalibrationGrid::kMaxObservations));
    file.Observations = n;
    const QString kindNames[2] = {QStringLiteral("kind of X"), QStringLiteral("kind of Y")};
    for (int k = 0; k < 2; ++k) {
        const int kind = WholeNumber(lines, 1 + k, kindNames[k]);
        // The kinds must lie in the UncertaintyKind range, 0 (None) to 4 (Constant).
        if (kind < UncertaintyKind::None || kind > UncertaintyKind::Constant)
            BadLine(2 + k, QStringLiteral("the %1 is %2; it must be 0 to 4").arg(kindNames[k]).arg(kind));
        (k == 0 ? file.KindX : file.KindY) = kind;
    }
    const int needed = 3 + 4 * n;
    if (lines.size() < needed)
        BadLine(lines.size() + 1, QStringLiteral("the file ends; %1 observations need %2 lines")
                                      .arg(n)
                                      .arg(needed));
    // Lines beyond the data may exist only if they are blank after trimming, so trailing empty
    // lines are accepted.
    for (int i = needed; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            BadLine(i + 1, QStringLiteral("more lines than %1 observations fill").arg(n));
    // Sized to n before filling, so every row index used below exists.
    file.Rows.resize(static_cast<size_t>(n));
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < n; ++row) {
            const int index = 3 + column * n + row;
            const QString& text = lines[index];
            // Saved back, a NUL would make the file read as UTF-16: the grid could not open its
            // own file again.
            if (text.contains(QChar(u'\0')))
                BadLine(index + 1, QStringLiteral("a NUL character is no part of a number"));
            // The cell takes the text as it stands, as the grid takes any typed text: the
            // connection checks the numbers and names the cell it refuses.
            file.Rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
        }
    }
    return file;
}

TCurveFileData ReadCurveFile(const QString& path) {
    QString text;
    const QString name = QFileInfo(path).fileName();
    if (!ReadTextFile(path, text))
        throw VelmoraError(QStringLiteral("Cannot open file \"%1\".").arg(path));
    try {
        return ParseCurveFile(SplitLines(text));
    } catch (const ConvertError& e) {
        throw ConvertError(name + QStringLiteral(", ") + e.Text());
    }
}

void SaveCurveFile(const QString& path, const TCalibrationGrid& grid) {
    // A cell is one line of the file: a line break or a NUL in it would make a file that cannot
    // be read back.
    static const QString kColumns[4] = {QStringLiteral("X"), QStringLiteral("u(X)"),
                                        QStringLiteral("Y"), QStringLiteral("u(Y)")};
    // Every cell is checked before anything is written, so a refused cell stops the save before
    // the file is touched.
    for (size_t row = 0; row < grid.Rows.size(); ++row)
        for (int column = 0; column < 4; ++column) {
            const QString& cell = grid.Rows[row][static_cast<size_t>(column)];
            if (cell.contains(u'\r') || cell.contains(u'\n') || cell.contains(QChar(u'\0')))
                throw VelmoraError(
                    QStringLiteral("The cell %1 of row %2 holds '%3': a line break or a NUL "
                                   "character cannot be kept in a curve file. Nothing was saved.")
                        .arg(kColumns[column])
                        .arg(row + 1)
                        .arg(QuotedValue(cell)));
        }
    if (!WriteTextLines(path, CurveFileLines(grid), false))
        throw VelmoraError(QStringLiteral("Cannot create file \"%1\".").arg(path));
}

QString CurveFilePlace(int observations, int column, int row) {
    const int first = 4 + column * observations;
    if (row >= 0) return QStringLiteral("line %1").arg(first + row);
    return QStringLiteral("lines %1 to %2").arg(first).arg(first + observations - 1);
}

void ApplyCurveFile(TCalibrationGrid& grid, const TCurveFileData& file) {
    // SetObservations resizes Rows to n, then Rows is replaced whole by the file's n rows. Method,
    // OriginForced and Replicates are left as they were.
    grid.SetObservations(file.Observations);
    grid.KindX = file.KindX;
    grid.KindY = file.KindY;
    grid.Rows = file.Rows;
}
