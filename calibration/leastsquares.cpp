#include "calibration/leastsquares.h"

#include "platform/errors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

TLsMatrix::TLsMatrix(std::initializer_list<std::initializer_list<long double>> rows) {
    Resize(static_cast<int>(rows.size()), rows.size() ? static_cast<int>(rows.begin()->size()) : 0);
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (long double v : row) (*this)[r][c++] = v;
        ++r;
    }
}

namespace {

// Adds one point's row of the design (its powers p) to the normal equations; every entry sums
// over the points in their order, so a point-by-point pass equals the textbook sums.
inline void AccumulateNormalRow(const long double* p, long double y, int nTerms, TLsMatrix& A,
                                long double* b) {
    for (int i = 0; i < nTerms; ++i) {
        long double* row = A[i];
        for (int j = 0; j <= i; ++j) row[j] += p[i] * p[j];
        b[i] += y * p[i];
    }
}

inline void ClearNormal(int nTerms, TLsMatrix& A, long double* b) {
    A.Resize(nTerms, nTerms);
    for (int i = 0; i < nTerms; ++i) {
        for (int j = 0; j < nTerms; ++j) A[i][j] = 0;
        b[i] = 0;
    }
}

inline void MirrorNormal(int nTerms, TLsMatrix& A) {
    for (int i = 0; i < nTerms; ++i)
        for (int j = 0; j < i; ++j) A[j][i] = A[i][j];
}

[[noreturn]] void Singular(bool& error, const QString& text) {
    error = true;
    throw MathError(text);
}

void CheckFitArguments(int nTerms, int nPoints) {
    if (nTerms < 1) throw MathError(kPolyFitFewTerms);
    if (nPoints < 2) throw MathError(kPolyFitFewPoints);
}

// x^first .. x^(first+columns-1) by repeated multiplication, as the design matrix holds them.
inline void Powers(long double x, int first, int columns, long double* p) {
    p[0] = first == 0 ? 1.0L : x;
    for (int j = 1; j < columns; ++j) p[j] = p[j - 1] * x;
}

// Two abscissae are one when they agree to 12 significant digits of the largest: a fit on
// them would rest on their rounding, not on the data.
constexpr long double kSameAbscissa = 1e-12L;

// A few values of scratch: small counts stay on the stack.
class TScratch {
public:
    long double* Values(int count) {
        if (count <= kStack) return stack_;
        heap_.resize(static_cast<size_t>(count));
        return heap_.data();
    }

private:
    static constexpr int kStack = 16;
    long double stack_[kStack];
    std::vector<long double> heap_;
};

// The abscissae that differ by more than kSameAbscissa of the largest, up to `enough`.
int CountDistinct(std::span<const double> X, int nPoints, int enough, bool nonZero,
                  long double largest) {
    const long double tolerance = kSameAbscissa * largest;
    TScratch scratch;
    long double* kept = scratch.Values(enough);
    int found = 0;
    for (int k = 0; k < nPoints && found < enough; ++k) {
        const long double x = X[k];
        if (nonZero && std::fabs(x) <= tolerance) continue;
        bool seen = false;
        for (int i = 0; i < found && !seen; ++i)
            seen = std::fabs(x - kept[i]) <= tolerance;
        if (!seen) kept[found++] = x;
    }
    return found;
}

// The centred and scaled problem: u = (x - xm) / scale, v = y - ym, and the coefficients a of
// v = sum a[j] u^j. Through the origin nothing is centred in y and the design is w times the
// powers of u, w = x / factor: y = w sum a[j] u^j has no constant, and its columns stay apart
// where x and x^2 would be alike (data far from 0 over a narrow span).
struct TScaledFit {
    long double xm = 0, ym = 0, scale = 1, inverseScale = 1; // powers of two: exact inverses
    long double factor = 0, inverseFactor = 0; // through the origin: the scale of w; 0 otherwise
    int columns = 0;
    long double U(long double x) const { return (x - xm) * inverseScale; }
    // The fit at x, less ym.
    long double V(long double x, const std::vector<long double>& a) const {
        const long double u = U(x);
        long double fit = a[columns - 1];
        for (int j = columns - 2; j >= 0; --j)
            fit = fit * u + a[j];
        return factor != 0 ? fit * (x * inverseFactor) : fit;
    }
};

// A power of two at or above `extent` (1 for 0): scaling by it rounds nothing.
long double PowerOfTwoAbove(long double extent) {
    if (!(extent > 0)) return 1.0L;
    // A normal double's exponent field read directly: a call per fit saved.
    const double near = static_cast<double>(extent);
    const int field = static_cast<int>((std::bit_cast<std::uint64_t>(near) >> 52) & 0x7ff);
    if (field > 0 && field < 0x7fe && static_cast<long double>(near) == extent)
        return static_cast<long double>(
            std::bit_cast<double>(static_cast<std::uint64_t>(field + 1) << 52));
    int exponent = 0;
    std::frexp(extent, &exponent);
    return std::ldexp(1.0L, exponent);
}

// Normal equations of a line or a second-order curve (the fits of every Monte Carlo trial) from
// the sums held in registers: entry (i, j) of the normal matrix is the sum of w^2 u^(i+j) over
// the points (w = 1 unless through the origin).
template <int Columns, bool Origin>
void SmallNormalEquations(std::span<const double> X, std::span<const double> Y, int nPoints,
                          const TScaledFit& f, TLsWorkspace& w) {
    long double s[2 * Columns - 1] = {}, t[Columns] = {};
    for (int k = 0; k < nPoints; ++k) {
        const long double u = f.U(X[k]);
        long double w2 = 1, v = Y[k] - f.ym;
        if constexpr (Origin) {
            const long double weight = X[k] * f.inverseFactor;
            w2 = weight * weight;
            v *= weight;
        }
        if constexpr (Columns == 2) {
            s[1] += w2 * u;
            s[2] += w2 * u * u;
            t[0] += v;
            t[1] += v * u;
        } else {
            const long double u2 = u * u;
            s[1] += w2 * u;
            s[2] += w2 * u2;
            s[3] += w2 * u2 * u;
            s[4] += w2 * u2 * u2;
            t[0] += v;
            t[1] += v * u;
            t[2] += v * u2;
        }
        if constexpr (Origin) s[0] += w2;
    }
    if constexpr (!Origin) s[0] = nPoints;
    w.normal.Resize(Columns, Columns);
    for (int i = 0; i < Columns; ++i) {
        for (int j = 0; j < Columns; ++j)
            w.normal[i][j] = s[i + j];
        w.rhs[i] = t[i];
    }
}

// The coefficients of x^i from the scaled solution: each a[j] spread over the powers of
// (x - xm) / scale by the binomial theorem, then ym added (or, through the origin, everything
// moved up one power and divided by the factor of w).
void MapBack(const TScaledFit& f, const std::vector<long double>& a, std::span<long double> coef,
             int nTerms) {
    const int shift = f.factor != 0 ? 1 : 0;
    for (int i = 0; i < nTerms; ++i)
        coef[i] = 0;
    for (int p = 0; p < f.columns; ++p) {
        // a / scale^p * (x - xm)^p = sum over i of a / scale^p * C(p, i) (-xm)^(p-i) x^i
        // Multiplications by the inverses of powers of two, and whole binomials: no rounding
        // but that of the terms themselves.
        long double term = a[p];
        for (int k = 0; k < p; ++k)
            term *= f.inverseScale;
        long long binomial = 1; // C(p, i), from i = p down
        long double power = 1;  // (-xm)^(p-i)
        for (int i = p; i >= 0; --i) {
            coef[i + shift] += term * static_cast<long double>(binomial) * power;
            binomial = binomial * i / (p - i + 1);
            power *= -f.xm;
        }
    }
    if (shift)
        for (int i = 1; i < nTerms; ++i)
            coef[i] *= f.inverseFactor;
    else
        coef[0] += f.ym;
}

// The common body of both faces: the abscissae centred on the middle of their range and scaled
// to [-1, 1] by a power of two, the ordinates centred, normal equations of that well-conditioned
// problem solved, the coefficients mapped back to powers of x; SSE and SST (about the mean, so
// it is never negative) for R. Through the origin coef[0] is 0 and SST is taken about 0. The scaled
// problem is left in `f` and its solution in w.solution, for the residuals.
void Fit(std::span<const double> X, std::span<const double> Y, std::span<long double> coef,
         int nTerms, int nPoints, long double& R, TLsWorkspace& w, bool throughOrigin,
         TScaledFit& f) {
    CheckFitArguments(nTerms, nPoints);
    if (throughOrigin && nTerms < 2) throw MathError(kPolyFitFewTerms);
    f.columns = throughOrigin ? nTerms - 1 : nTerms;
    if (X.size() < static_cast<size_t>(nPoints) || Y.size() < static_cast<size_t>(nPoints) ||
        coef.size() < static_cast<size_t>(nTerms))
        throw MathError(TMathErrorKind::InvalidArgument);
    if (w.rhs.size() < static_cast<size_t>(nTerms)) w.rhs.resize(nTerms);
    if (w.solution.size() < static_cast<size_t>(nTerms)) w.solution.resize(nTerms);

    // The middle of the ranges centres: it is exact, so exact data stay exact.
    double lo = X[0], hi = X[0], yLo = Y[0], yHi = Y[0];
    for (int k = 1; k < nPoints; ++k) {
        lo = X[k] < lo ? X[k] : lo;
        hi = X[k] > hi ? X[k] : hi;
        yLo = Y[k] < yLo ? Y[k] : yLo;
        yHi = Y[k] > yHi ? Y[k] : yHi;
    }
    const long double largest =
        std::max(std::fabs(static_cast<long double>(lo)), std::fabs(static_cast<long double>(hi)));
    if (CountDistinct(X, nPoints, f.columns, throughOrigin, largest) < f.columns)
        throw UndeterminedFitError(kPolyFitUndetermined);
    f.xm = (static_cast<long double>(lo) + hi) / 2;
    f.ym = throughOrigin ? 0.0L : (static_cast<long double>(yLo) + yHi) / 2;
    f.scale = PowerOfTwoAbove(hi - f.xm);
    f.inverseScale = 1 / f.scale;
    f.factor = throughOrigin ? PowerOfTwoAbove(largest) : 0.0L;
    f.inverseFactor = throughOrigin ? 1 / f.factor : 0.0L;

    if (f.columns == 2 && !throughOrigin) {
        SmallNormalEquations<2, false>(X, Y, nPoints, f, w);
    } else if (f.columns == 3 && !throughOrigin) {
        SmallNormalEquations<3, false>(X, Y, nPoints, f, w);
    } else if (f.columns == 2) {
        SmallNormalEquations<2, true>(X, Y, nPoints, f, w);
    } else if (f.columns == 3) {
        SmallNormalEquations<3, true>(X, Y, nPoints, f, w);
    } else {
        // The design row of one point.
        TScratch scratch;
        long double* p = scratch.Values(nTerms);
        ClearNormal(f.columns, w.normal, w.rhs.data());
        for (int k = 0; k < nPoints; ++k) {
            Powers(f.U(X[k]), 0, f.columns, p);
            if (throughOrigin)
                for (int j = 0; j < f.columns; ++j)
                    p[j] *= X[k] * f.inverseFactor;
            AccumulateNormalRow(p, Y[k] - f.ym, f.columns, w.normal, w.rhs.data());
        }
        MirrorNormal(f.columns, w.normal);
    }
    bool error = false;
    GaussJordan(w.normal, std::span<const long double>(w.rhs.data(), f.columns),
                std::span<long double>(w.solution.data(), f.columns), f.columns, error, w);

    // SST about the mean of the ordinates (the first right-hand side sums v), or about 0.
    const long double meanV = throughOrigin ? -f.ym : w.rhs[0] / nPoints;
    long double sse = 0, sst = 0;
    if (f.columns == 2 && !throughOrigin) { // the coefficients held in registers
        const long double a0 = w.solution[0], a1 = w.solution[1];
        for (int k = 0; k < nPoints; ++k) {
            const long double u = f.U(X[k]), v = Y[k] - f.ym;
            const long double e = a1 * u + a0 - v, d = v - meanV;
            sse += e * e;
            sst += d * d;
        }
    } else if (f.columns == 3 && !throughOrigin) {
        const long double a0 = w.solution[0], a1 = w.solution[1], a2 = w.solution[2];
        for (int k = 0; k < nPoints; ++k) {
            const long double u = f.U(X[k]), v = Y[k] - f.ym;
            const long double e = (a2 * u + a1) * u + a0 - v, d = v - meanV;
            sse += e * e;
            sst += d * d;
        }
    } else {
        for (int k = 0; k < nPoints; ++k) {
            const long double v = Y[k] - f.ym;
            const long double e = f.V(X[k], w.solution) - v, d = v - meanV;
            sse += e * e;
            sst += d * d;
        }
    }
    MapBack(f, w.solution, coef, nTerms);
    const long double ratio = sst != 0 ? sse / sst : 0;
    R = ratio >= 1 ? 0 : std::sqrt(1 - ratio);
}

void Fit(std::span<const double> X, std::span<const double> Y, std::span<long double> coef,
         int nTerms, int nPoints, long double& R, TLsWorkspace& w, bool throughOrigin = false) {
    TScaledFit f;
    Fit(X, Y, coef, nTerms, nPoints, R, w, throughOrigin, f);
}

void FitOrthogonal(std::span<const double> X, std::span<const double> Y,
                   std::span<long double> coef, int nTerms, int nPoints, long double& R) {
    CheckFitArguments(nTerms, nPoints);
    if (X.size() < static_cast<size_t>(nPoints) || Y.size() < static_cast<size_t>(nPoints) ||
        coef.size() < static_cast<size_t>(nTerms))
        throw MathError(TMathErrorKind::InvalidArgument);
    // Every x alike leaves the axis as undetermined as the line.
    if (DistinctAbscissae(X, nPoints, 2, false) < 2)
        throw UndeterminedFitError(kPolyFitUndetermined);
    const int n = nPoints;
    long double sx = 0, sy = 0;
    for (int k = 0; k < n; ++k) {
        sx += X[k];
        sy += Y[k];
    }
    const long double mx = sx / n, my = sy / n;
    long double sxx = 0, syy = 0, sxy = 0;
    for (int k = 0; k < n; ++k) {
        const long double dx = X[k] - mx, dy = Y[k] - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const long double sst = syy; // about the mean, for R
    sxx /= n - 1;
    syy /= n - 1;
    sxy /= n - 1;
    if (sxy == 0) throw MathError(TMathErrorKind::DivisionByZero);
    // The smaller eigenvalue as the determinant over the larger: half - sqrt(...) would cancel
    // away its digits when one spread dwarfs the other. The root's argument, half^2 - det, as a
    // sum of squares: never below 0.
    const long double half = (sxx + syy) / 2, gap = (sxx - syy) / 2;
    const long double lambda = (sxx * syy - sxy * sxy) / (half + std::sqrt(gap * gap + sxy * sxy));
    const long double slope = (syy - lambda) / sxy;
    // The line straight from the axis: its points rounded to doubles and fitted again would
    // keep little more than the digits of my where y lies far from 0 compared with its spread.
    coef[0] = nTerms > 1 ? my - slope * mx : my;
    if (nTerms > 1) coef[1] = slope;
    for (int j = 2; j < nTerms; ++j)
        coef[j] = 0;
    // R of the axis on the points themselves, as PolyFit's: the points projected onto it would
    // lie on it whatever their scatter. The axis passes through the centroid, so a residual is
    // dy - slope dx; a constant alone explains none of the spread.
    const long double fitted = nTerms > 1 ? slope : 0;
    long double sse = 0;
    for (int k = 0; k < n; ++k) {
        const long double e = (Y[k] - my) - fitted * (X[k] - mx);
        sse += e * e;
    }
    const long double ratio = sst != 0 ? sse / sst : 0;
    R = ratio >= 1 ? 0 : std::sqrt(1 - ratio);
}

} // namespace

int DistinctAbscissae(std::span<const double> X, int nPoints, int enough, bool nonZero) {
    nPoints = std::min(nPoints, static_cast<int>(X.size()));
    long double largest = 0;
    for (int k = 0; k < nPoints; ++k)
        largest = std::max(largest, std::fabs(static_cast<long double>(X[k])));
    return CountDistinct(X, nPoints, enough, nonZero, largest);
}

void BuildNormalEquations(const TLsMatrix& D, std::span<const long double> y, int nTerms,
                          int nPoints, TLsMatrix& A, std::span<long double> b) {
    ClearNormal(nTerms, A, b.data());
    for (int k = 0; k < nPoints; ++k) AccumulateNormalRow(D[k], y[k], nTerms, A, b.data());
    MirrorNormal(nTerms, A);
}

void SwapReals(long double& a, long double& b) {
    std::swap(a, b);
}

void GaussJordan(TLsMatrix& A, std::span<const long double> B, std::span<long double> X, int n,
                 bool& Error) {
    TLsWorkspace work;
    GaussJordan(A, B, X, n, Error, work);
}

void GaussJordan(TLsMatrix& A, std::span<const long double> B, std::span<long double> X, int n,
                 bool& Error, TLsWorkspace& work) {
    Error = false;
    if (n < 1 || A.Rows() < n || A.Cols() < n || B.size() < static_cast<size_t>(n) ||
        X.size() < static_cast<size_t>(n))
        throw MathError(TMathErrorKind::InvalidArgument);
    // One right-hand side: a column of n values is all the local matrix ever uses.
    std::vector<long double>& rhs = work.gjRhs;
    rhs.assign(B.begin(), B.begin() + n);
    // [0, n): pivot row of each step, [n, 2n): pivot column, [2n, 3n): use count per column.
    std::vector<int>& index = work.gjIndex;
    index.assign(static_cast<size_t>(3) * n, 0);
    int* pivotRow = index.data();
    int* pivotCol = pivotRow + n;
    int* used = pivotCol + n;
    for (int k = 0; k < n; ++k) used[k] = -1;

    int row = -1, col = -1;
    for (int i = 0; i < n; ++i) {
        long double big = 0;
        for (int j = 0; j < n; ++j) {
            if (used[j] == 0) continue; // already a pivot row
            for (int k = 0; k < n; ++k) {
                if (used[k] > 0) Singular(Error, kGaussJordan2Singular);
                if (used[k] < 0 && std::fabs(A[j][k]) > big) {
                    big = std::fabs(A[j][k]);
                    row = j;
                    col = k;
                }
            }
        }
        // No entry above 0: the previous pivot is kept, which the checks then report; a first
        // step without any has none to keep.
        if (col < 0) Singular(Error, kGaussJordan2Singular);
        ++used[col];
        pivotRow[i] = row;
        pivotCol[i] = col;
        if (row != col) {
            for (int k = 0; k < n; ++k) SwapReals(A[row][k], A[col][k]);
            SwapReals(rhs[row], rhs[col]);
        }
        const long double pivot = A[col][col];
        A[col][col] = 1;
        long double* pivotLine = A[col];
        for (int k = 0; k < n; ++k) pivotLine[k] /= pivot;
        rhs[col] /= pivot;
        for (int r = 0; r < n; ++r) {
            if (r == col) continue;
            long double* line = A[r];
            const long double factor = line[col];
            line[col] = 0;
            for (int k = 0; k < n; ++k) line[k] -= factor * pivotLine[k];
            rhs[r] -= factor * rhs[col];
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        if (pivotRow[l] == pivotCol[l]) continue;
        for (int k = 0; k < n; ++k) SwapReals(A[k][pivotRow[l]], A[k][pivotCol[l]]);
    }
    for (int k = 0; k < n; ++k)
        if (used[k] != 0) Singular(Error, kGaussJordanSingular);
    for (int i = 0; i < n; ++i) X[i] = rhs[i];
}

void PolyFit(std::span<const double> X, std::span<const double> Y, std::span<long double> Coef,
             int nTerms, int nPoints, long double& R) {
    TLsWorkspace work;
    Fit(X, Y, Coef, nTerms, nPoints, R, work);
}

void PolyFit(std::span<const double> X, std::span<const double> Y, std::span<long double> Coef,
             int nTerms, int nPoints, long double& R, TLsWorkspace& work) {
    Fit(X, Y, Coef, nTerms, nPoints, R, work);
}

void PolyFitThroughOrigin(std::span<const double> X, std::span<const double> Y,
                          std::span<long double> Coef, int nTerms, int nPoints, long double& R,
                          TLsWorkspace& work) {
    Fit(X, Y, Coef, nTerms, nPoints, R, work, true);
}

void PolyFitOrthogonal(std::span<const double> X, std::span<const double> Y,
                       std::span<long double> Coef, int nTerms, int nPoints, long double& R) {
    FitOrthogonal(X, Y, Coef, nTerms, nPoints, R);
}

namespace VelmoraStats {

void PolyFit(const TArray_de_Reales& X, const TArray_de_Reales& Y, TArray_de_Reales& Coef,
             int nTerms, int nPoints, long double& R, long double& StdError,
             TArray_de_Reales& residuals) {
    CheckFitArguments(nTerms, nPoints);
    std::vector<long double> coef(nTerms);
    TLsWorkspace work;
    TScaledFit scaled;
    Fit(X, Y, coef, nTerms, nPoints, R, work, false, scaled);
    if (Coef.size() < static_cast<size_t>(nTerms)) Coef.resize(nTerms);
    for (int j = 0; j < nTerms; ++j) Coef[j] = static_cast<double>(coef[j]);
    // Residuals over the whole of X; the points beyond Y's length have no observation. They
    // are taken on the scaled problem: the powers of x would cancel away their digits.
    if (Y.size() < X.size()) throw MathError(TMathErrorKind::InvalidArgument);
    residuals.resize(X.size());
    long double sum = 0;
    for (size_t i = 0; i < X.size(); ++i) {
        const long double e = (Y[i] - scaled.ym) - scaled.V(X[i], work.solution);
        residuals[i] = static_cast<double>(e);
        sum += e * e;
    }
    // The residuals keep the points less the coefficients fitted as degrees of freedom.
    const size_t length = residuals.size();
    if (length <= static_cast<size_t>(nTerms)) throw MathError(TMathErrorKind::DivisionByZero);
    StdError = std::sqrt(sum / static_cast<long double>(length - nTerms));
}

} // namespace VelmoraStats
