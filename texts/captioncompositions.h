#pragma once
// The one table of the captions the windows show and the reports print: each composed of
// captions and literals, named by what it says, and keyed by the window component that shows
// it. The window writes its language rows for these components from here; the report made
// without a window composes them from here; the core asks for them by name.

#include "texts/captiontable.h"

#include <QString>
#include <optional>
#include <vector>

// One piece of a composed text: a caption (in capitals when asked, by Unicode) or a literal.
struct TCaptionPiece {
    int caption = -1;
    QString literal;
    bool capitals = false;
};
using TCaptionPieces = std::vector<TCaptionPiece>;

inline TCaptionPiece Cap(int number) {
    return {number, QString(), false};
}
inline TCaptionPiece Caps(int number) {
    return {number, QString(), true};
}
inline TCaptionPiece Lit(const char16_t* text) {
    return {-1, QString::fromUtf16(text), false};
}

QString ComposePiece(const TCaptionPiece& piece, const TCaptionList& captions);
QString ComposePieces(const TCaptionPieces& pieces, const TCaptionList& captions);

// What a caption says. The report's headings first, then the values a distribution kind's
// report lines name (by the page that shows them), then the readings page.
enum class TCaptionName {
    TechnicalDescription,
    Results,
    ResultIs, // "Result =" before the result
    UncertaintyContributors,
    EquationsGroup,
    Iterations,
    CoverageProbability,
    SimulationDistribution, // the readings' distribution of simulation
    ResultsStep,            // the results step, in capitals
    Mean,                   // of a normal (and of a log-normal)
    StandardDeviation,      // of a normal (and of a log-normal)
    RectangularMean,
    RectangularHalfWidth,
    TriangularMean,
    TriangularHalfWidth,
    Value, // of a constant, and the output's result
    GammaShape,
    StudentDegrees,
    StudentMean,
    StudentDeviation,
    PoissonMean,
    VonMisesMean,
    WeibullShape,
    ChiSquareDegrees,
    Readings, // the experimental kind
    ReadingsDirect,
    ReadingsSX,
    ReadingsSXXS,
    ReadingsXOverS,
    ReadingsSXS,
    ReadingsNormal,
    ReadingsStudent,
};
inline constexpr int kCaptionNameCount = int(TCaptionName::ReadingsStudent) + 1;

// Which of the main window's parts shows the component: the window itself or its hidden
// result panel.
enum class TCaptionHolder { Window, ResultPanel };

struct TCaptionComposition {
    TCaptionName name;
    TCaptionHolder holder;
    const char* component;
    TCaptionPieces pieces;
};

// Every composition, in TCaptionName order.
const std::vector<TCaptionComposition>& CaptionCompositions();
const TCaptionComposition& CompositionOf(TCaptionName name);
QString ComposeCaption(TCaptionName name, const TCaptionList& captions);

// The caption of the mode of readings 0..4 (direct, SX, SXXS, X/S, SXS); none outside it.
std::optional<TCaptionName> ReadingModeCaptionName(int mode);

// The composed captions of the language in force: kept whenever the message table is filled
// (a language applied), the built-in English ones before any.
const QString& CaptionInForce(TCaptionName name);
void KeepCaptionsInForce(const TCaptionList& captions);

// Column 0 of the statistics table: each statistic's name and a blank, rows 0..10.
const std::vector<TCaptionPieces>& StatisticsNamePieces();
