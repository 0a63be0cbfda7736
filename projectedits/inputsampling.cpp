#include "projectedits/inputsampling.h"

#include "engine/formatresult.h"
#include "engine/generators.h"
#include "engine/samplememory.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/parallel.h"
#include "platform/random.h"
#include "projectedits/deviatechoice.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int kSlotNoCurve = 56;

// The real value of a stored text, at extended precision.
long double Real(const QString& text) {
    long double value = 0;
    if (!TryStrToFloatX(text, value)) throw ConvertError(NotValidFloatText(text));
    return value;
}

// The integer part of a real that the draws take as degrees of freedom.
int IntegerPart(long double value) {
    if (!(std::fabs(value) < 2147483648.0L)) throw MathError(kFloatingPointOverflow);
    return static_cast<int>(std::trunc(value));
}

long long Rounded(long double value) {
    return Round(value);
}

void DrawNormal(const TParameter& r, std::span<double> out) {
    const long double mean = Real(r.Valor);
    if (r.UsePooled) {
        const int df = IntegerPart(Real(r.df_pooled));
        long double s = Real(r.S_pooled);
        if (r.UseDf) s /= std::sqrt(static_cast<long double>(StrToInt(r.Grados)) + 1);
        RandStudentOrNormal(out, df, TDeviateKind::StudentT, mean, s);
    } else if (r.UseDf) {
        RandStudentOrNormal(out, StrToInt(r.Grados), TDeviateKind::StudentT, mean, Real(r.Par_a));
    } else {
        // In double: the stored sample is a double, and extended arithmetic would only change
        // its last bit now and then, at six times the cost.
        RandGDoubles(out, static_cast<double>(mean), static_cast<double>(Real(r.Par_a)));
    }
}

void DrawExperimental(const TParameter& r, std::span<double> out) {
    const TDeviateKind kind = DeviateKindOfChoice(r.Par_b);
    const int degrees = StrToInt(r.Grados);
    const long double mean = Real(r.Valor);
    if (r.UsePooled) {
        const long double s = Real(r.S_pooled) / std::sqrt(static_cast<long double>(degrees) + 1);
        RandStudentOrNormal(out, IntegerPart(Real(r.df_pooled)), kind, mean, s);
    } else {
        RandStudentOrNormal(out, degrees, kind, mean, Real(r.Par_a));
    }
}

// Trial i of the fit belongs to sample i, so the fits must cover every sample.
bool DrawRegression(const Project& project, const TParameter& r, std::span<double> out,
                    const TInputContext& context) {
    const bool b0 = r.Par_b == QStringLiteral("B0"), b1 = r.Par_b == QStringLiteral("B1");
    if (r.Par_b == QStringLiteral("Ureg")) {
        RandGDoubles(out, 0.0, static_cast<double>(Real(r.Par_a)));
        return true;
    }
    if (!b0 && !b1) return false;
    if (!project.CurveConnected || project.RegressionTrials.size() < out.size())
        throw MathError(Msg(kSlotNoCurve));
    const long double sd = b0 ? context.curve.CurveB0StdError : context.curve.CurveB1StdError;
    if (context.CheckBoxResiduals) RandGDoubles(out, 0.0, static_cast<double>(sd));
    for (size_t i = 0; i < out.size(); ++i) {
        const TRegResultados& fit = project.RegressionTrials[i];
        const long double term = b0 ? fit.Term_0 : fit.Term_1;
        out[i] = static_cast<double>(context.CheckBoxResiduals ? out[i] + term : term);
    }
    return true;
}

bool DrawKind(const Project* project, const TParameter& r, std::span<double> out,
              const TInputContext& context) {
    switch (r.Distribucion) {
    case DistCode::Normal:
        DrawNormal(r, out);
        return true;
    case DistCode::Rectangular:
        if (r.UseDf)
            RandTrapezoidal(out, StrToInt(r.Grados), Real(r.Valor), Real(r.Par_a));
        else
            RandRectangular(out, Real(r.Valor), Real(r.Par_a));
        return true;
    case DistCode::Triangular: {
        const long double centre = Real(r.Valor), half = Real(r.Par_a);
        if (half == 0)
            std::fill(out.begin(), out.end(), static_cast<double>(centre));
        else
            RandTriangular(out, centre - half, centre + half, centre);
        return true;
    }
    case DistCode::Constante:
        std::fill(out.begin(), out.end(), static_cast<double>(Real(r.Valor)));
        return true;
    case DistCode::Gamma:
        RandGamma(out, Real(r.Valor), Real(r.Par_a));
        return true;
    case DistCode::Exponencial:
        RandExponential(out, Real(r.Valor));
        return true;
    case DistCode::Beta:
        RandBeta(out, Real(r.Valor), Real(r.Par_a));
        return true;
    case DistCode::Student:
        RandStudentOrNormal(out, StrToInt(r.Par_a), TDeviateKind::StudentT, Real(r.Valor),
                            Real(r.Par_b));
        return true;
    case DistCode::Poisson:
        RandPoisson(out, Real(r.Valor));
        return true;
    case DistCode::Binomial:
        RandBinomial(out, Rounded(Real(r.Valor)), Real(r.Par_a));
        return true;
    case DistCode::NegBinomial:
        RandNegBinomial(out, static_cast<long double>(Rounded(Real(r.Valor))), Real(r.Par_a));
        return true;
    case DistCode::VonMises:
        RandVonMises(out, Real(r.Valor), Real(r.Par_a));
        return true;
    case DistCode::Cauchy:
        RandCauchy(out, Real(r.Valor), Real(r.Par_a));
        return true;
    case DistCode::Weibull:
        RandWeibull(out, Real(r.Valor), Real(r.Par_a));
        return true;
    case DistCode::XiCuadrado: {
        const long long df = Rounded(Real(r.Valor));
        if (df < 1 || df > 2147483647) throw MathError(kFloatingPointDivisionByZero);
        RandChiSquare(out, static_cast<int>(df));
        return true;
    }
    case DistCode::LogNormal:
        RandLogNormal(out, StrToInt(r.Par_b), Real(r.Valor), Real(r.Par_a));
        return true;
    case DistCode::Experimental:
        DrawExperimental(r, out);
        return true;
    case DistCode::Regresion:
        if (!project) throw MathError(Msg(kSlotNoCurve));
        return DrawRegression(*project, r, out, context);
    case DistCode::UShaped:
        RandUShaped(out, Real(r.Valor), Real(r.Par_a));
        return true;
    default:
        return false;
    }
}

bool Draw(const Project* project, const TParameter& r, std::span<double> out,
          const TInputContext& context) {
    FpGuard guard;
    const bool drawn = DrawKind(project, r, out, context);
    guard.Check();
    return drawn;
}

// The text of a draw's failure, its own error or running out of memory; empty on success.
template <typename F> QString FailureOf(F&& draw) {
    try {
        draw();
    } catch (const VelmoraError& error) {
        return error.Text();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    return QString();
}

bool ValidIndex(const Project& project, int index) {
    return index >= 0 && static_cast<size_t>(index) < project.ParameterList.size() &&
           static_cast<size_t>(index) < project.ParameterSamples.size();
}

} // namespace

bool DrawSamples(const TParameter& record, std::span<double> samples,
                 const TInputContext& context) {
    return Draw(nullptr, record, samples, context);
}

double InputStdDev(const TParameter& r, std::span<const double> samples) {
    switch (r.Distribucion) {
    case DistCode::Intermedio:
    case DistCode::Resultado:
        return 0.0;
    case DistCode::Experimental: {
        // The stored fields, not the spread of fresh draws, so a redraw never moves the
        // input's standard uncertainty.
        const long double parA = Real(r.Par_a);
        if (DeviateKindOfChoice(r.Par_b) == TDeviateKind::StudentT)
            return static_cast<double>(parA);
        const float t = StudentCoverageFactor(static_cast<float>(Real(r.Grados)), 0.05f);
        if (!(t > 0)) throw MathError(kFloatingPointDivisionByZero);
        return static_cast<double>(parA * 1.96L / t);
    }
    default:
        return StdDev(samples);
    }
}

TApplyOutcome ApplyPage(Project& project, int index, int page, TPageEntries& entries,
                        const TInputContext& context) {
    TApplyOutcome outcome;
    if (!ValidIndex(project, index)) return outcome;
    TCurveStatistics curve = context.curve;
    curve.connected = project.CurveConnected;
    outcome.page = CheckPage(page, entries, project.ParameterList[index], curve);
    if (outcome.page.status != TPageStatus::Accepted) return outcome;

    TParameter record = outcome.page.record;
    TSampleArray buffer;
    const QString failure = FailureOf([&] {
        buffer.resize(project.ParameterSamples[index].size());
        const bool drawn = Draw(&project, record, buffer, context);
        if (!drawn) buffer = project.ParameterSamples[index];
        if (record.Distribucion != DistCode::Experimental)
            record.stddev = InputStdDev(record, buffer);
    });
    if (!failure.isEmpty()) {
        outcome.page.status = TPageStatus::Rejected;
        outcome.page.messages.push_back({TMessageKind::Error, failure});
        return outcome;
    }
    project.ParameterList[index] = std::move(record);
    project.ParameterSamples[index] = std::move(buffer);
    outcome.committed = true;
    return outcome;
}

namespace {

// The redraw of one input, drawn aside into `spare` and swapped in: a failure leaves the
// samples as they were. The array swapped out becomes the spare of the next redraw, so a pass
// over every input reuses memory already in use instead of allocating and clearing an array
// per input.
QString Redraw(Project& project, int index, const TInputContext& context,
               TSampleArray& spare) {
    if (!ValidIndex(project, index)) return QString();
    TParameter& record = project.ParameterList[index];
    if (!record.Inicializado) return QString();
    const int code = record.Distribucion;
    if (code == DistCode::Intermedio || code == DistCode::Resultado) {
        record.stddev = 0.0;
        return QString();
    }
    if (code < DistCode::Normal || code > DistCode::UShaped) return QString();
    if (code == DistCode::Regresion && !project.CurveConnected) {
        record.Inicializado = false;
        return QString();
    }
    const QString failure = FailureOf([&] {
        TSampleArray& samples = project.ParameterSamples[index];
        if (spare.capacity() < samples.size()) TSampleArray().swap(spare);
        ResizeInParallel(spare, samples.size());
        if (!Draw(&project, record, spare, context)) return;
        const double stddev = InputStdDev(record, spare);
        samples.swap(spare);
        record.stddev = stddev;
    });
    // Its samples no longer match the trial count: the input must be applied again.
    if (!failure.isEmpty()) record.Inicializado = false;
    return failure;
}

} // namespace

QString RedrawInput(Project& project, int index, const TInputContext& context) {
    TSampleArray spare;
    return Redraw(project, index, context, spare);
}

std::vector<TRedrawFailure>
LlenarMuestreoAleatorio(Project& project, const TInputContext& context,
                        const std::function<void(int index, int count)>& progress) {
    std::vector<TRedrawFailure> failures;
    TSampleArray spare;
    const int count = static_cast<int>(project.ParameterList.size());
    for (int i = 0; i < count; ++i) {
        if (progress) progress(i, count);
        const QString text = Redraw(project, i, context, spare);
        if (!text.isEmpty()) failures.push_back({i, text});
    }
    return failures;
}

int ProgressStep(int rowCount) {
    return rowCount > 2 ? 270 / (rowCount - 2) : 0;
}

TTrialCountChange ChangeTrialCount(Project& project, int trials, const TInputContext& context) {
    TTrialCountChange change;
    if (trials < 1 || trials == project.SampledTrials) return change;
    change.refusal = ResizeSampleArrays(project, trials);
    if (!change.refusal.isEmpty()) return change;
    change.changed = true;
    if (trials > project.SampledTrials) {
        if (project.CurveConnected) {
            project.CurveConnected = false;
            change.curveDisconnected = true;
        }
        project.SampledTrials = trials;
        change.failures = LlenarMuestreoAleatorio(project, context);
    }
    project.SampledTrials = trials;
    return change;
}

bool CheckReady(const Project& project, int* firstUninitialised) {
    if (firstUninitialised) *firstUninitialised = -1;
    for (size_t i = 0; i < project.ParameterList.size(); ++i) {
        if (!project.ParameterList[i].Inicializado) {
            if (firstUninitialised) *firstUninitialised = static_cast<int>(i);
            return false;
        }
    }
    return !project.ParameterList.empty();
}

int NextRow(int currentRow, int rowCount) {
    return currentRow >= rowCount - 1 ? 1 : currentRow + 1;
}
