#pragma once
// What a run reads from the main window's widgets. The window fills it once, before the run
// starts, so the run never sees a value the user changes while it is in progress.

#include <QList>
#include <QString>
#include <QStringList>

// The coverage probabilities of the probability list, in this order everywhere.
inline constexpr int CoverageProbabilityCount = 6;

// Bounds of the trials box: a file's M outside them becomes the nearer bound.
constexpr int kMinTrials = 100000;
constexpr int kMaxTrials = 2000000;
// The trials box when the window opens: a file without M runs with it.
constexpr int kStartTrials = 500000;

struct TRunSnapshot {
    int M = 500000;        // the iterations box
    int CoverageIndex = 2; // the probability list's item index (0 = 68.27 % ... 5 = 99.73 %)

    // Column 1 of the quantity grid and column 2 of the unit grid,
    // one entry per quantity of ParameterList (grid row = index + 1).
    QStringList Units;
    QStringList Descriptions;

    // The correlation grid as texts, [row][column]; row 0 holds the headers, cell (c, 0) is
    // CorrelationGrid[0][c], and is all a run reads (the window hands over that row only). The
    // connection state itself is Project::CorrelationConnected.
    QList<QStringList> CorrelationGrid;
    bool CorrelationTicked = false; // the CORRELATED tick

    int Replicates = 3; // the replicates box of the calibration step

    // Header cell (column, 0) of the correlation grid; empty outside the grid.
    QString CorrelationHeader(int column) const {
        if (CorrelationGrid.isEmpty() || column < 0 || column >= CorrelationGrid[0].size())
            return QString();
        return CorrelationGrid[0][column];
    }
    int CorrelationColumnCount() const {
        return CorrelationGrid.isEmpty() ? 0 : static_cast<int>(CorrelationGrid[0].size());
    }
};
