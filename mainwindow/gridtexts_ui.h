#pragma once
// A window grid's cells as plain texts for the core, [row][column], headings included.

#include "mainwindow/stringgrid_ui.h"

#include <QList>
#include <QStringList>

inline QList<QStringList> GridTexts(const TStringGrid& grid) {
    QList<QStringList> rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells.append(grid.Cells(c, r));
        rows.append(cells);
    }
    return rows;
}
