#include "projectedits/experimentalpage.h"

#include "engine/formatresult.h"
#include "engine/deviatechoice.h"
#include "engine/inputkinds.h"
#include "projectedits/readingstext.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "texts/captioncompositions.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

TPageResult Refuse(const TParameter& current, const QString& text,
                   TMessageKind kind = TMessageKind::Error, TPageEntry entry = nullptr) {
    TPageResult result;
    result.status = TPageStatus::Rejected;
    result.messages.push_back({kind, text, entry});
    result.record = current;
    return result;
}

// How the user knows a mode: the caption the page shows for it, else its tag.
QString ModeName(const TPageEntries& e, int mode, const QString& tag) {
    const std::optional<TCaptionName> name = ReadingModeCaptionName(mode);
    const QString caption = e.ModesByCaption && name ? CaptionInForce(*name).trimmed() : QString();
    return QuotedValue(caption.isEmpty() ? tag : caption);
}

QString ModeMismatchMessage(const TPageEntries& e, const QString& tag) {
    const QString entered = ModeName(e, ReadingModeOfTag(tag), tag);
    const QString chosen = ModeName(e, e.ReadingModeRadio, ReadingModeTag(e.ReadingModeRadio));
    return QStringLiteral("The readings were entered in the mode \"%1\", but the mode \"%2\" is "
                          "chosen: readings are evaluated only in the mode they were entered in.")
        .arg(entered, chosen);
}

QString OverflowMessage(const QString& name) {
    return QStringLiteral("The readings of %1 cannot be used: their value or uncertainty "
                          "overflows the range of real numbers.")
        .arg(QuotedValue(name));
}

// The page stores its figures as text in the general form, which the draws read back; a
// figure that does not read back (beyond the range of doubles once rounded to 15 digits)
// cannot be stored.
bool ReadsBack(long double x) {
    double back = 0;
    return std::isfinite(x) && TryStrToFloat(FloatToStr(x), back);
}

// The run adds a quantity's values to one another (interval limits, the centre of the
// interval): a value beyond half the range of doubles would overflow there.
bool LeavesRunRoom(long double x) {
    return std::fabs(x) <= std::numeric_limits<double>::max() / 2;
}

// The readings window writes an empty cell as "&": the refusal names the first row holding one,
// so the user knows which reading to complete. The row is given by its number as the readings
// window shows it, without words, so the message stays in the language in force.
QString EmptyCellMessage(const QStringList& lines) {
    for (int r = 1; r < lines.size(); ++r)
        if (SplitReadingFields(lines[r]).contains(QStringLiteral("&")))
            return Msg(kSlotNoValues) + QStringLiteral(" (#%1)").arg(r);
    return Msg(kSlotNoValues);
}

} // namespace

TPageResult CheckExperimentalPage(const TPageEntries& e, const TParameter& current) {
    constexpr TMessageKind kError = TMessageKind::Error;
    if (PooledDegreesMissing(e.CheckBoxPooled, e.Edit_df_pooled))
        return Refuse(current, kNoPooledDf, kError, &TPageEntries::Edit_df_pooled);
    if (e.CheckBoxPooled) {
        double s = 0, df = 0;
        if (e.Edit_pooled.isEmpty() || e.Edit_df_pooled.isEmpty())
            return Refuse(current, Msg(kSlotNoValues), TMessageKind::Information);
        if (!TryStrToFloat(e.Edit_pooled, s))
            return Refuse(current, NotRealSpanishMessage(e.Edit_pooled), kError,
                          &TPageEntries::Edit_pooled);
        if (!TryStrToFloat(e.Edit_df_pooled, df))
            return Refuse(current, NotRealSpanishMessage(e.Edit_df_pooled), kError,
                          &TPageEntries::Edit_df_pooled);
        // A deviation is a magnitude, as on the normal page.
        if (s < 0)
            return Refuse(current, NegativeMessage(kSlotStdDev), kError,
                          &TPageEntries::Edit_pooled);
        if (!(df >= 1 && df < 2147483648.0))
            return Refuse(current, Msg(kSlotDegreesNotInteger), kError,
                          &TPageEntries::Edit_df_pooled);
    }
    if (e.MemoValues.isEmpty())
        return Refuse(current, Msg(kSlotNoValues), TMessageKind::Information);
    const QStringList lines = SplitLines(e.MemoValues);
    if (e.MemoValues.contains(u'&'))
        return Refuse(current, EmptyCellMessage(lines), TMessageKind::Information);
    const int n = static_cast<int>(lines.size()) - 1; // line 0 is the mode tag
    if (n < 1) return Refuse(current, Msg(kSlotNoValues), TMessageKind::Information);
    // Readings of another mode would be evaluated by the wrong formula.
    if (lines[0] != ReadingModeTag(e.ReadingModeRadio))
        return Refuse(current, ModeMismatchMessage(e, lines[0]));
    // One reading has no degrees of freedom: no coverage factor and no Student draw exist.
    if (n < 2) return Refuse(current, Msg(kSlotDegreesNotInteger));

    const int mode = e.ReadingModeRadio;
    std::vector<double> values;
    double mean = 0, s = 0;
    long double u = 0, parA = 0;
    const bool student = e.RadioButton7;
    try {
        FpGuard guard;
        values = ReadingValues(lines, n, mode);
        MeanAndStdDev(values, mean, s);
        u = s / std::sqrt(static_cast<long double>(n));
        parA = u;
        if (!student) parA = u * StudentCoverageFactor(static_cast<float>(n - 1), 0.05f) / 1.96L;
        guard.Check();
    } catch (const VelmoraError& error) {
        // An overflow is the readings' own range: said of the quantity.
        return Refuse(current, IsMathError(error, TMathErrorKind::Overflow)
                                   ? OverflowMessage(current.Nombre)
                                   : error.Text());
    }
    if (!ReadsBack(mean) || !ReadsBack(parA) || !LeavesRunRoom(mean) || !LeavesRunRoom(parA) ||
        !std::all_of(values.begin(), values.end(), LeavesRunRoom))
        return Refuse(current, OverflowMessage(current.Nombre));

    TPageResult result;
    TParameter& r = result.record;
    r = current;
    r.Inicializado = true;
    r.Distribucion = DistCode::Experimental;
    r.Grados = QString::number(n - 1);
    r.Lecturas = e.MemoValues;
    r.S_pooled = e.Edit_pooled;
    r.df_pooled = e.Edit_df_pooled;
    r.UsePooled = e.CheckBoxPooled;
    r.ModeExp = mode;
    r.ForzarCero = e.CheckBoxValorCero;
    r.Valor = e.CheckBoxValorCero ? QStringLiteral("0") : FloatToStr(mean);
    r.Par_b = DeviateChoiceText(student ? TDeviateKind::StudentT : TDeviateKind::Normal);
    r.Par_a = FloatToStr(parA);
    r.stddev = static_cast<double>(u);
    result.status = TPageStatus::Accepted;
    return result;
}
