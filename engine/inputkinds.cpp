/*
 * Turns each quantity record of the project into an input-kind object: a table maps the record's
 * distribution code to a factory and to the quantity's role, and a code missing from the table
 * falls back to a kind that draws nothing. Each kind keeps its number fields as typed text and
 * converts them only when a path reads them. Draw fills a span of Monte Carlo samples, Gum gives
 * the standard uncertainty and degrees of freedom for the GUM budget, Mean feeds ExpectedValue,
 * and Report gives the lines of the report. The regression kind alone reads the project through
 * the draw context, for the trial fits of the calibration curve.
 */
#include "engine/inputkinds.h"

#include "engine/deviatechoice.h"
#include "engine/formatresult.h"
#include "engine/generators.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/random.h"
#include "platform/textutil.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>

namespace {

// A number field of the record, kept as typed and converted where a path reads it, in that
// path's precision and with the conversion's own message.
class TField {
public:
    explicit TField(const QString& text) : text_(text) {}
    // Used by the draws: a text that does not parse raises ConvertError with the text in its
    // message, so a bad field stops the run instead of drawing from a zero.
    long double Extended() const {
        long double value = 0;
        if (!TryStrToFloatX(text_, value)) throw ConvertError(NotValidFloatText(text_));
        return value;
    }
    double Double() const { return StrToFloat(text_); }
    int Integer() const { return StrToInt(text_); }
    // Degrees of freedom as the draws take a real: its integer part.
    int IntegerPart() const {
        const long double value = Extended();
        // The bound keeps the cast to int defined; a NaN also fails the comparison and so raises
        // Overflow. Truncation goes toward zero: 3.7 gives 3 and -3.7 gives -3.
        if (!(std::fabs(value) < 2147483648.0L)) throw MathError(TMathErrorKind::Overflow);
        return static_cast<int>(std::trunc(value));
    }
    // A count as the draws take a real: rounded, ties to even.
    long long Rounded() const { return Round(Extended()); }
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// A report line shows the field's text exactly as typed, not a reformatted number.
TKindReport::TLine Line(const QString& caption, const TField& field) {
    return {caption, field.Text(), false};
}

// ---- the quantities of the model that are no input, and records of no kind -----------------

// No kind chosen, or a page that defines none: nothing drawn, no budget.
class TUndefined : public TInputKind {
public:
    // Only Valor is read; every other field of the record is ignored, and the base Draw leaves the
    // samples untouched and returns false.
    explicit TUndefined(const TParameter& r) : value_(r.Valor) {}
    bool Varies() const override { return false; }

protected:
    long double Mean() const override { return value_.Double(); }

private:
    TField value_;
};

// Intermediate quantities and the output hold no samples of their own.
class TDerived : public TUndefined {
public:
    TDerived(const TParameter& r, bool output) : TUndefined(r), output_(output) {}
    // The input's spread is 0 whatever samples are passed, because the values of a derived
    // quantity come from the model and not from a distribution of its own.
    double RunStdDev(std::span<const double>) const override { return 0.0; }
    TKindReport Report(const TCaptionOf& caption) const override {
        // An intermediate quantity reports only its caption; the output adds one line with the
        // constant label, an empty value and its third member set to true.
        if (!output_) return {Msg(46), false, {}};
        return {Msg(47), false, {{caption(QStringLiteral("LabelConst1")), QString(), true}}};
    }

private:
    bool output_;
};

// ---- continuous kinds ---------------------------------------------------------------------

class TNormal : public TInputKind {
public:
    explicit TNormal(const TParameter& r)
        : mean_(r.Valor), sd_(r.Par_a), degrees_(r.Grados), pooledSd_(r.S_pooled),
          pooledDf_(r.df_pooled), useDf_(r.UseDf), pooled_(r.UsePooled) {}

    // Three paths: a pooled deviation gives a Student draw with the integer part of the pooled
    // degrees; otherwise degrees of freedom give a Student draw with Grados; otherwise a plain
    // normal draw.
    bool Draw(std::span<double> out, const TDrawContext&) const override {
        const long double mean = mean_.Extended();
        if (pooled_) {
            const int df = pooledDf_.IntegerPart();
            long double s = pooledSd_.Extended();
            // With degrees of freedom the pooled deviation is scaled to the mean of Grados + 1
            // readings: a pooled 0.3 with Grados 8 gives 0.3 / 3 = 0.1.
            if (useDf_) s /= std::sqrt(static_cast<long double>(degrees_.Integer()) + 1);
            RandStudentOrNormal(out, df, TDeviateKind::StudentT, mean, s);
        } else if (useDf_) {
            RandStudentOrNormal(out, degrees_.Integer(), TDeviateKind::StudentT, mean,
                                sd_.Extended());
        } else {
            // In double: the stored sample is a double, and extended arithmetic would only
            // change its last bit now and then, at six times the cost.
            RandGDoubles(out, static_cast<double>(mean), static_cast<double>(sd_.Extended()));
        }
        return true;
    }
    bool LacksPooledDegrees() const override {
        return PooledDegreesMissing(pooled_, pooledDf_.Text());
    }
    // ui follows the same three paths as Draw, but in double and with Grados converted as a real.
    // The degrees stay infinite unless a pooled deviation or UseDf supplies them. Pooled degrees
    // are taken here as typed, fractions included, while Draw takes their integer part.
    TGumInput Gum() const override {
        TGumInput in{true, 0.0, kInfiniteDof, true};
        if (pooled_ && useDf_)
            in.ui = pooledSd_.Double() / std::sqrt(degrees_.Double() + 1.0);
        else if (pooled_)
            in.ui = pooledSd_.Double();
        else
            in.ui = sd_.Double();
        if (pooled_)
            in.gl = static_cast<float>(pooledDf_.Double());
        else if (useDf_)
            in.gl = static_cast<float>(degrees_.Double());
        return in;
    }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(28),
                false,
                {Line(caption(QStringLiteral("LabelNorm1")), mean_),
                 Line(caption(QStringLiteral("LabelNorm2")), sd_)}};
    }

protected:
    long double Mean() const override { return mean_.Double(); }

private:
    TField mean_, sd_, degrees_, pooledSd_, pooledDf_;
    bool useDf_, pooled_;
};

class TRectangular : public TInputKind {
public:
    explicit TRectangular(const TParameter& r)
        : centre_(r.Valor), halfWidth_(r.Par_a), degrees_(r.Grados), useDf_(r.UseDf) {}

    // The same centre and half-width feed both paths; with UseDf, Grados is passed to the
    // trapezoidal draw as an integer.
    bool Draw(std::span<double> out, const TDrawContext&) const override {
        // Degrees of freedom make the limits themselves uncertain.
        if (useDf_)
            RandTrapezoidal(out, degrees_.Integer(), centre_.Extended(), halfWidth_.Extended());
        else
            RandRectangular(out, centre_.Extended(), halfWidth_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        // The standard deviation of a rectangle of half-width a is a / sqrt(3): a half-width of
        // 0.6 gives about 0.346.
        const double ui = halfWidth_.Double() / std::sqrt(3.0);
        return {true, ui, useDf_ ? static_cast<float>(degrees_.Double()) : kInfiniteDof, true};
    }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(29),
                false,
                {Line(caption(QStringLiteral("LabelRectang1")), centre_),
                 Line(caption(QStringLiteral("LabelRectang2")), halfWidth_)}};
    }

protected:
    long double Mean() const override { return centre_.Double(); }

private:
    TField centre_, halfWidth_, degrees_;
    bool useDf_;
};

class TTriangular : public TInputKind {
public:
    explicit TTriangular(const TParameter& r) : centre_(r.Valor), halfWidth_(r.Par_a) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        const long double centre = centre_.Extended(), half = halfWidth_.Extended();
        // A zero half-width would give the triangular draw equal lower, upper and peak values, so
        // the centre is written into every sample instead.
        if (half == 0)
            std::fill(out.begin(), out.end(), static_cast<double>(centre));
        else
            RandTriangular(out, centre - half, centre + half, centre);
        return true;
    }
    TGumInput Gum() const override {
        // A symmetric triangle of half-width a has standard deviation a / sqrt(6): 0.6 gives about
        // 0.245.
        return {true, halfWidth_.Double() / std::sqrt(6.0), kInfiniteDof, true};
    }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(30),
                false,
                {Line(caption(QStringLiteral("LabelTriang1")), centre_),
                 Line(caption(QStringLiteral("LabelTriang2")), halfWidth_)}};
    }

protected:
    long double Mean() const override { return centre_.Double(); }

private:
    TField centre_, halfWidth_;
};

class TConstant : public TInputKind {
public:
    explicit TConstant(const TParameter& r) : value_(r.Valor) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        // The value goes through the extended conversion, so a bad text raises ConvertError here
        // just as for the random kinds.
        std::fill(out.begin(), out.end(), static_cast<double>(value_.Extended()));
        return true;
    }
    // Varies is false, unlike every other input kind in this file except the undefined one.
    bool Varies() const override { return false; }
    TGumInput Gum() const override { return {true, 0.0, kInfiniteDof, true}; }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(31), false, {Line(caption(QStringLiteral("LabelConst1")), value_)}};
    }

protected:
    long double Mean() const override { return value_.Double(); }

private:
    TField value_;
};

class TGamma : public TInputKind {
public:
    explicit TGamma(const TParameter& r) : shape_(r.Valor), scale_(r.Par_a) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandGamma(out, shape_.Extended(), scale_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        const double scale = scale_.Double();
        // The gamma variance is shape times scale squared: shape 4 and scale 0.5 give ui = 1 and a
        // mean of 2.
        return {true, std::sqrt(scale * scale * shape_.Double()), kInfiniteDof, false};
    }
    TKindReport Report(const TCaptionOf& caption) const override {
        // Only the shape is listed; the scale is drawn from but never shown in the report.
        return {Msg(32), false, {Line(caption(QStringLiteral("Label36")), shape_)}};
    }

protected:
    long double Mean() const override {
        const long double shape = shape_.Double();
        return shape * static_cast<long double>(scale_.Double());
    }

private:
    TField shape_, scale_;
};

class TExponential : public TInputKind {
public:
    explicit TExponential(const TParameter& r) : mean_(r.Valor) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandExponential(out, mean_.Extended());
        return true;
    }
    // An exponential's standard deviation equals its mean, so the same field serves both.
    TGumInput Gum() const override { return {true, mean_.Double(), kInfiniteDof, false}; }
    TKindReport Report(const TCaptionOf&) const override { return {Msg(33), false, {}}; }

protected:
    long double Mean() const override { return mean_.Double(); }

private:
    TField mean_;
};

class TBeta : public TInputKind {
public:
    explicit TBeta(const TParameter& r) : a_(r.Valor), b_(r.Par_a) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandBeta(out, a_.Extended(), b_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        const double a = a_.Double(), b = b_.Double();
        // The beta variance is ab / ((a + b)^2 (a + b + 1)): a = b = 2 gives 4 / 80 = 0.05, so ui
        // is about 0.224 and the mean 0.5.
        return {true, std::sqrt(a * b / ((a + b) * (a + b) * (a + b + 1.0))), kInfiniteDof,
                false};
    }
    TKindReport Report(const TCaptionOf&) const override {
        return {Msg(34), false, {Line(QStringLiteral("a"), a_), Line(QStringLiteral("b"), b_)}};
    }

protected:
    long double Mean() const override {
        const long double a = a_.Double();
        return a / (static_cast<long double>(b_.Double()) + a);
    }

private:
    TField a_, b_;
};

// The record holds the degrees of freedom in Par_a, the mean in Valor and the scale in Par_b.
class TStudent : public TInputKind {
public:
    explicit TStudent(const TParameter& r) : degrees_(r.Par_a), mean_(r.Valor), scale_(r.Par_b) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        // Par_a, as an integer, is the number of degrees of freedom, and Par_b is passed as the
        // scale of the draw.
        RandStudentOrNormal(out, degrees_.Integer(), TDeviateKind::StudentT, mean_.Extended(),
                            scale_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        // The scale itself is the standard uncertainty, with the degrees of freedom carried into
        // the budget.
        const double ui = scale_.Double();
        return {true, ui, static_cast<float>(degrees_.Double()), true};
    }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(35),
                false,
                {Line(caption(QStringLiteral("LabelStudent1")), degrees_),
                 Line(caption(QStringLiteral("LabelStudent2")), mean_),
                 Line(caption(QStringLiteral("LabelStudent3")), scale_)}};
    }

protected:
    long double Mean() const override { return mean_.Double(); }

private:
    TField degrees_, mean_, scale_;
};

class TVonMises : public TInputKind {
public:
    explicit TVonMises(const TParameter& r) : direction_(r.Valor), k_(r.Par_a), stddev_(r.stddev) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandVonMises(out, direction_.Extended(), k_.Extended());
        return true;
    }
    // The uncertainty is the stored stddev of the record, not a value derived from the direction
    // and k; Cauchy, Weibull, lognormal and regression do the same.
    TGumInput Gum() const override { return {true, stddev_, kInfiniteDof, false}; }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(39),
                false,
                {Line(caption(QStringLiteral("Label58")), direction_), Line(QStringLiteral("k"), k_)}};
    }

protected:
    long double Mean() const override { return direction_.Double(); }

private:
    TField direction_, k_;
    double stddev_; // the spread of its samples
};

class TCauchy : public TInputKind {
public:
    explicit TCauchy(const TParameter& r) : location_(r.Valor), scale_(r.Par_a), stddev_(r.stddev) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandCauchy(out, location_.Extended(), scale_.Extended());
        return true;
    }
    TGumInput Gum() const override { return {true, stddev_, kInfiniteDof, false}; }
    TKindReport Report(const TCaptionOf&) const override { return {Msg(40), false, {}}; }

protected:
    long double Mean() const override { return location_.Double(); }

private:
    TField location_, scale_;
    double stddev_;
};

class TWeibull : public TInputKind {
public:
    explicit TWeibull(const TParameter& r) : shape_(r.Valor), scale_(r.Par_a), stddev_(r.stddev) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandWeibull(out, shape_.Extended(), scale_.Extended());
        return true;
    }
    TGumInput Gum() const override { return {true, stddev_, kInfiniteDof, false}; }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(41), false, {Line(caption(QStringLiteral("Label61")), shape_)}};
    }

protected:
    // The mean, not the median.
    long double Mean() const override {
        const long double shape = shape_.Double();
        // The Weibull mean is scale times Gamma(1 + 1/shape): shape 2 and scale 1 give about
        // 0.886.
        return static_cast<long double>(scale_.Double()) * std::tgamma(1 + 1 / shape);
    }

private:
    TField shape_, scale_;
    double stddev_;
};

class TChiSquare : public TInputKind {
public:
    explicit TChiSquare(const TParameter& r) : degrees_(r.Valor) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        // Rounded to the nearest count before the check, so 0.4 becomes 0 and is rejected, while
        // 0.6 becomes 1 and is drawn.
        const long long df = degrees_.Rounded();
        // The upper bound keeps the narrowing to int exact.
        if (df < 1 || df > 2147483647) throw MathError(TMathErrorKind::DivisionByZero);
        RandChiSquare(out, static_cast<int>(df));
        return true;
    }
    TGumInput Gum() const override {
        // A chi-square with k degrees has variance 2k and mean k: k = 8 gives ui = 4.
        return {true, std::sqrt(2.0 * degrees_.Double()), kInfiniteDof, false};
    }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(42), false, {Line(caption(QStringLiteral("Label62")), degrees_)}};
    }

protected:
    long double Mean() const override { return degrees_.Double(); }

private:
    TField degrees_;
};

// Par_b is the form: 0 the mean and standard deviation of the quantity, else of its logarithm.
class TLogNormal : public TInputKind {
public:
    explicit TLogNormal(const TParameter& r)
        : first_(r.Valor), second_(r.Par_a), form_(r.Par_b), stddev_(r.stddev) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandLogNormal(out, form_.Integer(), first_.Extended(), second_.Extended());
        return true;
    }
    TGumInput Gum() const override { return {true, stddev_, kInfiniteDof, false}; }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(43),
                false,
                {Line(caption(QStringLiteral("LabelNorm1")), first_),
                 Line(caption(QStringLiteral("LabelNorm2")), second_)}};
    }

protected:
    long double Mean() const override {
        const long double first = first_.Double();
        // Only in the quantity form is Valor already the mean; in the logarithm form the mean is
        // exp(mu + s^2 / 2), so mu = 0 and s = 1 give about 1.649.
        if (form_.Integer() == LogNormalOfQuantity) return first;
        const long double s = second_.Double();
        return std::exp(first + s * s / 2);
    }

private:
    TField first_, second_, form_;
    double stddev_;
};

class TUShaped : public TInputKind {
public:
    explicit TUShaped(const TParameter& r) : centre_(r.Valor), halfWidth_(r.Par_a) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandUShaped(out, centre_.Extended(), halfWidth_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        // A U-shaped (arcsine) distribution of half-width a has standard deviation a / sqrt(2):
        // 0.6 gives about 0.424.
        return {true, halfWidth_.Double() / std::sqrt(2.0), kInfiniteDof, true};
    }
    // The report names neither this kind nor its values (the base's empty report).

protected:
    long double Mean() const override { return centre_.Double(); }

private:
    TField centre_, halfWidth_;
};

// ---- discrete kinds (counts stored as reals) ------------------------------------------------

class TPoisson : public TInputKind {
public:
    explicit TPoisson(const TParameter& r) : mean_(r.Valor) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandPoisson(out, mean_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        // A Poisson variance equals its mean: a mean of 9 gives ui = 3.
        return {true, std::sqrt(mean_.Double()), kInfiniteDof, false};
    }
    TKindReport Report(const TCaptionOf& caption) const override {
        return {Msg(36), false, {Line(caption(QStringLiteral("Label46")), mean_)}};
    }

protected:
    long double Mean() const override { return mean_.Double(); }

private:
    TField mean_;
};

class TBinomial : public TInputKind {
public:
    explicit TBinomial(const TParameter& r) : n_(r.Valor), p_(r.Par_a) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        // n is rounded for the draw but used as typed in Gum and Mean, so a fractional n gives the
        // budget a value that no draw uses.
        RandBinomial(out, n_.Rounded(), p_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        const double n = n_.Double(), q = p_.Double();
        // The binomial variance is npq: n = 10 and p = 0.3 give 2.1, so ui is about 1.449, and the
        // mean is 3.
        return {true, std::sqrt(n * q * (1.0 - q)), kInfiniteDof, false};
    }
    TKindReport Report(const TCaptionOf&) const override {
        return {Msg(37), false, {Line(QStringLiteral("n"), n_), Line(QStringLiteral("p"), p_)}};
    }

protected:
    long double Mean() const override {
        const long double n = n_.Double();
        return n * static_cast<long double>(p_.Double());
    }

private:
    TField n_, p_;
};

class TNegBinomial : public TInputKind {
public:
    explicit TNegBinomial(const TParameter& r) : n_(r.Valor), p_(r.Par_a) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        RandNegBinomial(out, static_cast<long double>(n_.Rounded()), p_.Extended());
        return true;
    }
    TGumInput Gum() const override {
        const double n = n_.Double(), q = p_.Double();
        // The variance is np / (1 - p)^2 and the mean np / (1 - p): n = 4 and p = 0.5 give a mean
        // of 4 and ui = sqrt(8), about 2.83.
        return {true, std::sqrt(n * q / ((1.0 - q) * (1.0 - q))), kInfiniteDof, false};
    }
    TKindReport Report(const TCaptionOf&) const override {
        return {Msg(38), false, {Line(QStringLiteral("n"), n_), Line(QStringLiteral("p"), p_)}};
    }

protected:
    long double Mean() const override {
        const long double n = n_.Double();
        const long double p = p_.Double();
        return n * p / (1 - p);
    }

private:
    TField n_, p_;
};

// ---- readings and the calibration curve ---------------------------------------------------

// Experimental readings: Valor their mean, Par_a the standard uncertainty of the mean, Par_b the
// normal/Student choice, Grados the readings' degrees of freedom, and a pooled deviation when
// one is used.
class TReadings : public TInputKind {
public:
    explicit TReadings(const TParameter& r)
        : mean_(r.Valor), uncertainty_(r.Par_a), choice_(r.Par_b), degrees_(r.Grados),
          pooledSd_(r.S_pooled), pooledDf_(r.df_pooled), pooled_(r.UsePooled),
          mode_(r.ModeExp), stddev_(r.stddev) {}

    bool Draw(std::span<double> out, const TDrawContext&) const override {
        // The normal-or-Student choice comes from the record's Par_b text through the same mapping
        // that RunStdDev and Report use.
        const TDeviateKind kind = DeviateKindOfChoice(choice_);
        const int degrees = degrees_.Integer();
        const long double mean = mean_.Extended();
        if (pooled_) {
            // A pooled deviation is scaled to the mean of Grados + 1 readings in every case, not
            // only when degrees are flagged, and its own degrees set the Student draw.
            const long double s =
                pooledSd_.Extended() / std::sqrt(static_cast<long double>(degrees) + 1);
            RandStudentOrNormal(out, pooledDf_.IntegerPart(), kind, mean, s);
        } else {
            RandStudentOrNormal(out, degrees, kind, mean, uncertainty_.Extended());
        }
        return true;
    }
    // The stored fields, not the spread of fresh draws, so a redraw never moves the input's
    // standard uncertainty.
    double RunStdDev(std::span<const double>) const override {
        const long double u = uncertainty_.Extended();
        // A Student entry already holds a standard uncertainty. A normal entry is rescaled by 1.96
        // / t, with t the Student coverage factor for Grados at 0.05, and a t that is not positive
        // (NaN included) raises DivisionByZero instead of giving an infinite spread.
        if (DeviateKindOfChoice(choice_) == TDeviateKind::StudentT) return static_cast<double>(u);
        const float t = StudentCoverageFactor(static_cast<float>(degrees_.Extended()), 0.05f);
        if (!(t > 0)) throw MathError(TMathErrorKind::DivisionByZero);
        return static_cast<double>(u * 1.96L / t);
    }
    bool PageGivesStdDev() const override { return true; }
    bool LacksPooledDegrees() const override {
        return PooledDegreesMissing(pooled_, pooledDf_.Text());
    }
    TGumInput Gum() const override {
        // Without a pooled deviation the budget takes the stored stddev and Grados as typed; the 0
        // degrees set here are overwritten on both paths.
        TGumInput in{true, stddev_, 0.0f, true};
        if (pooled_) {
            in.ui = pooledSd_.Double() / std::sqrt(degrees_.Integer() + 1.0);
            // The pooled degrees are truncated here, matching the integer part that Draw uses.
            in.gl = static_cast<float>(Trunc(pooledDf_.Double()));
        } else {
            in.gl = static_cast<float>(degrees_.Double());
        }
        return in;
    }
    // From the quantity's own record, not from the page's current buttons, and by the test its
    // draws use.
    TKindReport Report(const TCaptionOf& caption) const override {
        const bool student = DeviateKindOfChoice(choice_) == TDeviateKind::StudentT;
        QString kind = caption(QStringLiteral("TabSheet22")) + QStringLiteral(" (") +
                       caption(student ? QStringLiteral("RadioButton7")
                                       : QStringLiteral("RadioButton6")) +
                       u')';
        // Only modes 0 to 4 name a button, so mode 2 appends the caption of RadioButton3, and any
        // other mode leaves the kind text without a suffix.
        if (mode_ >= 0 && mode_ <= 4)
            kind += QStringLiteral(" - ") + caption(QStringLiteral("RadioButton%1").arg(mode_ + 1));
        // The true flag and the empty list set this report apart from the others, which list their
        // fields.
        return {kind, true, {}};
    }

protected:
    long double Mean() const override { return mean_.Double(); }

private:
    TField mean_, uncertainty_;
    QString choice_;
    TField degrees_, pooledSd_, pooledDf_;
    bool pooled_;
    int mode_;
    double stddev_;
};

// A coefficient of the connected calibration curve (Par_b "B0" or "B1": trial i of the fits
// for sample i) or the curve's residual deviation ("Ureg", a normal of mean 0).
class TRegression : public TInputKind {
public:
    explicit TRegression(const TParameter& r)
        : value_(r.Valor), sd_(r.Par_a), choice_(r.Par_b), stddev_(r.stddev) {}

    bool Draw(std::span<double> out, const TDrawContext& context) const override {
        // Without a project there are no fits to read, so every choice, Ureg included, raises the
        // no-curve error.
        if (!context.project) throw MathError(Msg(kSlotNoCurve));
        const Project& project = *context.project;
        const bool b0 = choice_ == QStringLiteral("B0"), b1 = choice_ == QStringLiteral("B1");
        // The residual deviation needs no fit: zero-mean normal samples with Par_a as the
        // deviation.
        if (choice_ == QStringLiteral("Ureg")) {
            RandGDoubles(out, 0.0, static_cast<double>(sd_.Extended()));
            return true;
        }
        // A choice other than B0, B1 or Ureg draws nothing and returns false, as the base Draw
        // does.
        if (!b0 && !b1) return false;
        // Trial i of the fit belongs to sample i, so the fits must cover every sample.
        if (!project.CurveConnected || project.RegressionTrials.size() < out.size())
            throw MathError(Msg(kSlotNoCurve));
        const long double sd = b0 ? context.B0StdError : context.B1StdError;
        // With residuals, each sample is first a zero-mean normal deviate with the coefficient's
        // standard error, and the trial's coefficient is then added to it; without residuals the
        // deviates are never drawn and the coefficient is stored alone.
        if (context.residuals) RandGDoubles(out, 0.0, static_cast<double>(sd));
        for (size_t i = 0; i < out.size(); ++i) {
            const TRegResultados& fit = project.RegressionTrials[i];
            const long double term = b0 ? fit.Term_0 : fit.Term_1;
            out[i] = static_cast<double>(context.residuals ? out[i] + term : term);
        }
        return true;
    }
    // The only kind whose draws need the connected curve; every other kind draws from its own
    // record.
    bool NeedsCurve() const override { return true; }
    TGumInput Gum() const override { return {true, stddev_, kInfiniteDof, false}; }
    // The report names neither this kind nor its values (the base's empty report).

protected:
    long double Mean() const override { return value_.Double(); }

private:
    TField value_, sd_;
    QString choice_;
    double stddev_;
};

// ---- the table of kinds -------------------------------------------------------------------

struct TKindEntry {
    // The distribution code stored in the record's Distribucion field.
    int code;
    TQuantityRole role;
    // Factory that builds the kind from the record.
    std::unique_ptr<const TInputKind> (*read)(const TParameter&);
};

template <typename T> std::unique_ptr<const TInputKind> Make(const TParameter& r) {
    return std::make_unique<const T>(r);
}

std::unique_ptr<const TInputKind> MakeIntermediate(const TParameter& r) {
    return std::make_unique<const TDerived>(r, false);
}
std::unique_ptr<const TInputKind> MakeOutput(const TParameter& r) {
    return std::make_unique<const TDerived>(r, true);
}

constexpr TQuantityRole kInput = TQuantityRole::Input;

// The order is the search order of EntryOf, so a code listed twice would resolve to its first
// entry.
const TKindEntry kKinds[] = {
    {DistCode::Normal, kInput, Make<TNormal>},
    {DistCode::Rectangular, kInput, Make<TRectangular>},
    {DistCode::Triangular, kInput, Make<TTriangular>},
    {DistCode::Constante, kInput, Make<TConstant>},
    {DistCode::Gamma, kInput, Make<TGamma>},
    {DistCode::Exponencial, kInput, Make<TExponential>},
    {DistCode::Beta, kInput, Make<TBeta>},
    {DistCode::Student, kInput, Make<TStudent>},
    {DistCode::Poisson, kInput, Make<TPoisson>},
    {DistCode::Binomial, kInput, Make<TBinomial>},
    {DistCode::NegBinomial, kInput, Make<TNegBinomial>},
    {DistCode::VonMises, kInput, Make<TVonMises>},
    {DistCode::Cauchy, kInput, Make<TCauchy>},
    {DistCode::Weibull, kInput, Make<TWeibull>},
    {DistCode::XiCuadrado, kInput, Make<TChiSquare>},
    {DistCode::LogNormal, kInput, Make<TLogNormal>},
    {DistCode::Experimental, kInput, Make<TReadings>},
    {DistCode::Regresion, kInput, Make<TRegression>},
    {DistCode::UShaped, kInput, Make<TUShaped>},
    {DistCode::Intermedio, TQuantityRole::Intermediate, MakeIntermediate},
    {DistCode::Resultado, TQuantityRole::Output, MakeOutput},
};

const TKindEntry* EntryOf(int code) {
    // A linear search over the table, returning nullptr for a code that is not listed.
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [code](const TKindEntry& e) { return e.code == code; });
    return found == std::end(kKinds) ? nullptr : found;
}

} // namespace

bool TInputKind::Draw(std::span<double>, const TDrawContext&) const {
    // Kinds that do not override Draw produce no samples and say so by returning false.
    return false;
}

double TInputKind::RunStdDev(std::span<const double> samples) const {
    // By default the spread of the run is measured from the samples themselves.
    return StdDev(samples);
}

double TInputKind::ExpectedValue() const {
    // The guard covers both Mean and its narrowing to double, so a floating-point fault in either
    // is caught by Check before the value is returned.
    FpGuard guard;
    const double result = static_cast<double>(Mean());
    guard.Check();
    return result;
}

TKindReport TInputKind::Report(const TCaptionOf&) const {
    return {};
}

std::unique_ptr<const TInputKind> ReadInput(const TParameter& record) {
    // An unlisted code still yields an object, a TUndefined, so callers never receive a null kind.
    if (const TKindEntry* entry = EntryOf(record.Distribucion)) return entry->read(record);
    return std::make_unique<const TUndefined>(record);
}

bool PooledDegreesMissing(bool pooled, const QString& degrees) {
    // A pooled deviation needs its degrees of freedom; blanks alone count as missing.
    return pooled && Trim(degrees).isEmpty();
}

TQuantityRole RoleOf(int code) {
    const TKindEntry* entry = EntryOf(code);
    // Unknown codes get the Undefined role, which IsDerivedQuantity treats as not derived.
    return entry ? entry->role : TQuantityRole::Undefined;
}

bool IsDerivedQuantity(int code) {
    const TQuantityRole role = RoleOf(code);
    return role == TQuantityRole::Intermediate || role == TQuantityRole::Output;
}
