/*
 * Runs the Monte Carlo calibration fit and summarises it. calculate_fit fills the trial array
 * block by block. DrawRow draws each observation's X and Y for every trial of the block into
 * row-major buffers, and TTrialFitter fits each trial's points in chunks spread over worker
 * threads. FitAsTyped fits the typed values once at both orders. SummariseFit turns the trials and
 * the typed points into coefficients, deviations, sums, standard errors and R squared. Fit
 * failures pass through ThrowFitError, so an undetermined fit carries UndeterminedFitText, and
 * FpGuard is checked after the fits.
 */
#include "calibration/curvefit.h"

#include "calibration/leastsquares.h"
#include "engine/generators.h"
#include "platform/errors.h"
#include "platform/parallel.h"
#include "platform/random.h"
#include "platform/textutil.h"

#include <algorithm>
#include <cmath>
#include <exception>

void TCalibrationGrid::SetObservations(int n) {
    Observations = n;
    // A negative n gives zero rows while Observations keeps the value as given. Shrinking drops
    // the trailing rows; growing appends empty ones.
    Rows.resize(static_cast<size_t>(std::max(n, 0)));
}

bool TooCloseToZero(double value) {
    // Only subnormal values are refused: 0 itself is FP_ZERO and passes, as does every normal
    // value. For example, 1e-310 is subnormal and refused.
    return std::fpclassify(value) == FP_SUBNORMAL;
}

QString TooCloseToZeroText(const QString& cell) {
    return QStringLiteral("'%1' is too close to 0 to compute with: a value other than 0 needs a "
                          "magnitude of at least 2.2250738585072014e-308")
        .arg(QuotedValue(cell));
}

namespace {

// Trials fitted by one task on the cores.
constexpr size_t kFitChunkTrials = 4096;

// One row's values of a block, trial by trial, by its kind.
void DrawRow(int kind, double value, double u, std::span<double> out) {
    switch (kind) {
    case UncertaintyKind::Normal:
        RandGDoubles(out, value, u);
        break;
    case UncertaintyKind::Rectangular:
        RandRectangular(out, value, u);
        break;
    case UncertaintyKind::Triangular:
        // The triangular draw spans value - u to value + u, computed in long double, with its mode
        // at value.
        RandTriangular(out, static_cast<long double>(value) - u,
                       static_cast<long double>(value) + u, value);
        break;
    case UncertaintyKind::Constant:
        // A constant kind ignores u, so every trial gets the typed value.
        std::fill(out.begin(), out.end(), value);
        break;
    default: // no kind chosen: the values stay 0
        std::fill(out.begin(), out.end(), 0.0);
        break;
    }
}

// Each fitter reuses its point buffers and least-squares workspace across the trials it fits. Each
// parallel chunk builds its own fitter, so no fitter is shared between threads. It holds a
// reference to the data, which must outlive it.
class TTrialFitter {
public:
    TTrialFitter(const TCalibrationData& d, int nTerms) : d_(d), nTerms_(nTerms) {
        const size_t n = d.x.size();
        // Only a straight line forced through the origin needs room for the reflected points: n =
        // 6 gives 12 slots, otherwise 6.
        const size_t points = d.OriginForced && nTerms == 2 ? 2 * n : n;
        px_.resize(points);
        py_.resize(points);
    }

    // Fits the points (independent[i], dependent[i]) and stores the result in `trial`.
    void Fit(const double* independent, size_t stride, const double* dependent,
             TRegResultados& trial) {
        // `stride` is the step between one trial's consecutive rows: 1 for the typed vectors,
        // bufferTrials for the draw buffers, whose pointer the caller has already moved to the
        // trial's column.
        const size_t n = d_.x.size();
        for (size_t i = 0; i < n; ++i) {
            px_[i] = independent[i * stride];
            py_[i] = dependent[i * stride];
        }
        long double coef[3] = {0, 0, 0};
        long double r = 0;
        if (nTerms_ == 2) {
            // Through the origin: the points and their reflections (-x, -y).
            if (d_.OriginForced) {
                // The reflections fill the second half of the buffers, which the constructor sized
                // to 2n for this case.
                for (size_t i = 0; i < n; ++i) {
                    px_[n + i] = -px_[i];
                    py_[n + i] = -py_[i];
                }
            }
            // Counts the reflected points too when the origin is forced.
            const int points = static_cast<int>(px_.size());
            if (d_.Method == TFitMethod::TLS)
                PolyFitOrthogonal(px_, py_, coef, 2, points, r);
            else
                PolyFit(px_, py_, coef, 2, points, r, work_);
            // ILS fits x = a + b·y, which solves to y = -a/b + x/b. For example, a = 2 and b = 0.5
            // give intercept -4 and slope 2. With the origin forced, the intercept is set to
            // exactly 0.
            if (d_.Method == TFitMethod::ILS) { // x = a + b y, turned round
                // A zero slope cannot be turned round, so the trial fails as a division by zero.
                if (coef[1] == 0) throw MathError(TMathErrorKind::DivisionByZero);
                trial.Term_0 = d_.OriginForced ? 0.0 : static_cast<double>(-coef[0] / coef[1]);
                trial.Term_1 = static_cast<double>(1 / coef[1]);
            } else {
                trial.Term_0 = static_cast<double>(coef[0]);
                trial.Term_1 = static_cast<double>(coef[1]);
            }
            trial.correl = static_cast<double>(r);
            return;
        }
        // The inverse and total methods fit no second-order curve.
        if (d_.Method != TFitMethod::OLS) {
            // Only the second-order fields are written, so the straight-line fields of the same
            // trial stay as they were.
            trial.Ord2Term_0 = trial.Ord2Term_1 = trial.Ord2Term_2 = trial.Ord2correl = 0;
            return;
        }
        const int points = static_cast<int>(n);
        // Through the origin on the columns x and x^2 (reflected points would also force c2 to 0).
        if (d_.OriginForced)
            PolyFitThroughOrigin(px_, py_, coef, 3, points, r, work_);
        else
            PolyFit(px_, py_, coef, 3, points, r, work_);
        trial.Ord2Term_0 = static_cast<double>(coef[0]);
        trial.Ord2Term_1 = static_cast<double>(coef[1]);
        trial.Ord2Term_2 = static_cast<double>(coef[2]);
        trial.Ord2correl = static_cast<double>(r);
    }

    // The fields of this order copied from one trial to another.
    void Copy(const TRegResultados& from, TRegResultados& to) const {
        // Only this fitter's order is copied, so the other order's results already in `to` stay.
        if (nTerms_ == 2) {
            to.Term_0 = from.Term_0;
            to.Term_1 = from.Term_1;
            to.correl = from.correl;
        } else {
            to.Ord2Term_0 = from.Ord2Term_0;
            to.Ord2Term_1 = from.Ord2Term_1;
            to.Ord2Term_2 = from.Ord2Term_2;
            to.Ord2correl = from.Ord2correl;
        }
    }

private:
    const TCalibrationData& d_;
    int nTerms_;
    // The first n slots hold the current trial's points; any further slots hold their reflections.
    std::vector<double> px_, py_;
    TLsWorkspace work_;
};

// Mean and sample standard deviation (divisor count - 1) of one field over the trials.
template <typename Field>
void MeanAndStdDevOf(std::span<const TRegResultados> trials, Field field, long double& mean,
                     long double& sd) {
    // Uses two passes, the mean first and then the squared deviations from it. No trials give a
    // mean of 0; one trial gives a deviation of 0. For example, the values 1, 2, 3 give mean 2 and
    // sd sqrt(2/2) = 1.
    const size_t count = trials.size();
    long double sum = 0;
    for (const TRegResultados& t : trials) sum += t.*field;
    mean = count ? sum / count : 0;
    long double squares = 0;
    for (const TRegResultados& t : trials) {
        const long double d = t.*field - mean;
        squares += d * d;
    }
    sd = count > 1 ? std::sqrt(squares / (count - 1)) : 0;
}

// Infinities and NaN become an InvalidOperation MathError; finite values pass unchanged.
long double Checked(long double value) {
    if (!std::isfinite(value)) throw MathError(TMathErrorKind::InvalidOperation);
    return value;
}

} // namespace

int IndependentColumn(const TCalibrationData& data) {
    // ILS fits X against Y, so its independent values come from grid column 2 (Y); the other
    // methods use column 0.
    return data.Method == TFitMethod::ILS ? 2 : 0;
}

QString UndeterminedFitText(const TCalibrationData& data, int nTerms) {
    const QString axis = IndependentColumn(data) == 2 ? QStringLiteral("Y") : QStringLiteral("X");
    const QString fit =
        nTerms == 2 ? QStringLiteral("straight line") : QStringLiteral("second-order curve");
    QString needs;
    // For example, OLS with 3 terms and no origin gives "The data leave the second-order curve
    // undetermined: it needs 3 X values that differ in their first 12 digits".
    if (data.OriginForced && nTerms == 2)
        needs = QStringLiteral("an %1 value other than 0").arg(axis);
    else if (data.OriginForced)
        needs = QStringLiteral("2 %1 values other than 0 that differ in their first 12 digits")
                    .arg(axis);
    else
        needs = QStringLiteral("%1 %2 values that differ in their first 12 digits")
                    .arg(nTerms)
                    .arg(axis);
    return QStringLiteral("The data leave the %1 undetermined: it needs %2").arg(fit, needs);
}

namespace {

// A fit's error as the connection shows it: the solver's undetermined fit named, any other
// failure a MathError as it was.
[[noreturn]] void ThrowFitError(const std::exception_ptr& failure, const TCalibrationData& data,
                                int nTerms) {
    try {
        // Rethrows the stored failure so it can be sorted by type. UndeterminedFitError is matched
        // before MathError, so it always gets the named text. Other VelmoraErrors become a
        // MathError with the same text, and an exception of any other type escapes unchanged.
        std::rethrow_exception(failure);
    } catch (const UndeterminedFitError&) {
        throw UndeterminedFitError(UndeterminedFitText(data, nTerms));
    } catch (const MathError&) {
        throw;
    } catch (const VelmoraError& e) {
        throw MathError(e.Text());
    }
}

} // namespace

TRegResultados FitAsTyped(const TCalibrationData& data, QString& ord2Undetermined) {
    const size_t n = data.x.size();
    // Only the sizes of x and y are checked, because no draws need ux or uy.
    if (n < 2 || data.y.size() != n) throw MathError(TMathErrorKind::InvalidArgument);
    const bool inverse = data.Method == TFitMethod::ILS;
    // ILS swaps the roles of the columns, as calculate_fit does.
    const std::vector<double>& independent = inverse ? data.y : data.x;
    const std::vector<double>& dependent = inverse ? data.x : data.y;
    TRegResultados typed;
    // Cleared first, so a successful second order leaves it empty.
    ord2Undetermined.clear();
    FpGuard guard;
    // Both orders write into the same `typed`: the straight-line fields from nTerms 2 and the Ord2
    // fields from nTerms 3, because Fit touches only its own order's fields.
    for (int nTerms : {2, 3}) {
        TTrialFitter fitter(data, nTerms);
        try {
            fitter.Fit(independent.data(), 1, dependent.data(), typed);
        } catch (const UndeterminedFitError&) {
            // The straight line stands on its own; only a model reading the second-order curve
            // needs it.
            if (nTerms == 2) ThrowFitError(std::current_exception(), data, nTerms);
            // The straight line already fitted stays; only the second order is zeroed and its
            // refusal text kept.
            typed.Ord2Term_0 = typed.Ord2Term_1 = typed.Ord2Term_2 = typed.Ord2correl = 0;
            ord2Undetermined = UndeterminedFitText(data, nTerms);
        } catch (const MathError&) {
            ThrowFitError(std::current_exception(), data, nTerms);
        }
    }
    // Checked once both orders have run, so a floating-point fault from either fit is raised here.
    guard.Check();
    return typed;
}

void calculate_fit(const TCalibrationData& data, int nTerms, int iterations,
                   std::vector<TRegResultados>& trials, const TFitProgress& progress) {
    // Also requires ux and uy, which the draws read for every row.
    if ((nTerms != 2 && nTerms != 3) || iterations < 1 || data.x.size() < 2 ||
        data.y.size() != data.x.size() || data.ux.size() != data.x.size() ||
        data.uy.size() != data.x.size())
        throw MathError(TMathErrorKind::InvalidArgument);
    trials.resize(static_cast<size_t>(iterations));
    const size_t n = data.x.size();
    // For example, 250000 iterations use buffers of 100000 trials per row, filled as blocks of
    // 100000, 100000 and 50000.
    const size_t bufferTrials = iterations <= 1 ? 1 : std::min(iterations, kFitBlockTrials);
    // Row-major draw buffers: row i of X at xs[i * bufferTrials], trial by trial.
    std::vector<double> xs(n * bufferTrials), ys(n * bufferTrials);
    const bool exact = data.ExactData();
    const bool inverse = data.Method == TFitMethod::ILS; // fits X against Y
    // Progress advances in 50 steps per pass; with fewer than 50 iterations step is 0 and nothing
    // is reported.
    const int step = iterations / 50;
    const int offset = nTerms == 2 ? 0 : 50;
    int c = 0;
    // The progress of the trials up to `last`, as if reported trial by trial.
    int reported = 0;
    // Replays the per-trial test c < reported / step for every trial index up to `last`, so
    // reporting by block or by round makes the same calls as a trial-by-trial loop. For example,
    // with 1000 iterations and step 20, c reaches 1 at trial 1, 2 at trial 21, and 50 at trial
    // 981.
    const auto reportUpTo = [&](int last) {
        for (; reported <= last; ++reported) {
            if (step > 0 && c < static_cast<double>(reported) / step) {
                ++c;
                if (progress) progress(c + offset);
            }
        }
    };
    // The fits of a block run over the cores in chunks of trials; every trial's fit depends
    // only on its own draws, so the results do not depend on the number of threads. A round
    // of chunks is fitted between two reports of progress.
    const size_t round = static_cast<size_t>(std::max(1, ParallelWorkerCount())) * 2;
    // One slot per chunk, so parallel tasks write to distinct elements.
    std::vector<std::exception_ptr> failures; // null where a chunk fitted

    FpGuard guard;
    for (int h = 0; h < iterations; h += kFitBlockTrials) {
        const int g = std::min(h + kFitBlockTrials - 1, iterations - 1);
        const size_t count = static_cast<size_t>(g - h + 1);
        // All X rows are drawn, then all Y rows, each for every trial of the block and on this
        // thread. The generator is therefore used in the same sequence whatever the thread count.
        for (size_t i = 0; i < n; ++i)
            DrawRow(data.KindX, data.x[i], data.ux[i],
                    std::span<double>(xs.data() + i * bufferTrials, count));
        for (size_t i = 0; i < n; ++i)
            DrawRow(data.KindY, data.y[i], data.uy[i],
                    std::span<double>(ys.data() + i * bufferTrials, count));
        const double* independent = inverse ? ys.data() : xs.data();
        const double* dependent = inverse ? xs.data() : ys.data();
        // Exact data: every trial is the same fit, made for trials 0 and 1 only.
        const size_t fitted = exact ? std::min<size_t>(count, h == 0 ? 2 : 0) : count;
        // Exact data: the first block fits trials 0 and 1 (only trial 0 when there is a single
        // iteration), and later blocks fit none and only copy trial 1.
        if (exact) {
            TTrialFitter fitter(data, nTerms);
            try {
                for (size_t at = 0; at < fitted; ++at)
                    fitter.Fit(independent + at, bufferTrials, dependent + at, trials[h + at]);
            } catch (const MathError&) {
                ThrowFitError(std::current_exception(), data, nTerms);
            }
            // Fills trials 2 to g of every block from trial 1; with a single iteration the loop is
            // empty.
            for (int m = std::max(h, 2); m <= g; ++m) fitter.Copy(trials[1], trials[m]);
            reportUpTo(g);
            continue;
        }
        const size_t chunks = BlockCount(count, kFitChunkTrials);
        failures.assign(chunks, {});
        // Each round covers twice the worker count in chunks, and progress is reported between
        // rounds.
        for (size_t first = 0; first < chunks; first += round) {
            const size_t inRound = std::min(round, chunks - first);
            // Each task writes only its own chunk's trials and its own failures slot.
            ForEachBlock(inRound, [&](size_t k) {
                const size_t b = first + k;
                const TBlockRange range = BlockRange(b, count, kFitChunkTrials);
                TTrialFitter fitter(data, nTerms);
                try {
                    for (size_t at = range.begin; at < range.end; ++at)
                        fitter.Fit(independent + at, bufferTrials, dependent + at,
                                   trials[static_cast<size_t>(h) + at]);
                } catch (const VelmoraError&) {
                    // The failure is stored and raised later on the calling thread, after the
                    // round's tasks finish.
                    failures[b] = std::current_exception();
                }
            });
            // The lowest-numbered failing chunk is the one raised, so the error reported does not
            // depend on thread timing. Trials of the round's other chunks may already be filled.
            for (size_t b = first; b < first + inRound; ++b)
                if (failures[b]) ThrowFitError(failures[b], data, nTerms);
            guard.Check();
            // For example, count 10000 with chunks of 4096 and a round of 4 has 3 chunks in one
            // round, so done = min(10000, 12288) = 10000.
            const size_t done = std::min(count, (first + inRound) * kFitChunkTrials);
            reportUpTo(h + static_cast<int>(done) - 1);
        }
        guard.Check();
    }
}

TCalibrationCurve SummariseFit(const TCalibrationData& data, std::span<const TRegResultados> trials,
                               int replicates, const QString& ord2Undetermined) {
    TCalibrationCurve c;
    c.Method = data.Method;
    c.Ord2Undetermined = ord2Undetermined;
    c.OriginForced = data.OriginForced;
    c.ExactData = data.ExactData();
    c.Replicates = replicates;
    const size_t n = data.x.size();
    c.CurvePointCount = static_cast<int>(n);
    // Trial 1 is read for exact data, so at least 2 trials are needed. Four points leave the
    // residual divisors n - 2 and n - 3 positive.
    if (n < 4 || trials.size() < 2) throw MathError(TMathErrorKind::InvalidArgument);

    if (c.ExactData) {
        // For exact data every trial holds the same fit, so trial 1 stands for all of them.
        const TRegResultados& t = trials[1];
        c.CurveB0 = t.Term_0;
        c.CurveB1 = t.Term_1;
        c.CurveOrd2B0 = t.Ord2Term_0;
        c.CurveOrd2B1 = t.Ord2Term_1;
        c.CurveOrd2B2 = t.Ord2Term_2;
    } else {
        MeanAndStdDevOf(trials, &TRegResultados::Term_0, c.CurveB0, c.CurveB0StdDev);
        MeanAndStdDevOf(trials, &TRegResultados::Term_1, c.CurveB1, c.CurveB1StdDev);
        MeanAndStdDevOf(trials, &TRegResultados::Ord2Term_0, c.CurveOrd2B0, c.CurveOrd2B0StdDev);
        MeanAndStdDevOf(trials, &TRegResultados::Ord2Term_1, c.CurveOrd2B1, c.CurveOrd2B1StdDev);
        MeanAndStdDevOf(trials, &TRegResultados::Ord2Term_2, c.CurveOrd2B2, c.CurveOrd2B2StdDev);
    }

    long double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, ssRes = 0, ssRes2 = 0;
    c.CurveMinX = c.CurveMaxX = data.x[0];
    for (size_t i = 0; i < n; ++i) {
        const long double x = data.x[i], y = data.y[i], x2 = x * x;
        c.CurveMinX = std::min(c.CurveMinX, x);
        c.CurveMaxX = std::max(c.CurveMaxX, x);
        sx += x;
        sx2 += x2;
        sx3 += x2 * x;
        sx4 += x2 * x2;
        sy += y;
        // Residuals of the reported coefficients are taken on the typed points in Y for every
        // method, ILS included. When no second order was fitted, its coefficients are 0, so ssRes2
        // is the sum of y².
        const long double e = y - (c.CurveB1 * x + c.CurveB0);
        ssRes += e * e;
        const long double e2 = y - (c.CurveOrd2B2 * x2 + c.CurveOrd2B1 * x + c.CurveOrd2B0);
        ssRes2 += e2 * e2;
    }
    const long double nn = static_cast<long double>(n);
    c.CurveSumX = sx;
    c.CurveSumX2 = sx2;
    c.CurveSumX3 = sx3;
    c.CurveSumX4 = sx4;
    c.CurveSumY = sy;
    c.CurveMeanX = sx / nn;
    c.CurveMeanY = sy / nn;
    // The second-order sums about the means, so data far from 0 keep their digits:
    // x^2 - mean(x^2) = dx (dx + 2 mean x) - Sxx / n.
    long double sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        const long double dx = data.x[i] - c.CurveMeanX, dy = data.y[i] - c.CurveMeanY;
        sxx += dx * dx;
        syy += dy * dy;
    }
    long double sxx2 = 0, sx2x2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const long double dx = data.x[i] - c.CurveMeanX;
        // For example, with x = 1, 2, 3: mean 2 and Sxx 2. For x = 3, dx = 1 and dx2 = 1·5 - 2/3 ≈
        // 4.333, which equals 9 - 14/3.
        const long double dx2 = dx * (dx + 2 * c.CurveMeanX) - sxx / nn;
        // sxx2 sums dx·dx2, the co-deviation of x and x²; sx2x2 sums the squared deviations of x².
        sxx2 += dx * dx2;
        sx2x2 += dx2 * dx2;
    }
    c.CurveSxx = sxx;
    c.CurveSSResY = ssRes;
    // Divides by n - 2, the degrees of freedom of a straight line.
    c.CurveResidualSd = std::sqrt(ssRes / (nn - 2));
    // Equal X values give sxx = 0, and the negated test also refuses NaN.
    if (!(sxx > 0)) throw MathError(TMathErrorKind::DivisionByZero);
    // se(b0) = s·sqrt(Σx² / (n·Sxx)) and se(b1) = s / sqrt(Sxx).
    c.CurveB0StdError = c.CurveResidualSd * std::sqrt(sx2 / (nn * sxx));
    c.CurveB1StdError = c.CurveResidualSd * std::sqrt(1 / sxx);
    // No second-order curve, no residuals of one.
    if (c.SecondOrderFitted()) {
        c.CurveOrd2SSResY = ssRes2;
        // Divides by n - 3, the degrees of freedom of the three-term curve.
        c.CurveOrd2ResidualSd = std::sqrt(ssRes2 / (nn - 3));
    }
    c.CurveOrd2Sxx = sxx;
    c.CurveOrd2Sxx2 = sxx2;
    c.CurveOrd2Sx2x2 = sx2x2;

    // R^2 of the reported curves on the typed points; for exact data the fit's own R squared.
    const auto determination = [&](long double ss) -> long double {
        // Equal Y values give syy = 0 and R² = 1. Otherwise the result is clamped at 0, because
        // the mean coefficients may fit worse than the mean of Y: for example, ss = 3 with syy = 2
        // gives 0, not -0.5.
        if (syy == 0) return 1;
        return std::max<long double>(0, 1 - ss / syy);
    };
    if (c.ExactData) {
        // For exact data the fit's own correlation is squared.
        c.CurveR2 = static_cast<long double>(trials[1].correl) * trials[1].correl;
        c.CurveOrd2R2 = c.SecondOrderFitted()
                            ? static_cast<long double>(trials[1].Ord2correl) * trials[1].Ord2correl
                            : 0;
    } else {
        c.CurveR2 = determination(ssRes);
        c.CurveOrd2R2 = c.SecondOrderFitted() ? determination(ssRes2) : 0;
    }
    // The first non-finite figure in this list throws; the values themselves are discarded.
    for (long double v : {c.CurveB0, c.CurveB1, c.CurveB0StdDev, c.CurveB1StdDev, c.CurveOrd2B0,
                          c.CurveOrd2B1, c.CurveOrd2B2, c.CurveResidualSd, c.CurveOrd2ResidualSd,
                          c.CurveB0StdError, c.CurveB1StdError})
        Checked(v);
    return c;
}
