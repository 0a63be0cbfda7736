/*
 * Each page of the distribution editor is one row of kPages, which pairs a kind's code with a
 * check, the entries whose commas become points and an optional filler. CheckPage cleans those
 * entries and wraps the selected quantity's record in a TPageCheck. It then runs the page's check,
 * which stops at the first refusal or Incomplete, or writes the fields it owns through Record()
 * and calls Accept. FillPageFromRecord works the other way: it uses the page's filler, or writes
 * Valor and Par_a into the first two decimal entries. PageDiffersFromRecord compares the live
 * entries with a cleared copy refilled this way, and the regression helpers map Par_b to and from
 * TRegressionChoice.
 */
#include "projectedits/distributionpages.h"

#include "engine/deviatechoice.h"
#include "engine/inputkinds.h"
#include "projectedits/advancedoptions.h"
#include "projectedits/experimentalpage.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "texts/messagetable.h"

#include <array>
#include <climits>
#include <cmath>

namespace {

// Both overloads go through TryStrToFloat; the one without a value is for checks that only need to
// know the text parses.
bool IsReal(const QString& text, double& value) {
    return TryStrToFloat(text, value);
}
bool IsReal(const QString& text) {
    double v;
    return TryStrToFloat(text, v);
}

// Degrees of freedom as the draws take them: the integer part of a real, 1 .. INT_MAX.
bool ValidDegrees(double value) {
    // 2147483648.0 is INT_MAX + 1, so any accepted real truncates to an int without overflow: 1.5
    // passes (taken as 1), 0.9 fails, and so does 2147483648.
    return value >= 1.0 && value < 2147483648.0;
}

// Collects what a page says and decides its outcome.
class TPageCheck {
public:
    // The result starts as a copy of the current record, so a refused or incomplete page hands
    // back that record unchanged, and an accepted one overwrites only the fields its check writes.
    TPageCheck(const TParameter& current, const TPageEntries& entries)
        : current_(current), entries_(entries) {
        result_.record = current;
    }
    const TParameter& Current() const { return current_; }
    // A verdict made elsewhere (the experimental page's).
    TPageResult& Take(TPageResult result) {
        result_ = std::move(result);
        return result_;
    }

    // The message names no entry; the record in the result is left as it stands.
    TPageResult& Reject(const QString& text, TMessageKind kind = TMessageKind::Error) {
        Warn(text, kind);
        result_.status = TPageStatus::Rejected;
        return result_;
    }
    // Only adds a message: the status is untouched, so a later Accept still accepts the page with
    // the warning attached.
    void Warn(const QString& text, TMessageKind kind = TMessageKind::Error) {
        result_.messages.push_back({kind, text});
    }
    // A warning about one entry of the page, `field` being that entry's text.
    void WarnAt(const QString& field, const QString& text) {
        result_.messages.push_back({TMessageKind::Error, text, EntryOf(entries_, field)});
    }
    // A refusal about one entry of the page, `field` being that entry's text.
    TPageResult& RejectAt(const QString& field, const QString& text) {
        result_.messages.push_back({TMessageKind::Error, text, EntryOf(entries_, field)});
        result_.status = TPageStatus::Rejected;
        return result_;
    }
    TPageResult& NotReal(const QString& field) { return RejectAt(field, NotRealMessage(field)); }
    TPageResult& NotInteger(const QString& field) {
        return RejectAt(field, NotIntegerMessage(field));
    }
    TPageResult& NotRealSpanish(const QString& field) {
        return RejectAt(field, NotRealSpanishMessage(field));
    }
    TPageResult& Incomplete() {
        result_.status = TPageStatus::Incomplete;
        return result_;
    }
    TParameter& Record() { return result_.record; }
    // The record's other fields must already have been written through Record(); Accept only
    // stamps the kind code, marks the record initialised and sets the status.
    TPageResult& Accept(int code) {
        result_.record.Distribucion = code;
        result_.record.Inicializado = true;
        result_.status = TPageStatus::Accepted;
        return result_;
    }

private:
    // Held by reference: a TPageCheck must not outlive the record and entries it was built from,
    // which CheckPage guarantees by keeping it local.
    const TParameter& current_;
    const TPageEntries& entries_;
    TPageResult result_;
};

QString SlotMessage(int slot) {
    return Msg(slot);
}

// A standard deviation or half-width is a magnitude: the Monte Carlo draws would take a
// negative one by its size while the GUM budget drops the input, so the page refuses it.
bool IsNegative(const QString& text) {
    // Text that is not a number counts as not negative, so the checks run IsReal first and report
    // NotReal before this test matters.
    double value = 0;
    return IsReal(text, value) && value < 0;
}

// Pages whose rule is only that each entry is a number; they store Valor and Par_a.
TPageResult& TwoReals(TPageCheck& c, int code, const QString& first, const QString& second) {
    // The order fixes which message wins: any empty entry makes the page Incomplete with no
    // message, then the first entry that is not a number is named before the second.
    if (first.isEmpty() || second.isEmpty()) return c.Incomplete();
    if (!IsReal(first)) return c.NotReal(first);
    if (!IsReal(second)) return c.NotReal(second);
    c.Record().Valor = first;
    c.Record().Par_a = second;
    return c.Accept(code);
}

TPageResult& CheckNormal(TPageCheck& c, TPageEntries& e) {
    if (e.CheckBoxUseReport) {
        double u = 0, k = 0;
        const bool uOk = IsReal(e.Edit3_Normal, u), kOk = IsReal(e.Edit4_Normal, k);
        // The quotient is taken in long double so that a huge u over a tiny k does not overflow
        // before the test; for example u = 0.02 and k = 2 write 0.01 into Edit2_Normal. A negative
        // k gives a negative deviation, which is refused further down.
        const long double sd = (uOk && kOk && k != 0) ? static_cast<long double>(u) / k : 0.0L;
        if (uOk && kOk && k != 0 && std::isfinite(sd) && std::fabs(sd) <= 1.7976931348623157e308L) {
            e.Edit2_Normal = FloatToStr(sd);
        } else {
            // The deviation entry is emptied and only warned about, so the check goes on. Without
            // a pooled choice, the empty entry then makes the page Incomplete rather than
            // accepted.
            e.Edit2_Normal.clear();
            if (!uOk)
                c.WarnAt(e.Edit3_Normal, NotRealMessage(e.Edit3_Normal));
            else if (!kOk)
                c.WarnAt(e.Edit4_Normal, NotRealMessage(e.Edit4_Normal));
            else
                c.WarnAt(e.Edit4_Normal, e.Edit4_Normal + QLatin1Char(' ') +
                                             SlotMessage(kSlotNotReal) + QStringLiteral(" > 0"));
        }
    }
    // A pooled choice must leave something to draw from: its entries are required here.
    double pooledDf = 0;
    // This refusal comes before the Incomplete tests below, so a pooled choice without its degrees
    // is refused even on a page that is otherwise empty.
    if (PooledDegreesMissing(e.CheckBoxNPooled, e.EditNdfPooled)) return c.Reject(kNoPooledDf);
    if (e.CheckBoxNPooled) {
        if (!IsReal(e.EditNSpooled)) return c.NotReal(e.EditNSpooled);
        if (!IsReal(e.EditNdfPooled, pooledDf)) return c.NotReal(e.EditNdfPooled);
        // Pooled degrees need only be a real within the range ValidDegrees allows, not a whole
        // number as EditNdf must be.
        if (!ValidDegrees(pooledDf))
            return c.RejectAt(e.EditNdfPooled, SlotMessage(kSlotDegreesNotInteger));
    }
    // Degrees of freedom are a whole number, refused otherwise as on the rectangular page; an
    // empty entry means none.
    int df = 0;
    // Degrees count only when their box is ticked and the entry is filled: "2.5" fails TryStrToInt
    // and gets the option message, "0" gets the degrees message.
    const bool dfOk = e.CheckBoxNdf && !e.EditNdf.isEmpty();
    if (dfOk && !TryStrToInt(e.EditNdf, df))
        return c.RejectAt(e.EditNdf, OptionNotIntegerMessage(kSlotUseDegrees, e.EditNdf));
    if (dfOk && df < 1) return c.RejectAt(e.EditNdf, SlotMessage(kSlotDegreesNotInteger));
    if (dfOk && !IsReliabilityText(e.EditNReliability))
        return c.RejectAt(e.EditNReliability,
                          OptionNotIntegerMessage(kSlotUseReliability, e.EditNReliability));

    // With a pooled choice the deviation entry may be empty and is not parsed, since the pooled
    // entries stand in for it.
    if (e.Edit1_Normal.isEmpty()) return c.Incomplete();
    if (e.Edit2_Normal.isEmpty() && !e.CheckBoxNPooled) return c.Incomplete();
    if (!IsReal(e.Edit1_Normal)) return c.NotReal(e.Edit1_Normal);
    if (!e.CheckBoxNPooled && !IsReal(e.Edit2_Normal)) return c.NotReal(e.Edit2_Normal);
    if (IsNegative(e.Edit2_Normal)) return c.RejectAt(e.Edit2_Normal, NegativeMessage(kSlotStdDev));
    if (e.CheckBoxNPooled && IsNegative(e.EditNSpooled))
        return c.RejectAt(e.EditNSpooled, NegativeMessage(kSlotStdDev));

    TParameter& r = c.Record();
    r.Valor = e.Edit1_Normal;
    r.Par_a = e.Edit2_Normal;
    r.UseDf = false;
    r.UsePooled = false;
    // The degrees, pooled flags and pooled texts are reset first, so a record that used them loses
    // them unless the blocks below set them again.
    r.Grados = QStringLiteral("100000");
    r.df_pooled.clear();
    r.S_pooled.clear();
    if (dfOk) {
        r.Grados = QString::number(df);
        // The reliability is computed when its entry is left; an apply before that takes
        // the value the entry would have shown.
        double reliability = 0;
        // A typed reliability is truncated toward zero ("95.7" is stored as "95"); the 1e9 bound
        // keeps the cast to long long in range. Otherwise the reliability is derived from the
        // degrees.
        if (IsReal(e.EditNReliability, reliability) && std::fabs(reliability) < 1e9)
            r.Reliability = QString::number(static_cast<long long>(std::trunc(reliability)));
        else
            r.Reliability = ReliabilityFromDf(r.Grados);
        r.UseDf = true;
    }
    if (e.CheckBoxNPooled) {
        r.UsePooled = true;
        r.df_pooled = e.EditNdfPooled;
        r.S_pooled = e.EditNSpooled;
    }
    return c.Accept(DistCode::Normal);
}

TPageResult& CheckRectangular(TPageCheck& c, const TPageEntries& e) {
    const QString& centre = e.Edit1_Rectangular;
    const QString& half = e.Edit2_Rectangular;
    if (centre.isEmpty() || half.isEmpty()) return c.Incomplete();
    if (!IsReal(centre)) return c.NotReal(centre);
    if (!IsReal(half)) return c.NotReal(half);
    if (IsNegative(half)) return c.RejectAt(half, NegativeMessage(kSlotHalfWidth));
    // Degrees are used only when EditRDf is filled and either box is ticked. Without them, Grados
    // and Reliability keep the current record's texts but UseDf is cleared.
    const bool useDf = !e.EditRDf.isEmpty() && (e.CheckBoxRReliability || e.CheckBoxRdf);
    if (useDf) {
        int df = 0;
        if (!TryStrToInt(e.EditRDf, df))
            return c.RejectAt(e.EditRDf, OptionNotIntegerMessage(kSlotUseDegrees, e.EditRDf));
        if (df < 1) return c.RejectAt(e.EditRDf, SlotMessage(kSlotDegreesNotInteger));
        if (!IsReliabilityText(e.EditRReliability))
            return c.RejectAt(e.EditRReliability,
                              OptionNotIntegerMessage(kSlotUseReliability, e.EditRReliability));
    }
    TParameter& r = c.Record();
    r.Valor = centre;
    r.Par_a = half;
    if (useDf) {
        r.Grados = e.EditRDf;
        r.Reliability = e.EditRReliability;
    }
    r.UseDf = useDf;
    return c.Accept(DistCode::Rectangular);
}

// Triangular and U-shaped: a centre and a half-width that is not negative.
TPageResult& CheckCentreHalfWidth(TPageCheck& c, int code, const QString& centre,
                                  const QString& half) {
    // A negative half-width is refused only once the centre is a number. For example, an empty
    // centre with "-1" falls through to TwoReals and makes the page Incomplete.
    if (IsReal(centre) && IsNegative(half))
        return c.RejectAt(half, NegativeMessage(kSlotHalfWidth));
    return TwoReals(c, code, centre, half);
}

TPageResult& CheckOneReal(TPageCheck& c, int code, const QString& text) {
    if (text.isEmpty()) return c.Incomplete();
    if (!IsReal(text)) return c.NotReal(text);
    c.Record().Valor = text;
    return c.Accept(code);
}

// A mean that must be above 0 (exponential) or not below it (Poisson).
TPageResult& CheckMean(TPageCheck& c, int code, const QString& text, bool zeroAllowed) {
    if (text.isEmpty()) return c.Incomplete();
    double mean = 0;
    if (!IsReal(text, mean)) return c.NotReal(text);
    // Exponential refuses 0 and Poisson accepts it; both refuse any negative mean.
    if (mean < 0 || (mean == 0 && !zeroAllowed))
        return c.RejectAt(text, SlotMessage(kSlotMean) + QStringLiteral(" < 0 !!!"));
    c.Record().Valor = text;
    return c.Accept(code);
}

// Gamma and Weibull: a shape and a scale, both above 0. Only the message for two numbers
// that break the rule differs: gamma names the scale when the shape is right, Weibull
// whenever the scale is wrong.
TPageResult& CheckShapeScale(TPageCheck& c, int code, const QString& shape, const QString& scale,
                             bool bothRequired) {
    // Gamma does not require the scale here, but an empty scale then fails IsReal and is reported
    // as not a number, not as Incomplete.
    if (shape.isEmpty() || (bothRequired && scale.isEmpty())) return c.Incomplete();
    double a = 0, b = 0;
    const bool aOk = IsReal(shape, a), bOk = IsReal(scale, b);
    if (!aOk) return c.NotReal(shape);
    if (!bOk) return c.NotReal(scale);
    if (!(a > 0 && b > 0)) {
        // Shape 2 with scale -1 names the scale for both kinds. Shape -1 with scale 3 names the
        // shape for both. Shape -1 with scale -1 names the shape for gamma but the scale for
        // Weibull.
        const bool scaleFault = code == DistCode::Gamma ? a > 0 : b <= 0;
        return c.RejectAt(scaleFault ? scale : shape,
                          SlotMessage(scaleFault ? kSlotScale : kSlotShape));
    }
    c.Record().Valor = shape;
    c.Record().Par_a = scale;
    return c.Accept(code);
}

TPageResult& CheckBeta(TPageCheck& c, const TPageEntries& e) {
    if (e.Edit1_Beta.isEmpty() || e.Edit2_Beta.isEmpty()) return c.Incomplete();
    double a = 0, b = 0;
    if (!IsReal(e.Edit1_Beta, a)) return c.NotReal(e.Edit1_Beta);
    if (!IsReal(e.Edit2_Beta, b)) return c.NotReal(e.Edit2_Beta);
    // The second entry is named only when the first is right; when both are at or below 0 the
    // first is named.
    if (!(a > 0 && b > 0))
        return c.RejectAt(a > 0 ? e.Edit2_Beta : e.Edit1_Beta, SlotMessage(kSlotAandB));
    c.Record().Valor = e.Edit1_Beta;
    c.Record().Par_a = e.Edit2_Beta;
    return c.Accept(DistCode::Beta);
}

TPageResult& CheckStudent(TPageCheck& c, const TPageEntries& e) {
    if (e.Edit1_Student.isEmpty()) return c.Incomplete();
    int df = 0;
    // The mean is checked for being a number before the degrees are checked for being at least 1,
    // so a page with both faults names the mean.
    if (!TryStrToInt(e.Edit1_Student, df)) return c.NotInteger(e.Edit1_Student);
    if (!e.Edit2_student.isEmpty() && !IsReal(e.Edit2_student)) return c.NotReal(e.Edit2_student);
    if (df < 1) return c.RejectAt(e.Edit1_Student, SlotMessage(kSlotDegreesNotInteger));
    if (!e.Edit3_student.isEmpty() && !IsReal(e.Edit3_student)) return c.NotReal(e.Edit3_student);
    if (IsNegative(e.Edit3_student))
        return c.RejectAt(e.Edit3_student, NegativeMessage(kSlotStdDev));
    TParameter& r = c.Record();
    r.Par_a = e.Edit1_Student;
    // An empty mean is stored as "0" and an empty scale as "1"; the degrees go to Par_a.
    r.Valor = e.Edit2_student.isEmpty() ? QStringLiteral("0") : e.Edit2_student;
    r.Par_b = e.Edit3_student.isEmpty() ? QStringLiteral("1") : e.Edit3_student;
    return c.Accept(DistCode::Student);
}

TPageResult& CheckBinomial(TPageCheck& c, const TPageEntries& e) {
    if (e.Edit1_Binomial.isEmpty() || e.Edit2_Binomial.isEmpty()) return c.Incomplete();
    int n = 0;
    double p = 0;
    if (!TryStrToInt(e.Edit1_Binomial, n)) return c.NotInteger(e.Edit1_Binomial);
    if (!IsReal(e.Edit2_Binomial, p)) return c.NotReal(e.Edit2_Binomial);
    // When both are wrong, a negative n is named first; otherwise p is named.
    if (n < 0 || p < 0 || p > 1)
        return c.RejectAt(n < 0 ? e.Edit1_Binomial : e.Edit2_Binomial, SlotMessage(kSlotNandP));
    c.Record().Valor = e.Edit1_Binomial;
    c.Record().Par_a = e.Edit2_Binomial;
    return c.Accept(DistCode::Binomial);
}

// Above p = 0.7 the negative binomial sums one geometric count per unit of r, so r bounds
// the cost of every draw; below it (1 - p)^r must stay a normal double, or the inversion
// would never end.
constexpr double kMaxNegBinomialGeometricR = 1000;
constexpr double kMinNegBinomialLogStart = -700;

TPageResult& CheckNegBinomial(TPageCheck& c, const TPageEntries& e) {
    if (e.Edit1_NegBinomial.isEmpty() || e.Edit2_NegBinomial.isEmpty()) return c.Incomplete();
    double n = 0, p = 0;
    if (!IsReal(e.Edit1_NegBinomial, n)) return c.NotReal(e.Edit1_NegBinomial);
    if (!IsReal(e.Edit2_NegBinomial, p)) return c.NotReal(e.Edit2_NegBinomial);
    if (!(n > 0 && p > 0 && p < 1))
        return c.RejectAt(n > 0 ? e.Edit2_NegBinomial : e.Edit1_NegBinomial,
                          SlotMessage(kSlotNandP));
    // r as the draws take it: rounded, ties to even.
    const double r = std::nearbyint(n);
    if (r < 1 || (p > 0.7 && r > kMaxNegBinomialGeometricR) ||
        (p <= 0.7 && r * std::log1p(-p) < kMinNegBinomialLogStart))
        return c.RejectAt(e.Edit1_NegBinomial, SlotMessage(kSlotNandP));
    c.Record().Valor = e.Edit1_NegBinomial;
    c.Record().Par_a = e.Edit2_NegBinomial;
    return c.Accept(DistCode::NegBinomial);
}

TPageResult& CheckVonMises(TPageCheck& c, TPageEntries& e) {
    if (e.Edit2_VonMises.isEmpty()) return c.Incomplete();
    // An empty mean is written back into the entries as "0", so the window shows it; κ stays
    // required and must lie strictly between 0 and 10.
    if (e.Edit1_VonMises.isEmpty()) e.Edit1_VonMises = QStringLiteral("0");
    double k = 0;
    if (!IsReal(e.Edit1_VonMises)) return c.NotReal(e.Edit1_VonMises);
    if (!IsReal(e.Edit2_VonMises, k)) return c.NotReal(e.Edit2_VonMises);
    if (!(k > 0 && k < 10)) return c.RejectAt(e.Edit2_VonMises, SlotMessage(kSlotK));
    c.Record().Valor = e.Edit1_VonMises;
    c.Record().Par_a = e.Edit2_VonMises;
    return c.Accept(DistCode::VonMises);
}

TPageResult& CheckChiSquare(TPageCheck& c, const TPageEntries& e) {
    if (e.Edit1_XiCuadrado.isEmpty()) return c.Incomplete();
    int df = 0;
    if (!TryStrToInt(e.Edit1_XiCuadrado, df)) return c.NotInteger(e.Edit1_XiCuadrado);
    if (df < 1) return c.RejectAt(e.Edit1_XiCuadrado, SlotMessage(kSlotDegreesNotInteger));
    c.Record().Valor = e.Edit1_XiCuadrado;
    return c.Accept(DistCode::XiCuadrado);
}

TPageResult& CheckLogNormal(TPageCheck& c, const TPageEntries& e) {
    if (e.Edit1_LogNormal.isEmpty() || e.Edit2_LogNormal.isEmpty()) return c.Incomplete();
    double m = 0, s = 0;
    if (!IsReal(e.Edit1_LogNormal, m)) return c.NotRealSpanish(e.Edit1_LogNormal);
    if (!IsReal(e.Edit2_LogNormal, s)) return c.NotRealSpanish(e.Edit2_LogNormal);
    if (!(m > 0 && s > 0))
        return c.RejectAt(m > 0 ? e.Edit2_LogNormal : e.Edit1_LogNormal,
                          QStringLiteral("Media y Desvío deben ser reales > 0"));
    TParameter& r = c.Record();
    r.Valor = e.Edit1_LogNormal;
    r.Par_a = e.Edit2_LogNormal;
    // The radio choice is stored as "0" or "1" in Par_b, the texts FillLogNormal reads back.
    r.Par_b = e.RadioButton_LN ? QStringLiteral("0") : QStringLiteral("1");
    return c.Accept(DistCode::LogNormal);
}

TPageResult& CheckRegression(TPageCheck& c, const TPageEntries& e, const TCurveStatistics& curve) {
    // Without a connected curve the page is refused. Otherwise the value, deviation and Par_b come
    // from the curve for the coefficient picked by the radio.
    if (!curve.connected) return c.Reject(SlotMessage(kSlotNoCurve));
    SetRegressionFields(c.Record(), e.RegressionRadio, curve);
    return c.Accept(DistCode::Regresion);
}

// ---- fillings of the pages from a record ---------------------------------------------------

bool FillNormal(const TParameter& r, TPageEntries& e) {
    // The certificate and pooled entries are always emptied. The boxes are only ever set true
    // here: when the record does not use them they keep their state, and the returned flag asks
    // the window to open the advanced options.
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
}

bool FillRectangular(const TParameter& r, TPageEntries& e) {
    e.Edit1_Rectangular = r.Valor;
    e.Edit2_Rectangular = r.Par_a;
    if (r.UseDf) {
        e.CheckBoxRdf = e.CheckBoxRReliability = true;
        e.EditRReliability = r.Reliability;
        e.EditRDf = r.Grados;
    }
    return r.UseDf;
}

bool FillStudent(const TParameter& r, TPageEntries& e) {
    e.Edit1_Student = r.Par_a;
    e.Edit2_student = r.Valor;
    e.Edit3_student = r.Par_b;
    return false;
}

bool FillLogNormal(const TParameter& r, TPageEntries& e) {
    e.Edit1_LogNormal = r.Valor;
    e.Edit2_LogNormal = r.Par_a;
    if (r.Par_b == QStringLiteral("0")) e.RadioButton_LN = true;
    if (r.Par_b == QStringLiteral("1")) e.RadioButton_LN = false;
    return false;
}

bool FillExperimental(const TParameter& r, TPageEntries& e) {
    int df = 0;
    // The spin shows one more than the stored degrees (Grados "4" shows 5), and 10 when Grados
    // does not parse as an integer.
    e.SpinEdit2 = TryStrToInt(r.Grados, df) ? df + 1 : 10;
    e.MemoValues = r.Lecturas;
    e.CheckBoxValorCero = r.ForzarCero;
    e.RadioButton7 = DeviateKindOfChoice(r.Par_b) == TDeviateKind::StudentT;
    e.CheckBoxPooled = r.UsePooled;
    e.Edit_pooled = r.UsePooled ? r.S_pooled : QString();
    e.Edit_df_pooled = r.UsePooled ? r.df_pooled : QString();
    // A mode outside 0..4 leaves the reading-mode radio as it stands.
    if (r.ModeExp >= 0 && r.ModeExp <= 4) e.ReadingModeRadio = r.ModeExp;
    return false;
}

bool FillRegression(const TParameter& r, TPageEntries& e) {
    // A Par_b of no known coefficient leaves the radio as it stands.
    RegressionChoiceOf(r, e.RegressionRadio);
    return false;
}

// ---- the table of pages ---------------------------------------------------------------------

using TEntry = QString TPageEntries::*;
using TCheck = TPageResult& (*)(TPageCheck&, TPageEntries&, const TCurveStatistics&);

// One page of the distribution editor, by its index (the code of the kind it defines).
struct TPage {
    // The kind's code, matched by PageOf against the requested page index.
    int code;
    // All checks share one signature so the table can hold them; only the regression page reads
    // the curve.
    TCheck check;
    // The entries whose commas become points before the check. A page without `fill` holds
    // the record's Valor in the first and its Par_a in the second.
    std::array<TEntry, 7> decimals;
    // Pages without a filler are filled generically by FillPageFromRecord from their first two
    // decimal entries.
    bool (*fill)(const TParameter&, TPageEntries&) = nullptr;
};

using E = TPageEntries;

// Lookup is by code, not by position, so the order of the rows does not matter. Unused slots of
// each decimals array are null members, which the users of the array skip.
const TPage kPages[] = {
    {DistCode::Normal,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& { return CheckNormal(c, e); },
     {&E::Edit1_Normal, &E::Edit2_Normal, &E::Edit3_Normal, &E::Edit4_Normal, &E::EditNSpooled,
      &E::EditNdfPooled, &E::EditNdf},
     FillNormal},
    {DistCode::Rectangular,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckRectangular(c, e);
     },
     {&E::Edit1_Rectangular, &E::Edit2_Rectangular},
     FillRectangular},
    {DistCode::Triangular,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckCentreHalfWidth(c, DistCode::Triangular, e.Edit1_Triangular,
                                     e.Edit2_Triangular);
     },
     {&E::Edit1_Triangular, &E::Edit2_Triangular}},
    {DistCode::Constante,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckOneReal(c, DistCode::Constante, e.Edit1_Constante);
     },
     {&E::Edit1_Constante}},
    {DistCode::Gamma,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckShapeScale(c, DistCode::Gamma, e.Edit1_Gamma, e.Edit2_Gamma, false);
     },
     {&E::Edit1_Gamma, &E::Edit2_Gamma}},
    {DistCode::Exponencial,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckMean(c, DistCode::Exponencial, e.Edit1_Exp, false);
     },
     {&E::Edit1_Exp}},
    {DistCode::Beta,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& { return CheckBeta(c, e); },
     {&E::Edit1_Beta, &E::Edit2_Beta}},
    {DistCode::Student,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& { return CheckStudent(c, e); },
     {&E::Edit1_Student, &E::Edit2_student, &E::Edit3_student},
     FillStudent},
    {DistCode::Poisson,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckMean(c, DistCode::Poisson, e.Edit1_Poisson, true);
     },
     {&E::Edit1_Poisson}},
    {DistCode::Binomial,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckBinomial(c, e);
     },
     {&E::Edit1_Binomial, &E::Edit2_Binomial}},
    {DistCode::NegBinomial,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckNegBinomial(c, e);
     },
     {&E::Edit1_NegBinomial, &E::Edit2_NegBinomial}},
    {DistCode::VonMises,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckVonMises(c, e);
     },
     {&E::Edit1_VonMises, &E::Edit2_VonMises}},
    {DistCode::Cauchy,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return TwoReals(c, DistCode::Cauchy, e.Edit1_Cauchy, e.Edit2_Cauchy);
     },
     {&E::Edit1_Cauchy, &E::Edit2_Cauchy}},
    {DistCode::Weibull,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckShapeScale(c, DistCode::Weibull, e.Edit1_Weibull, e.Edit2_Weibull, true);
     },
     {&E::Edit1_Weibull, &E::Edit2_Weibull}},
    {DistCode::XiCuadrado,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckChiSquare(c, e);
     },
     {&E::Edit1_XiCuadrado}},
    {DistCode::LogNormal,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckLogNormal(c, e);
     },
     {&E::Edit1_LogNormal, &E::Edit2_LogNormal},
     FillLogNormal},
    {DistCode::Experimental,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return c.Take(CheckExperimentalPage(e, c.Current()));
     },
     {},
     FillExperimental},
    {DistCode::Regresion,
     [](TPageCheck& c, E& e, const TCurveStatistics& curve) -> TPageResult& {
         return CheckRegression(c, e, curve);
     },
     {},
     FillRegression},
    {DistCode::UShaped,
     [](TPageCheck& c, E& e, const TCurveStatistics&) -> TPageResult& {
         return CheckCentreHalfWidth(c, DistCode::UShaped, e.Edit1_U, e.Edit2_U);
     },
     {&E::Edit1_U, &E::Edit2_U}},
};

// Pages 0 and 20 to 25 define no kind.
const TPage* PageOf(int code) {
    // Linear search; nullptr for a code with no row, which callers treat as a page that defines
    // nothing.
    for (const TPage& page : kPages)
        if (page.code == code) return &page;
    return nullptr;
}

} // namespace

bool RegressionChoiceOf(const TParameter& r, TRegressionChoice& choice) {
    // An exact, case-sensitive match on Par_b; any other text, including an empty one, is refused.
    if (r.Par_b == QStringLiteral("B0"))
        choice = TRegressionChoice::B0;
    else if (r.Par_b == QStringLiteral("B1"))
        choice = TRegressionChoice::B1;
    else if (r.Par_b == QStringLiteral("Ureg"))
        choice = TRegressionChoice::Ureg;
    else
        return false;
    return true;
}

void SetRegressionFields(TParameter& r, TRegressionChoice choice, const TCurveStatistics& curve) {
    switch (choice) {
    case TRegressionChoice::B0:
        r.Valor = FloatToStr(curve.CurveB0);
        r.Par_a = FloatToStr(curve.CurveB0StdDev);
        r.Par_b = QStringLiteral("B0");
        break;
    case TRegressionChoice::B1:
        r.Valor = FloatToStr(curve.CurveB1);
        r.Par_a = FloatToStr(curve.CurveB1StdDev);
        r.Par_b = QStringLiteral("B1");
        break;
    case TRegressionChoice::Ureg:
        // The residual term is centred at 0, with the curve's residual deviation as its spread.
        r.Valor = QStringLiteral("0");
        r.Par_a = FloatToStr(curve.CurveResidualSd);
        r.Par_b = QStringLiteral("Ureg");
        break;
    }
}

bool HasPage(int page) {
    return PageOf(page) != nullptr;
}

bool FillPageFromRecord(const TParameter& r, TPageEntries& e) {
    const TPage* page = PageOf(r.Distribucion);
    // A code without a page leaves every entry untouched and opens no options.
    if (!page) return false;
    if (page->fill) return page->fill(r, e);
    // Every page without a filler has at least one decimal entry, so decimals[0] is never null
    // here. Single-entry pages such as the constant have no second slot, so Par_a is not shown.
    e.*page->decimals[0] = r.Valor;
    if (page->decimals[1]) e.*page->decimals[1] = r.Par_a;
    return false;
}

void CleanPageEntries(int code, TPageEntries& e) {
    // Only the entries listed for the page are touched; the null slots of the array are skipped.
    if (const TPage* page = PageOf(code))
        for (TEntry entry : page->decimals)
            if (entry) (e.*entry).replace(u',', u'.');
}

TPageResult CheckPage(int code, TPageEntries& e, const TParameter& current,
                      const TCurveStatistics& curve) {
    // The entries are cleaned in place before the check, so the window gets them back with points.
    // An unknown code comes back Incomplete, carrying the current record.
    CleanPageEntries(code, e);
    TPageCheck c(current, e);
    const TPage* page = PageOf(code);
    return page ? page->check(c, e, curve) : c.Incomplete();
}

bool PageDiffersFromRecord(int code, const TPageEntries& e, const TParameter& record) {
    if (!HasPage(code)) return false;
    // The page as the window would show the record now: emptied, then filled when the record
    // is of this page's kind. Choices the emptying keeps come from the page as it stands, and
    // so do what an apply does not store: the readings count and how the modes are named.
    TPageEntries shown = e;
    // Clearing and then filling only for an initialised record of this kind reproduces what the
    // window would show. A record of another kind therefore compares against an emptied page.
    ClearEdits(shown);
    if (record.Inicializado && record.Distribucion == code) FillPageFromRecord(record, shown);
    shown.SpinEdit2 = e.SpinEdit2;
    shown.ModesByCaption = e.ModesByCaption;
    // The readings memo gives its lines back joined its own way.
    if (SplitLines(shown.MemoValues) == SplitLines(e.MemoValues)) shown.MemoValues = e.MemoValues;
    // Any other difference, in a text, a box or a radio, makes the page differ from the record.
    return !(shown == e);
}
