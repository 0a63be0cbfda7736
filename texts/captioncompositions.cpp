/*
 * Holds the table that composes each named caption from numbered captions and literal pieces, and
 * keeps a cache of those texts for the language in force. ComposePiece resolves one piece,
 * ComposePieces joins them in order, and ComposeCaption finds a name's pieces by its position in
 * the table. The cache is built from the built-in captions on first use. KeepCaptionsInForce
 * recomposes every entry from a new caption list, so CaptionInForce returns the latest language's
 * text.
 */
#include "texts/captioncompositions.h"

#include "platform/textutil.h"

#include <array>

namespace {
using N = TCaptionName;
constexpr TCaptionHolder kWindow = TCaptionHolder::Window;
constexpr TCaptionHolder kPanel = TCaptionHolder::ResultPanel;

std::array<QString, kCaptionNameCount>& InForce() {
    // A function-local static, built from the built-in captions on the first call and indexed by
    // TCaptionName value. Later, KeepCaptionsInForce overwrites its entries in place.
    static std::array<QString, kCaptionNameCount> composed = [] {
        std::array<QString, kCaptionNameCount> builtIn;
        const TCaptionList captions = TCaptionList::BuiltIn();
        for (const TCaptionComposition& c : CaptionCompositions())
            builtIn[size_t(c.name)] = ComposePieces(c.pieces, captions);
        return builtIn;
    }();
    return composed;
}
} // namespace

QString ComposePiece(const TCaptionPiece& piece, const TCaptionList& captions) {
    // A negative caption number marks a literal, returned as it is. The capitals flag applies to
    // captions only, never to literals.
    if (piece.caption < 0) return piece.literal;
    const QString text = captions.Text(piece.caption);
    return piece.capitals ? UpperCaseText(text) : text;
}

QString ComposePieces(const TCaptionPieces& pieces, const TCaptionList& captions) {
    QString text;
    for (const TCaptionPiece& piece : pieces)
        text += ComposePiece(piece, captions);
    return text;
}

const std::vector<TCaptionComposition>& CaptionCompositions() {
    // Row order must follow TCaptionName exactly, because CompositionOf indexes by the enum's
    // value and does not search. A row out of place makes a name return another component's
    // pieces.
    static const std::vector<TCaptionComposition> table = {
        {N::TechnicalDescription, kWindow, "LabelS1_dat", {Cap(15)}},
        {N::Results, kPanel, "Label47", {Cap(70)}},
        {N::ResultIs, kPanel, "Label56", {Cap(68), Lit(u" =")}},
        {N::UncertaintyContributors, kPanel, "Label57", {Cap(13)}},
        {N::EquationsGroup, kWindow, "LabelSet", {Cap(72)}},
        {N::Iterations, kWindow, "LabelS3_iter", {Cap(46)}},
        {N::CoverageProbability, kWindow, "LabelS3_probab", {Cap(64)}},
        {N::SimulationDistribution, kWindow, "Label97", {Cap(20)}},
        {N::ResultsStep, kWindow, "LB_S5", {Caps(131)}},
        {N::Mean, kWindow, "LabelNorm1", {Cap(50)}},
        {N::StandardDeviation, kWindow, "LabelNorm2", {Cap(18)}},
        {N::RectangularMean, kWindow, "LabelRectang1", {Cap(50)}},
        {N::RectangularHalfWidth, kWindow, "LabelRectang2", {Cap(71)}},
        {N::TriangularMean, kWindow, "LabelTriang1", {Cap(50)}},
        {N::TriangularHalfWidth, kWindow, "LabelTriang2", {Cap(71)}},
        {N::Value, kWindow, "LabelConst1", {Cap(79)}},
        {N::GammaShape, kWindow, "Label36", {Cap(29)}},
        {N::StudentDegrees, kWindow, "LabelStudent1", {Cap(33)}},
        {N::StudentMean, kWindow, "LabelStudent2", {Cap(50), Lit(u" ("), Cap(51), Lit(u")")}},
        {N::StudentDeviation, kWindow, "LabelStudent3", {Cap(18)}},
        {N::PoissonMean, kWindow, "Label46", {Cap(50), Lit(u" (lambda)")}},
        {N::VonMisesMean, kWindow, "Label58", {Cap(50)}},
        {N::WeibullShape, kWindow, "Label61", {Cap(29), Lit(u" (k)")}},
        {N::ChiSquareDegrees, kWindow, "Label62", {Cap(33)}},
        {N::Readings, kWindow, "TabSheet22", {Cap(27)}},
        {N::ReadingsDirect, kWindow, "RadioButton1", {Cap(19)}},
        {N::ReadingsSX, kWindow, "RadioButton2", {Cap(39), Lit(u" SX")}},
        {N::ReadingsSXXS, kWindow, "RadioButton3", {Cap(39), Lit(u" SXXS")}},
        {N::ReadingsXOverS, kWindow, "RadioButton4", {Cap(39), Lit(u" X/S")}},
        {N::ReadingsSXS, kWindow, "RadioButton5", {Cap(39), Lit(u" SXS")}},
        {N::ReadingsNormal, kWindow, "RadioButton6", {Cap(61)}},
        {N::ReadingsStudent, kWindow, "RadioButton7", {Cap(115)}},
    };
    return table;
}

const TCaptionComposition& CompositionOf(TCaptionName name) {
    return CaptionCompositions()[size_t(name)];
}

QString ComposeCaption(TCaptionName name, const TCaptionList& captions) {
    return ComposePieces(CompositionOf(name).pieces, captions);
}

std::optional<TCaptionName> ReadingModeCaptionName(int mode) {
    // Relies on the five mode names being consecutive from ReadingsDirect: mode 2 gives
    // ReadingsDirect + 2, which is ReadingsSXXS. ReadingsNormal and ReadingsStudent can never be
    // reached from here.
    if (mode < 0 || mode > 4) return std::nullopt;
    return TCaptionName(int(TCaptionName::ReadingsDirect) + mode);
}

const QString& CaptionInForce(TCaptionName name) {
    return InForce()[size_t(name)];
}

void KeepCaptionsInForce(const TCaptionList& captions) {
    // Recomposes every row of the table. The first call of InForce builds the built-in array
    // before it is overwritten.
    for (const TCaptionComposition& c : CaptionCompositions())
        InForce()[size_t(c.name)] = ComposePieces(c.pieces, captions);
}

const std::vector<TCaptionPieces>& StatisticsNamePieces() {
    // Each name ends with a blank. Rows 4 and 5 are English literals with no caption, so they read
    // the same in every language.
    static const std::vector<TCaptionPieces> names = {
        {Cap(46), Lit(u" ")}, {Cap(50), Lit(u" ")},  {Cap(84), Lit(u" ")}, {Cap(18), Lit(u" ")},
        {Lit(u"Skew ")},      {Lit(u"Kurtosis ")},   {Cap(81), Lit(u" ")}, {Cap(82), Lit(u" ")},
        {Cap(80), Lit(u" ")}, {Cap(159), Lit(u" ")}, {Cap(65), Lit(u" ")},
    };
    return names;
}
