#pragma once
// "Update parameters": the quantity list derived from the model text. The model is combined
// and parsed, ParameterList gets one record per symbol (the result code 25, intermediate
// quantities 24, inputs keeping the definition of a former input of exactly the same name,
// every quantity the unit and description of its name), every sample array the trial count,
// and every defined input fresh samples. The window shows the grid texts returned.

#include "engine/project.h"
#include "platform/prompts.h"
#include "projectedits/inputsampling.h"

#include <QList>
#include <QString>
#include <QStringList>

// A grid as texts, [row][column].
using TGridRows = QList<QStringList>;

struct TUpdateInput {
    QString modelText;             // the model text box
    int trials = 0;                // the iterations box
    QStringList distributionNames; // the distribution list's items, index = distribution code
    TGridRows correlationGrid;     // the correlation grid as it stands
    // Whether a pair of inputs that remains keeps its coefficient (else every pair is 0): a
    // file opened starts from its own coefficients, never from the former project's.
    bool keepCoefficients = true;
    // Whether the inputs are drawn at the end; opening a file draws once, after its records.
    bool draw = true;
    // Whether the inputs are to be correlated (a file that asks for it): the memory check counts
    // the coefficients held beside the grid.
    bool correlated = false;
    // Whether a model whose samples the memory cannot hold at `trials` is still put in force,
    // without samples (SampledTrials 0), as opening a file does so that its trials can be
    // lowered; else it is refused.
    bool deferSamples = false;
};

struct TUpdateResult {
    // False when the model text is empty or does not parse: then nothing but `modelText`
    // changed, the previous model stays in force and ModelEditedFlag stays as it was.
    bool updated = false;
    QString modelText; // the model with its empty lines deleted (for its box)
    // One row per symbol, in ParameterList order (grid row = index + 1).
    TGridRows quantityGrid;      // the quantity grid: symbol, unit, distribution
    TGridRows symbolTable;       // the unit grid: symbol, unit, description
    TGridRows contributionTable; // the contribution table: symbol, "", "", result/interim text
    // The correlation grid, headings included: one row and column per input plus one.
    TGridRows correlationGrid;
    // Inputs whose carried-over definition could not be drawn again (now uninitialised).
    std::vector<TRedrawFailure> failures;
    // The samples did not fit at the trials asked for (`deferSamples`): no input holds any.
    bool samplesDeferred = false;
};

// The text of the distribution cell of the quantity grid for a record: the kind's name for
// an initialised input, kSlotResult ("Result") or kSlotInterim ("Interim result"), else empty.
QString DistributionCellText(const TParameter& record, const QStringList& distributionNames);

// Writes column 2 of `quantityGrid` (row i = record i) from the records as they stand now.
void RefreshDistributionCells(const Project& project, const QStringList& distributionNames,
                              TGridRows& quantityGrid);

// Empties the fields a new model must not inherit (names, texts, code, initialised flag,
// sensitivity); the others keep what the position held.
void ResetRecord(TParameter& record);

// Whether quantity `index` is the blank record a new model leaves (it has no name): no quantity
// whose distribution can be defined. False for an index outside the list.
bool IsBlankRecord(const Project& project, int index);

// The text a data cell of a rebuilt correlation grid holds when no coefficient was kept there:
// 1 on the diagonal, 0 above it; the headings and the lower triangle hold no such text (empty).
QString RebuiltCorrelationCell(qsizetype col, qsizetype row);

// Whether `modelText` (the model box) is the model the last successful update put in force, its
// empty lines aside: a run under any other text would print one model beside another's figures.
bool ModelTextInForce(const Project& project, const QString& modelText);

// TGraf::ButtonactualizClick without its widgets. The parser's messages go to `prompts`. On
// success the results are to be cleared and the correlation link is off.
TUpdateResult UpdateParameters(Project& project, const TUpdateInput& input,
                               const TInputContext& context, Prompts& prompts);
