#pragma once
// Connecting the calibration curve to the project: the grid's cells checked, the Monte Carlo
// fit of both orders built aside, and only on success the trials and the summary committed and
// the regression-kind inputs refreshed as their page would refresh them.

#include "calibration/curvefit.h"
#include "engine/project.h"
#include "projectedits/inputsampling.h"

#include <QString>

// Cells of the grid a refusal is about: a column (0 X, 1 u(X), 2 Y, 3 u(Y)) or none (-1), and a
// data row (0 for grid row 1) or the whole column (-1).
struct TGridPlace {
    int column = -1, row = -1;
};

// The data cell a refusal is about, as the grid names it ("Row 2, u(X)"); empty for none.
QString CurveCellName(const TGridPlace& place);

struct TConnectOutcome {
    bool connected = false;
    QString message; // why it was refused or failed (an error box), empty on success
    TGridPlace place; // what the refusal is about

    // Inputs that could not be drawn again (left uninitialised), with their error texts.
    std::vector<TRedrawFailure> failures;
};

// The cell texts of the grid after its commas became points (the window writes them back, also
// when the connection is then refused).
void ConvertGridCommas(TCalibrationGrid& grid);

// Reads the n observations of the grid into numbers. Refuses (message, nothing read) a count
// outside 4..100 or above the grid's rows, a kind of 0 or outside 0..4, a cell that is no number
// (kSlotNotReal, scanned row by row: X, u(X), Y, u(Y), the u of a constant kind skipped) and a
// negative uncertainty.
// The refused cell goes to `place` when given.
bool ReadCalibrationData(const TCalibrationGrid& grid, TCalibrationData& data, QString& message,
                         TGridPlace* place = nullptr);

// The connection for M trials (fits 0..M): commas converted in `grid`, the data read, the data
// as typed fitted (a straight line they leave undetermined is refused, naming it; a second-order
// curve they leave undetermined is not fitted, and the curve says why), both passes fitted into
// temporaries, then project.RegressionTrials, project.Curve and
// CurveConnected committed together and the regression-kind inputs refreshed (B0, B1: value,
// deviation and samples; Ureg: residual deviation and samples; each set initialised). A
// refusal or a failed fit (also one past the machine's memory: "Out of memory") keeps the
// previous curve, connected or not, and changes no input.
TConnectOutcome ConnectCurve(Project& project, TCalibrationGrid& grid, int trials,
                             const TInputContext& context, const TFitProgress& progress = {});

// The click on the connected button: the curve is disconnected; its trials, summary and the
// samples of the regression inputs stay.
void DisconnectCurve(Project& project);

// The cell of the data grid (grid column and row) whose edit by the user disconnected the curve,
// while Escape may still give the connection back.
struct TCurveLinkEdit {
    int column = -1, row = -1;
};

// A user's edit of the cell (column, row) of the data grid, which now reads as `now`: typed,
// pasted or deleted, or (`restored`) given back by Escape the text it held. An edit disconnects a
// connected curve and is remembered in `broken`; Escape on that cell connects it again when the
// grid reads as it did when the curve was connected (`connected`). Returns whether the
// connection changed.
bool CurveCellEdited(Project& project, TCurveLinkEdit& broken, int column, int row, bool restored,
                     const TCalibrationGrid& now, const TCalibrationGrid& connected);

// The curve as the regression page and its draws read it.
TCurveStatistics CurveStatisticsOf(const Project& project);
