#include "projectedits/pageentries.h"

#include "projectedits/deviatechoice.h"
#include "platform/numconv.h"

#include <initializer_list>

namespace {

using TEntry = QString TPageEntries::*;

// The entries of pages 3 to 16 and 19, first entry then second.
struct TPlainPage {
    int code;
    TEntry first;
    TEntry second; // nullptr for one-entry pages
};

const TPlainPage kPlainPages[] = {
    {DistCode::Triangular, &TPageEntries::Edit1_Triangular, &TPageEntries::Edit2_Triangular},
    {DistCode::Constante, &TPageEntries::Edit1_Constante, nullptr},
    {DistCode::Gamma, &TPageEntries::Edit1_Gamma, &TPageEntries::Edit2_Gamma},
    {DistCode::Exponencial, &TPageEntries::Edit1_Exp, nullptr},
    {DistCode::Beta, &TPageEntries::Edit1_Beta, &TPageEntries::Edit2_Beta},
    {DistCode::Poisson, &TPageEntries::Edit1_Poisson, nullptr},
    {DistCode::Binomial, &TPageEntries::Edit1_Binomial, &TPageEntries::Edit2_Binomial},
    {DistCode::NegBinomial, &TPageEntries::Edit1_NegBinomial, &TPageEntries::Edit2_NegBinomial},
    {DistCode::VonMises, &TPageEntries::Edit1_VonMises, &TPageEntries::Edit2_VonMises},
    {DistCode::Cauchy, &TPageEntries::Edit1_Cauchy, &TPageEntries::Edit2_Cauchy},
    {DistCode::Weibull, &TPageEntries::Edit1_Weibull, &TPageEntries::Edit2_Weibull},
    {DistCode::XiCuadrado, &TPageEntries::Edit1_XiCuadrado, nullptr},
    {DistCode::LogNormal, &TPageEntries::Edit1_LogNormal, &TPageEntries::Edit2_LogNormal},
    {DistCode::UShaped, &TPageEntries::Edit1_U, &TPageEntries::Edit2_U},
};

const TPlainPage* PlainPage(int code) {
    for (const TPlainPage& page : kPlainPages)
        if (page.code == code) return &page;
    return nullptr;
}

void CommaToPoint(TPageEntries& entries, std::initializer_list<TEntry> list) {
    for (TEntry e : list)
        (entries.*e).replace(u',', u'.');
}

} // namespace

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

bool FillPageFromRecord(const TParameter& r, TPageEntries& e) {
    switch (r.Distribucion) {
    case DistCode::Normal:
        e.Edit1_Normal = r.Valor;
        e.Edit2_Normal = r.Par_a;
        e.Edit3_Normal.clear();
        e.Edit4_Normal.clear();
        e.EditNSpooled.clear();
        e.EditNdfPooled.clear();
        e.CheckBoxUseReport = false;
        if (r.UsePooled) {
            e.CheckBoxNPooled = true;
            e.EditNSpooled = r.S_pooled;
            e.EditNdfPooled = r.df_pooled;
        }
        if (r.UseDf) {
            e.CheckBoxNdf = e.CheckBoxNReliability = true;
            e.EditNReliability = r.Reliability;
            e.EditNdf = r.Grados;
        }
        return r.UsePooled || r.UseDf;
    case DistCode::Rectangular:
        e.Edit1_Rectangular = r.Valor;
        e.Edit2_Rectangular = r.Par_a;
        if (r.UseDf) {
            e.CheckBoxRdf = e.CheckBoxRReliability = true;
            e.EditRReliability = r.Reliability;
            e.EditRDf = r.Grados;
        }
        return r.UseDf;
    case DistCode::Student:
        e.Edit1_Student = r.Par_a;
        e.Edit2_student = r.Valor;
        e.Edit3_student = r.Par_b;
        return false;
    case DistCode::Experimental: {
        int df = 0;
        e.SpinEdit2 = TryStrToInt(r.Grados, df) ? df + 1 : 10;
        e.MemoValues = r.Lecturas;
        e.CheckBoxValorCero = r.ForzarCero;
        e.RadioButton7 = DeviateKindOfChoice(r.Par_b) == TDeviateKind::StudentT;
        e.CheckBoxPooled = r.UsePooled;
        e.Edit_pooled = r.UsePooled ? r.S_pooled : QString();
        e.Edit_df_pooled = r.UsePooled ? r.df_pooled : QString();
        if (r.ModeExp >= 0 && r.ModeExp <= 4) e.ReadingModeRadio = r.ModeExp;
        return false;
    }
    case DistCode::Regresion:
        if (r.Par_b == QStringLiteral("B0")) e.RegressionRadio = TRegressionChoice::B0;
        if (r.Par_b == QStringLiteral("B1")) e.RegressionRadio = TRegressionChoice::B1;
        if (r.Par_b == QStringLiteral("Ureg")) e.RegressionRadio = TRegressionChoice::Ureg;
        return false;
    default:
        break;
    }
    if (const TPlainPage* page = PlainPage(r.Distribucion)) {
        e.*page->first = r.Valor;
        if (page->second) e.*page->second = r.Par_a;
        if (r.Distribucion == DistCode::LogNormal) {
            if (r.Par_b == QStringLiteral("0")) e.RadioButton_LN = true;
            if (r.Par_b == QStringLiteral("1")) e.RadioButton_LN = false;
        }
    }
    return false;
}

void CleanPageEntries(int page, TPageEntries& e) {
    switch (page) {
    case DistCode::Normal:
        CommaToPoint(e, {&TPageEntries::Edit1_Normal, &TPageEntries::Edit2_Normal,
                         &TPageEntries::Edit3_Normal, &TPageEntries::Edit4_Normal,
                         &TPageEntries::EditNSpooled, &TPageEntries::EditNdfPooled,
                         &TPageEntries::EditNdf});
        return;
    case DistCode::Rectangular:
        CommaToPoint(e, {&TPageEntries::Edit1_Rectangular, &TPageEntries::Edit2_Rectangular});
        return;
    case DistCode::Student:
        CommaToPoint(e, {&TPageEntries::Edit1_Student, &TPageEntries::Edit2_student,
                         &TPageEntries::Edit3_student});
        return;
    default:
        break;
    }
    if (const TPlainPage* p = PlainPage(page)) {
        if (p->second)
            CommaToPoint(e, {p->first, p->second});
        else
            CommaToPoint(e, {p->first});
    }
}
