#pragma once
// What the window would hand a run of a model just opened: its trial count, coverage
// probability, units, descriptions and correlation grid.

#include "engine/runsnapshot.h"
#include "files/modelopen.h"

inline TRunSnapshot SnapshotOfOpened(const Project& project, const TOpenResult& opened) {
    TRunSnapshot snapshot;
    snapshot.M = opened.trials;
    snapshot.CoverageIndex = opened.coverageIndex;
    for (const QStringList& row : opened.update.symbolTable) {
        snapshot.Units.append(row.value(1));
        snapshot.Descriptions.append(row.value(2));
    }
    snapshot.CorrelationGrid = opened.update.correlationGrid;
    snapshot.CorrelationTicked = project.CorrelationConnected;
    return snapshot;
}
