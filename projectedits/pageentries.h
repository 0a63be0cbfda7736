#pragma once
// The entries of the distribution pages as plain values, named as the page components. The
// window reads its widgets into one of these before an apply and writes it back after (the
// apply cleans entries in place), and fills its widgets from one when a quantity is shown.

#include "engine/types.h"

#include <QString>
#include <QStringList>

// Which coefficient a regression input follows (RadioButton8, RadioButton9, RadioButton10).
enum class TRegressionChoice { B0, B1, Ureg };

struct TPageEntries {
    // 1 normal
    QString Edit1_Normal, Edit2_Normal, Edit3_Normal, Edit4_Normal;
    bool CheckBoxUseReport = false;
    bool CheckBoxNReliability = false, CheckBoxNdf = false, CheckBoxNPooled = false;
    QString EditNReliability, EditNdf, EditNSpooled, EditNdfPooled;
    // 2 rectangular
    QString Edit1_Rectangular, Edit2_Rectangular;
    bool CheckBoxRReliability = false, CheckBoxRdf = false;
    QString EditRReliability, EditRDf;
    // 3 .. 16 and 19
    QString Edit1_Triangular, Edit2_Triangular;
    QString Edit1_Constante;
    QString Edit1_Gamma, Edit2_Gamma;
    QString Edit1_Exp;
    QString Edit1_Beta, Edit2_Beta;
    QString Edit1_Student, Edit2_student, Edit3_student;
    QString Edit1_Poisson;
    QString Edit1_Binomial, Edit2_Binomial;
    QString Edit1_NegBinomial, Edit2_NegBinomial;
    QString Edit1_VonMises, Edit2_VonMises;
    QString Edit1_Cauchy, Edit2_Cauchy;
    QString Edit1_Weibull, Edit2_Weibull;
    QString Edit1_XiCuadrado;
    QString Edit1_LogNormal, Edit2_LogNormal;
    bool RadioButton_LN = true; // " Y = X  (LogNormal)"; false: RadioButton_N
    QString Edit1_U, Edit2_U;
    // 17 experimental
    int SpinEdit2 = 10;
    QString MemoValues;       // a ReadingsText
    int ReadingModeRadio = 0; // the mode of readings chosen, as ModeExp 0 .. 4
    // Whether the page shows the modes by their captions (the window's page does), so a message
    // names them by the captions of the language in force; a page filled from a record alone
    // names them by their tags.
    bool ModesByCaption = false;
    bool CheckBoxValorCero = false;
    bool RadioButton7 = false; // Student t; false: normal
    bool CheckBoxPooled = false;
    QString Edit_pooled, Edit_df_pooled;
    // 18 regression (CheckBoxResiduals counts at every draw, so it travels with the draws)
    TRegressionChoice RegressionRadio = TRegressionChoice::B0;

    bool operator==(const TPageEntries&) const = default;
};

// An entry of a page, as a member of TPageEntries.
using TPageEntry = QString TPageEntries::*;

// The entry of `entries` that `text` is (by address), or nullptr when it is none of them.
TPageEntry EntryOf(const TPageEntries& entries, const QString& text);

// Empties every entry as the window does before it shows a page: all texts of pages 1 to 16
// and 19, the experimental page back to 10 readings without pooled values, every advanced
// option closed. Radio choices and the certificate box (U and k) stay.
void ClearEdits(TPageEntries& entries);
