#include "projectedits/pageentries.h"

void ClearEdits(TPageEntries& entries) {
    const TPageEntries fresh;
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
