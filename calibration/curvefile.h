#pragma once
// Curve files (".vcv"): the calibration data of the grid, one value a line, CR LF: the
// observation count n, the X kind, the Y kind, then column by column (X, u(X), Y, u(Y)) the
// cell texts of rows 1 to n as typed. No fit results. A file is read whole and checked before
// anything takes it over; saves are atomic.

#include "calibration/curvefit.h"

#include <QString>
#include <QStringList>

// What a checked curve file holds.
struct TCurveFileData {
    int Observations = 0;
    int KindX = 0, KindY = 0;
    std::vector<TCalibrationGrid::TRow> Rows; // n rows
};

// The lines of the file for the grid: 3 + 4 x (the grid's data rows).
QStringList CurveFileLines(const TCalibrationGrid& grid);

// Checks the lines: n a whole number from 4 to TCalibrationGrid::kMaxObservations, the kinds
// 0 to 4, 3 + 4n lines (blank lines after them are allowed), no data line holding a NUL
// character. The data lines are taken as they stand, numbers or not (the connection checks
// them). Throws ConvertError naming the first bad line.
TCurveFileData ParseCurveFile(const QStringList& lines);

// Reads and checks a file; throws VelmoraError ("<file>, line N: ...", or a file that cannot be
// read) and leaves everything as it was.
TCurveFileData ReadCurveFile(const QString& path);

// Writes the grid's file atomically; throws VelmoraError when it cannot be written or a cell
// holds a line break or a NUL character, which the file could not give back (an old file of
// that name is then left whole).
void SaveCurveFile(const QString& path, const TCalibrationGrid& grid);

// The lines of a file of n observations that hold a column of the grid (0 X, 1 u(X), 2 Y,
// 3 u(Y)): "line N" for one data row (0 for grid row 1), "lines A to B" for row -1.
QString CurveFilePlace(int observations, int column, int row);

// The grid takes a checked file over: n (rows beyond it dropped), the kinds and rows 1 to n.
// The fit settings stay.
void ApplyCurveFile(TCalibrationGrid& grid, const TCurveFileData& file);
