#pragma once
// A window grid's cells as plain texts for the core, [row][column], headings included.

#include "mainwindow/stringgrid_ui.h"

#include <QList>
#include <QStringList>

inline QList<QStringList> GridTexts(const TStringGrid& grid) {
    // Sized once: the correlation grid of a model of many inputs has millions of cells, and
    // growing lists would hold up to twice their texts.
    QList<QStringList> rows;
    rows.reserve(grid.RowCount());
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        cells.reserve(grid.ColCount());
        for (int c = 0; c < grid.ColCount(); ++c)
            cells.append(grid.Cells(c, r));
        rows.append(cells);
    }
    return rows;
}
