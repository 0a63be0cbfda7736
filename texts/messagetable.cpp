/*
 * Fills a fixed array of message slots by expanding each entry of a static composition table, a
 * pattern of caption numbers and literal text, against a caption list. Fill and Clear are the only
 * writers, and operator[] and Msg read the one process-wide table that MessageTable creates on its
 * first call. Slots missing from the table are never assigned, so they keep the empty string they
 * were built with.
 */
#include "texts/messagetable.h"

#include "texts/captioncompositions.h"

namespace {
// How each written slot is composed: "{n}" stands for caption n, everything else is taken as
// it stands.
struct TComposition {
    int slot;
    const char16_t* pattern;
};

// Several slots share captions. kSlotValue and kSlotGumValue both give caption 79, and
// kSlotDegreesOfFreedom is caption 33 alone while kSlotDegreesNotInteger adds a space and caption
// 34. Changing one caption changes every slot that uses it.
constexpr TComposition kCompositions[] = {
    {kSlotNormal, u"{61}"},
    {kSlotUnknown, u"{38}"},
    {kSlotIncompatible, u"{63}"},
    {kSlotIncompleteInit, u"{16}"},
    {kSlotParameter, u"{62}"},
    {kSlotUnits, u"{78}"},
    {kSlotDescription, u"{17}"},
    {kSlotConfidenceInterval, u"{45}"},
    {kSlotUpdateModel, u"{48}"},
    {kSlotCenteredNotation, u"{30}"},
    {kSlotNotReal, u"{57}"},
    {kSlotAandB, u"{5}"},
    {kSlotDegreesNotInteger, u"{33} {34}"},
    {kSlotNotInteger, u"{56}"},
    {kSlotNandP, u"{22} {25}"},
    {kSlotK, u"{22} {24}"},
    {kSlotShape, u"{22} {29} {23}"},
    {kSlotNoValues, u"{59}"},
    {kSlotNormalityTest, u"{75}"},
    {kSlotWait, u"{26}..."},
    {kSlotTheFile, u"{21}"},
    {kSlotAlreadyExists, u"{1}. {2}"},
    {kSlotSaveModel, u"{4}"},
    {kSlotNotAvailable, u"{58}"},
    {kSlotDoesNotFit, u"{53}"},
    {kSlotFits, u"{14}"},
    {kSlotKindNormal, u"{108}"},
    {kSlotKindRectangular, u"{109}"},
    {kSlotKindTriangular, u"{110}"},
    {kSlotKindConstant, u"{111}"},
    {kSlotKindGamma, u"{112}"},
    {kSlotKindExponential, u"{113}"},
    {kSlotKindBeta, u"{114}"},
    {kSlotKindStudent, u"{115}"},
    {kSlotKindPoisson, u"{116}"},
    {kSlotKindBinomial, u"{117}"},
    {kSlotKindNegBinomial, u"{118}"},
    {kSlotKindVonMises, u"{119}"},
    {kSlotKindCauchy, u"{120}"},
    {kSlotKindWeibull, u"{121}"},
    {kSlotKindChiSquare, u"{122}"},
    {kSlotKindLogNormal, u"{123}"},
    {kSlotTitlePlaceholder, u"{85}"},
    {kSlotDescriptionPlaceholder, u"{86}"},
    {kSlotInterim, u"{69}"},
    {kSlotResult, u"{68}"},
    {kSlotMean, u"{50}"},
    {kSlotStdDev, u"{18}"},
    {kSlotHalfWidth, u"{71}"},
    {kSlotDegreesOfFreedom, u"{33}"},
    {kSlotValue, u"{79}"},
    {kSlotResults, u"{70}"},
    {kSlotConnect, u"{133}"},
    {kSlotConnected, u"{134}"},
    {kSlotNoCurve, u"{140}"},
    {kSlotSimulationTime, u"{141}"},
    {kSlotNotInitialized, u"{142}"},
    {kSlotIllegalCorrelation, u"{143}"},
    {kSlotDisconnect, u"{146}"},
    {kSlotAssignPdf, u"{149}"},
    {kSlotDiscard, u"{185}"},
    {kSlotRegressionData, u"{130}"},
    {kSlotRegression, u"{153}"},
    {kSlotInputErrors, u"{154}"},
    {kSlotFewPairs, u"{155}"},
    {kSlotScale, u"{22} {158} {23}"},
    {kSlotHintReport, u"{160}"},
    {kSlotHintCsv, u"{161}"},
    {kSlotHintJpg, u"{162}"},
    {kSlotHintXls, u"{163}"},
    {kSlotStandard, u"{164}"},
    {kSlotSetAdvanced, u"{166}"},
    {kSlotUseDefaults, u"{167}"},
    {kSlotUseReliability, u"{168}"},
    {kSlotUseDegrees, u"{169}"},
    {kSlotUsePooled, u"{170}"},
    {kSlotUnnamedProject, u"{171}"},
    {kSlotGumValue, u"{79}"},
    {kSlotCombinedUncertainty, u"{175}"},
    {kSlotEffectiveDegrees, u"{176}"},
    {kSlotCoverageFactor, u"{106}"},
};

} // namespace

QString ComposeCaptions(const char16_t* pattern, const TCaptionList& captions) {
    QString out;
    for (const char16_t* p = pattern; *p; ++p) {
        if (*p != u'{') {
            out += QChar(*p);
            continue;
        }
        // Digits up to the closing brace are read as a decimal number. In "{22} {29} {23}" the
        // first brace gives 2*10+2 = 22, so kSlotShape becomes caption 22, a space, caption 29, a
        // space and caption 23. The outer loop's ++p then steps past the brace.
        int number = 0;
        for (++p; *p != u'}'; ++p)
            number = number * 10 + (*p - u'0');
        out += captions.Text(number);
    }
    return out;
}

const QString& TMessageTable::operator[](int slot) const {
    static const QString none;
    // A returned reference into slots_ stays valid for the life of the process, so a caller
    // holding it sees the new text after the next Fill. Negative and too-large slots get the
    // static empty string.
    return slot >= 0 && slot < kMessageSlots ? slots_[slot] : none;
}

void TMessageTable::Fill(const TCaptionList& captions) {
    // Only the slots listed in kCompositions are assigned. The captions in force are replaced
    // after the slots, from the same list.
    for (const TComposition& c : kCompositions)
        slots_[c.slot] = ComposeCaptions(c.pattern, captions);
    KeepCaptionsInForce(captions);
}

void TMessageTable::Clear() {
    slots_.fill(QString());
    KeepCaptionsInForce(TCaptionList::BuiltIn());
}

TMessageTable& MessageTable() {
    static TMessageTable table;
    return table;
}

const QString& Msg(int slot) {
    return MessageTable()[slot];
}

void UseBuiltInMessages() {
    MessageTable().Fill(TCaptionList::BuiltIn());
}
