// Handlers of later steps that the start-up already calls. Each moves to its step's own file
// when that step is built; until then it does what the start-up needs of it.
#include "mainwindow/graf_ui.h"

void TGraf::ComboBox3Change(QObject*) {
    // The calibration data grid's headings and connect button come with the regression step.
}
