// The curve-file icons of the REGRESSION DATA step: save the grid's data, load a file into it,
// erase its cells. Files are read whole and checked by the core before the grid changes.
#include "calibration/curvecommands.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QFrame>
#include <QTimer>

void TGraf::IconSaveRegClick(QObject*) {
    StringGrid4->CloseCellEditor(true);
    SaveCurveCommand(CalibrationGrid(), prompts());
    // The bars flash under the icon, also when the dialog was cancelled.
    Shape2->show();
    Shape7->show();
    Shape7->raise();
    Timer2->start();
}

void TGraf::Timer2Timer(QObject*) {
    Shape2->hide();
    Shape7->hide();
    Timer2->stop();
}

void TGraf::IconLoadRegClick(QObject*) {
    StringGrid4->CloseCellEditor(true);
    const std::optional<TCurveFileData> file = OpenCurveCommand(prompts());
    if (!file) return;
    TCalibrationGrid grid = CalibrationGrid();
    ApplyCurveFile(grid, *file);
    // Other data than the connected curve was fitted on: the curve must be connected again.
    DisconnectCalibration();
    ShowCalibrationGrid(grid);
    ShowCalibrationHeadings();
    StringGrid4->setCurrentCell(1, 1);
}

void TGraf::IconEraseRegClick(QObject*) {
    StringGrid4->CloseCellEditor(false);
    // The headings, kinds and count stay, and so does a connected curve (fitted before).
    for (int r = 1; r < StringGrid4->RowCount(); ++r)
        for (int c = 1; c < StringGrid4->ColCount(); ++c)
            StringGrid4->SetCells(c, r, QString());
}
