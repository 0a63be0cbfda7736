#pragma once
// The correlation link: the coefficients typed above the diagonal of the correlation grid
// become CorrelationMatrix and the Cholesky factor of the covariance. Entries are checked
// into a temporary and committed only when the factor exists, so a bad cell leaves the
// matrix, the factor and the link as they were.

#include "engine/project.h"
#include "platform/prompts.h"
#include "projectedits/updateparameters.h"

#include <QString>
#include <functional>

struct TCorrelationOutcome {
    // The link after the action: the button's on-state and the CORRELATED tick.
    bool connected = false;
    // The error box to show (empty for none); a heading that names no quantity has been
    // reported through the prompts already.
    QString message;
    // The CORRELATION MATRIX step is to be shown (ticking the box with no coefficient).
    bool showStep = false;
    // The grid cell a refusal is about; -1 for none.
    qsizetype refusedRow = -1, refusedColumn = -1;
};

// TGraf::AsHyperBtnCorrelacionarClick. With no more than one input the cell (1, 1) of `grid`
// becomes "1" and the link stays off.
TCorrelationOutcome ConnectCorrelation(Project& project, TGridRows& grid, Prompts& prompts);

// A click on the CORRELATED tick after the box changed to `ticked`: unticked disconnects;
// ticked connects when a coefficient is not "0" (and the link is off), else asks for the
// step to be shown and leaves the link off.
TCorrelationOutcome CorrelationBoxClicked(Project& project, TGridRows& grid, bool ticked,
                                          Prompts& prompts);

// The fault of the coefficient in (row, column) of the grid, naming the cell by the quantities
// of its row and column ("Correlation of a and b: ..."), so a matrix read from a file says
// which of its entries to mend.
QString CorrelationCellFault(const TGridRows& grid, qsizetype row, qsizetype column,
                             const QString& fault);

// A cell of the grid now reads `text`: whether the link still stands. The run uses the matrix
// the link was made of, so a coefficient that no longer reads as the connected one breaks it
// (the screen, the run and the file would otherwise disagree); a cell off the upper triangle
// changes nothing.
bool CorrelationCellKeepsLink(const Project& project, qsizetype row, qsizetype column,
                              const QString& text);

// The cell whose edit by the user broke the link, while Escape may still give it back.
struct TCorrelationLinkEdit {
    qsizetype row = -1, column = -1;
};

// A user's edit of the cell (row, column) of a grid of `width` columns whose cells read through
// `cell(row, column)`: typed, pasted or deleted, or (`restored`) given back by Escape the text
// it held. An edit that leaves the cell unlike the connected coefficient breaks the link and is
// remembered in `broken`; Escape on that cell gives the link back when every coefficient reads
// as connected again. Returns whether the link changed.
bool CorrelationCellEdited(Project& project, TCorrelationLinkEdit& broken, qsizetype row,
                           qsizetype column, bool restored, int width,
                           const std::function<QString(int row, int column)>& cell);

// Whether a cell above the diagonal holds a text other than "0".
bool HasCorrelationCoefficients(const TGridRows& grid);

// The button's caption: "Connect to project" while off, "Disconnect" while on.
QString CorrelationButtonCaption(bool connected);
