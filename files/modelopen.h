#pragma once
// Saving and opening a model without widgets: the file content built from the project and
// the window's values, the file stored atomically, and a read file rebuilt into the project
// in the window's order (update, records, update again, readiness, every input drawn again,
// the correlation link). The window and the benchmark driver share this code.

#include "engine/project.h"
#include "engine/runsnapshot.h"
#include "files/modelfile.h"
#include "platform/prompts.h"
#include "projectedits/correlationentry.h"
#include "projectedits/inputsampling.h"
#include "projectedits/updateparameters.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The window's values a file is built from.
struct TSaveInput {
    QString Titulo;           // the title
    QStringList Desc;         // the description's lines
    QStringList Modelo;       // the model text's lines
    int Probabilidad = 2;     // the probability list's index
    int Iteraciones = 100000; // the iterations box
    bool Correlated = false;  // the CORRELATED tick
    // The correlation grid's width and its coefficients (CorrelationCoefficients), read only
    // when Correlated.
    int CorrelationWidth = 0;
    QStringList CorrelationCoefficients;
    TGridRows SymbolTable; // the unit grid without its heading: row i is record i
};

// The coefficients of a square correlation grid of `width` columns as a file lists them: the
// cells above the diagonal, row by row, each read through `cell(row, column)`. Only these are
// read, as a grid of many inputs has millions of cells.
QStringList CorrelationCoefficients(int width,
                                    const std::function<QString(int row, int column)>& cell);

// The content of the file for the project and the window's values. A record's unit and
// description are the unit grid's cells of its row.
TModelFileContent ModelFileContentFrom(const Project& project, const TSaveInput& input);

// Builds and stores the file (UTF-8 with byte-order mark, CR LF) atomically: a failed save
// leaves any earlier file whole. Throws ConvertError when a value holds a tag line; returns
// false when the file could not be written.
bool SaveModelFile(const QString& path, const TModelFileContent& content, TInnerTagOrder order);

// The file's text; false when it cannot be read.
bool LoadModelFileText(const QString& path, QString& text);

// Whether a model text's lines hold nothing but blanks: a new model, which has no quantities.
bool IsBlankModel(const QStringList& modelLines);

// The project part of a new model: one record left, its texts emptied, code 0, not
// initialised, sensitivity 0 (its other fields keep their values), the correlation
// disconnected. A new model has no file: its first save asks for a name.
void ResetToNewModel(Project& project);

// Loads and checks the file (a foreign ".smu" model converted first): throws ConvertError saying
// why it cannot be opened (it cannot be read, it is empty, it has no model block, a value is
// bad) before anything of the project changes. An empty model block opens as a new model.
TModelFileContent ReadModelFile(const QString& path, TModelFileReader reader);

// The window's values an opening starts from.
struct TOpenInput {
    int trials = 100000;           // the iterations box as it stands
    int coverageIndex = 2;         // the probability list as it stands
    QStringList distributionNames; // the distribution list's items
    TGridRows correlationGrid;     // the correlation grid as it stands
    // Called before each quantity's samples are drawn (index, count), for a progress bar.
    std::function<void(int index, int count)> progress;
};

struct TOpenResult {
    // Set on the window: title, description, model, trials and coverage probability.
    QString Titulo;
    QStringList Desc;
    int trials = 0;
    int coverageIndex = 0;
    // The last update: the model text for its box and the grids. When `update.updated` is false
    // the model did not parse (the parser's messages were shown): the records were not read
    // and the project keeps its former quantities.
    TUpdateResult update;
    // Records read as initialised whose page refused them: they open uninitialised.
    std::vector<int> refused;
    // Inputs that could not be drawn (now uninitialised).
    std::vector<TRedrawFailure> failures;
    // Every part of the file that did not open as it stands, one line each: the block, its
    // quantity and the cause ("Block Par2 (b): Floating point overflow").
    QStringList problems;
    // The quantity each problem leaves undefined, by line; empty for a block that is not read.
    QStringList problemQuantities;
    bool ready = false;          // CheckReady after the records
    int firstUninitialised = -1; // its row is index + 1
    // The correlation tags were read: `correlation` is the link's outcome and
    // `update.correlationGrid` holds the file's coefficients.
    bool correlationRead = false;
    TCorrelationOutcome correlation;
    double sampleSeconds = 0.0; // wall time of drawing every input again
};

// What a run of an opened model reads beyond the project, as the file set it: M, the coverage
// probability, the units and descriptions of the symbol table and the correlation grid.
TRunSnapshot RunSnapshotOf(const TOpenResult& opened, const Project& project);

// Rebuilds the project from a file already read and checked by ParseModelFile. `reader`
// says which tags the content carries: the command-line reader keeps M, the coverage
// probability and the correlation as they are.
TOpenResult OpenModel(Project& project, const TModelFileContent& content, TModelFileReader reader,
                      const TOpenInput& input, const TInputContext& context, Prompts& prompts);

// ParseModelFile then OpenModel: a text that fails its checks throws ConvertError before
// anything of the project changes.
TOpenResult OpenModelText(Project& project, const QString& text, TModelFileReader reader,
                          const TOpenInput& input, const TInputContext& context, Prompts& prompts);

// A pooled readings record of a foreign model, which never carries the degrees of freedom of
// its pooled deviation (kNoPooledDf says the same of any record).
inline const QString kNoPooledDfForeign = QStringLiteral(
    "the degrees of freedom of the pooled standard deviation are missing: a .smu file does not "
    "carry them; enter them on the page of this quantity");

// Why an initialised record fails the checks of its page's Apply; empty when it passes.
// Records of kinds without a page pass as they are. `foreign`: the record was converted from a
// foreign model.
QString RecordPageRefusal(const TParameter& record, const TCurveStatistics& curve,
                          bool foreign = false);

// The file asks for correlated inputs (two or more) and the correlation could not be made: its
// message has been given (the cell at fault, or the heading that names no quantity).
bool CorrelationNotApplied(const TOpenResult& opened);

// The problems of an open that still stand once the project changed after it (a calibration
// curve connected): a quantity defined now has none, nor has one whose own redraw failure
// (`redrawFailures`, reported apart) says why it is not. Blocks that were not read keep theirs.
QStringList RemainingOpenProblems(const TOpenResult& opened, const Project& project,
                                  const std::vector<TRedrawFailure>& redrawFailures = {});

// The one message that lists `problems`; empty when there are none.
QString OpenProblemsMessage(const QStringList& problems);

// The message of a correlation block shorter than the grid the model makes.
QString ListIndexMessage(int index);
