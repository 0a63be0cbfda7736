/*
 * Maps a QString back to the page entry it is, and resets a page's entries while keeping its
 * choices. EntryOf compares addresses against a fixed table of text members, so it finds only
 * members of the very TPageEntries object passed in. ClearEdits rebuilds the entries from a
 * default-constructed TPageEntries.
 */
#include "projectedits/pageentries.h"

#include <array>

namespace {
using E = TPageEntries;
// These are the only members EntryOf can return; MemoValues is not among them, so a reading text
// never maps to an entry.
constexpr std::array<TPageEntry, 41> kTexts = {
    &E::Edit1_Normal,      &E::Edit2_Normal,      &E::Edit3_Normal,      &E::Edit4_Normal,
    &E::EditNReliability,  &E::EditNdf,           &E::EditNSpooled,      &E::EditNdfPooled,
    &E::Edit1_Rectangular, &E::Edit2_Rectangular, &E::EditRReliability,  &E::EditRDf,
    &E::Edit1_Triangular,  &E::Edit2_Triangular,  &E::Edit1_Constante,   &E::Edit1_Gamma,
    &E::Edit2_Gamma,       &E::Edit1_Exp,         &E::Edit1_Beta,        &E::Edit2_Beta,
    &E::Edit1_Student,     &E::Edit2_student,     &E::Edit3_student,     &E::Edit1_Poisson,
    &E::Edit1_Binomial,    &E::Edit2_Binomial,    &E::Edit1_NegBinomial, &E::Edit2_NegBinomial,
    &E::Edit1_VonMises,    &E::Edit2_VonMises,    &E::Edit1_Cauchy,      &E::Edit2_Cauchy,
    &E::Edit1_Weibull,     &E::Edit2_Weibull,     &E::Edit1_XiCuadrado,  &E::Edit1_LogNormal,
    &E::Edit2_LogNormal,   &E::Edit1_U,           &E::Edit2_U,           &E::Edit_pooled,
    &E::Edit_df_pooled,
};
} // namespace

TPageEntry EntryOf(const TPageEntries& entries, const QString& text) {
    for (TPageEntry entry : kTexts)
        if (&(entries.*entry) == &text) return entry;
    return nullptr;
}

void ClearEdits(TPageEntries& entries) {
    const TPageEntries fresh;
    // The kept values are saved before the assignment overwrites everything. ModesByCaption is not
    // among them, so it returns to false, as SpinEdit2 returns to 10.
    const TRegressionChoice regression = entries.RegressionRadio;
    const bool logNormalForm = entries.RadioButton_LN;
    const int mode = entries.ReadingModeRadio;
    const bool student = entries.RadioButton7;
    const bool certificate = entries.CheckBoxUseReport;
    entries = fresh;
    entries.CheckBoxUseReport = certificate;
    entries.RegressionRadio = regression;
    entries.RadioButton_LN = logNormalForm;
    entries.ReadingModeRadio = mode;
    entries.RadioButton7 = student;
}
