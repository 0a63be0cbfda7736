#pragma once
// Token references and token samples: every postfix token of the model is linked to the
// quantity it names, and every number and quantity token gets its values over the M trials.

#include "engine/modelfunctions.h"
#include "engine/project.h"
#include "engine/runsnapshot.h"
#include "platform/prompts.h"

#include <QString>
#include <QStringList>
#include <vector>

// One token's values over the trials, read as Values[s] for trial s, or Scalar for every trial
// when Values is null: numbers are held as scalars, the samples of an uncorrelated input are
// read where they are stored, correlated values live in Own.
struct TTokenSamples {
    const double* Values = nullptr;
    double Scalar = 0.0;
    std::vector<double> Own;

    bool IsScalar() const { return Values == nullptr; }
};

enum class TTokenKind : unsigned char { Operand, Pi, Operator, Function, Calibration };

// A token classified once per run: the evaluation never looks at its text again.
struct TCompiledToken {
    TTokenKind Kind = TTokenKind::Operand;
    char Operator = 0;                                // '+', '-', '*', '/', '^'
    TModelFunction Function = TModelFunction::NoEval; // Function and Calibration tokens
};

// The run's working data from the tokens on. Token values may point into each other and into
// ParameterSamples, so the working data is never copied.
struct TRunTokens {
    TRunTokens() = default;
    TRunTokens(const TRunTokens&) = delete;
    TRunTokens& operator=(const TRunTokens&) = delete;

    int M = 0;
    // The postfix tokens in order; a quantity token's text becomes the text of its first sample.
    QStringList TokenList;
    std::vector<TCompiledToken> Program;
    std::vector<TTokenSamples> TokenSamples;
};

// The expected value of a quantity by its distribution kind (Valor and Par_a read with '.').
// A log-normal input given by its own mean (form flag 0) has Valor; a Weibull input has
// scale * Gamma(1 + 1/shape). A text that is no number raises ConvertError.
double ExpectedValue(const TParameter& parameter);

// "Incompatible parameter: name" when a name of the model or of the correlation grid matches
// no quantity.
QString IncompatibleParameterText(const QString& name);

// Fills project.TokenReferences, one element per token. A token naming no quantity shows
// kSlotIncompatible + ": " + the name and returns false; TokenReferences is then unchanged.
// `correlationHeaders` is the header row of the correlation grid (cell c = column c); a
// quantity token's cholesky_ref is its column - 1, or -1 when its name heads no column.
bool GetReferenceVector(Project& project, const QStringList& tokens,
                        const QStringList& correlationHeaders, Prompts& prompts);

// Fills project.CholeskyReferences, one element per column 1.. of the correlation grid, in the
// same way; false (after the message) when a header names no quantity.
bool GetCholeskyReferenceVector(Project& project, const QStringList& correlationHeaders,
                                Prompts& prompts);
// The same into `refs` (which starts from the project's current references).
bool MakeCholeskyReferences(const Project& project, const QStringList& correlationHeaders,
                            std::vector<TReferencia>& refs, Prompts& prompts);

// Classifies the tokens of the model and links them to their quantities. SimulationResults is
// left to the evaluation, so a run that stops keeps the results before it whole. False, with
// its message shown, when the run must stop.
bool PrepareTokens(Project& project, const TRunSnapshot& snapshot, TRunTokens& run,
                   Prompts& prompts);

// The values of every number and quantity token when the correlation is not connected. False,
// with kSlotIncompleteInit shown, when a quantity holds fewer than M samples.
bool FillTokenSamples(const Project& project, TRunTokens& run, Prompts& prompts);

// True when quantity q holds at least m samples.
bool HasSamples(const Project& project, int q, int m);

// The header row of the correlation grid as FillTokenSamples and the references read it.
QStringList CorrelationHeaders(const TRunSnapshot& snapshot);
