#include "calibration/leastsquares.h"

#include "platform/errors.h"

#include <cmath>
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

// Normal equations of a design of powers up to Top (a line or a second-order curve, the fits
// of every Monte Carlo trial) from the power sums held in registers: entry (i, j) of the
// normal matrix is the sum of x^(i+j) over the points.
template <int Top>
void SmallNormalEquations(std::span<const double> X, std::span<const double> Y, int nPoints,
                          int first, int columns, TLsWorkspace& w, long double& sumY) {
    long double s[2 * Top + 1] = {}, t[Top + 1] = {};
    for (int k = 0; k < nPoints; ++k) {
        const long double x = X[k], y = Y[k];
        if constexpr (Top == 1) {
            s[1] += x;
            s[2] += x * x;
            t[0] += y;
            t[1] += y * x;
        } else {
            const long double x2 = x * x;
            s[1] += x;
            s[2] += x2;
            s[3] += x2 * x;
            s[4] += x2 * x2;
            t[0] += y;
            t[1] += y * x;
            t[2] += y * x2;
        }
    }
    s[0] = nPoints;
    w.normal.Resize(columns, columns);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < columns; ++j) w.normal[i][j] = s[2 * first + i + j];
        w.rhs[i] = t[first + i];
    }
    sumY = t[0];
}

// The common body of both faces: normal equations built point by point, solved, then SSE and
// SST (two passes, so it is never negative) for R. Through the origin the design lacks the
// constant column, coef[0] is 0 and SST is taken about 0.
void Fit(std::span<const double> X, std::span<const double> Y, std::span<long double> coef,
         int nTerms, int nPoints, long double& R, TLsWorkspace& w, bool throughOrigin = false) {
    CheckFitArguments(nTerms, nPoints);
    if (throughOrigin && nTerms < 2) throw MathError(kPolyFitFewTerms);
    const int first = throughOrigin ? 1 : 0;
    const int columns = nTerms - first;
    if (X.size() < static_cast<size_t>(nPoints) || Y.size() < static_cast<size_t>(nPoints) ||
        coef.size() < static_cast<size_t>(nTerms))
        throw MathError(kInvalidArgument);
    if (w.rhs.size() < static_cast<size_t>(nTerms)) w.rhs.resize(nTerms);
    if (w.solution.size() < static_cast<size_t>(nTerms)) w.solution.resize(nTerms);
    // The design row of one point; small fits stay on the stack.
    constexpr int kStackTerms = 16;
    long double stackPowers[kStackTerms];
    std::vector<long double> heapPowers;
    long double* p = stackPowers;
    if (nTerms > kStackTerms) {
        heapPowers.resize(nTerms);
        p = heapPowers.data();
    }

    long double sumY = 0;
    const int top = first + columns - 1; // the highest power of the design
    if (top == 1) {
        SmallNormalEquations<1>(X, Y, nPoints, first, columns, w, sumY);
    } else if (top == 2) {
        SmallNormalEquations<2>(X, Y, nPoints, first, columns, w, sumY);
    } else {
        ClearNormal(columns, w.normal, w.rhs.data());
        for (int k = 0; k < nPoints; ++k) {
            Powers(X[k], first, columns, p);
            AccumulateNormalRow(p, Y[k], columns, w.normal, w.rhs.data());
            sumY += Y[k];
        }
        MirrorNormal(columns, w.normal);
    }
    bool error = false;
    GaussJordan(w.normal, std::span<const long double>(w.rhs.data(), columns),
                std::span<long double>(w.solution.data(), columns), columns, error, w);
    if (throughOrigin) coef[0] = 0;
    for (int j = 0; j < columns; ++j) coef[first + j] = w.solution[j];

    const long double meanY = throughOrigin ? 0.0L : sumY / nPoints;
    long double sse = 0, sst = 0;
    if (nTerms <= 3) { // the coefficients held in registers
        const long double c0 = coef[0], c1 = nTerms > 1 ? coef[1] : 0, c2 = nTerms > 2 ? coef[2] : 0;
        for (int k = 0; k < nPoints; ++k) {
            const long double x = X[k], y = Y[k];
            const long double e = (c2 * x + c1) * x + c0 - y, d = y - meanY;
            sse += e * e;
            sst += d * d;
        }
    } else {
        for (int k = 0; k < nPoints; ++k) {
            const long double x = X[k];
            long double fit = coef[nTerms - 1];
            for (int j = nTerms - 2; j >= 0; --j) fit = fit * x + coef[j];
            const long double e = fit - Y[k], d = Y[k] - meanY;
            sse += e * e;
            sst += d * d;
        }
    }
    const long double ratio = sst != 0 ? sse / sst : 0;
    R = ratio >= 1 ? 0 : std::sqrt(1 - ratio);
}

void FitOrthogonal(std::span<const double> X, std::span<const double> Y,
                   std::span<long double> coef, int nTerms, int nPoints, long double& R,
                   TLsWorkspace& w) {
    CheckFitArguments(nTerms, nPoints);
    if (X.size() < static_cast<size_t>(nPoints) || Y.size() < static_cast<size_t>(nPoints))
        throw MathError(kInvalidArgument);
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
    sxx /= n - 1;
    syy /= n - 1;
    sxy /= n - 1;
    if (sxy == 0) throw MathError(kFloatingPointDivisionByZero);
    const long double half = (sxx + syy) / 2;
    const long double lambda = half - std::sqrt(half * half - (sxx * syy - sxy * sxy));
    const long double slope = (syy - lambda) / sxy;
    if (w.projected.size() < static_cast<size_t>(n)) w.projected.resize(n);
    for (int k = 0; k < n; ++k) w.projected[k] = static_cast<double>(my + slope * (X[k] - mx));
    Fit(X, std::span<const double>(w.projected.data(), n), coef, nTerms, nPoints, R, w);
}

} // namespace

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
        throw MathError(kInvalidArgument);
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
    TLsWorkspace work;
    FitOrthogonal(X, Y, Coef, nTerms, nPoints, R, work);
}

void PolyFitOrthogonal(std::span<const double> X, std::span<const double> Y,
                       std::span<long double> Coef, int nTerms, int nPoints, long double& R,
                       TLsWorkspace& work) {
    FitOrthogonal(X, Y, Coef, nTerms, nPoints, R, work);
}

namespace VelmoraStats {

void PolyFit(const TArray_de_Reales& X, const TArray_de_Reales& Y, TArray_de_Reales& Coef,
             int nTerms, int nPoints, long double& R, long double& StdError,
             TArray_de_Reales& residuals) {
    CheckFitArguments(nTerms, nPoints);
    std::vector<long double> coef(nTerms);
    TLsWorkspace work;
    Fit(X, Y, coef, nTerms, nPoints, R, work);
    if (Coef.size() < static_cast<size_t>(nTerms)) Coef.resize(nTerms);
    for (int j = 0; j < nTerms; ++j) Coef[j] = static_cast<double>(coef[j]);
    // Residuals over the whole of X; the points beyond Y's length have no observation.
    if (Y.size() < X.size()) throw MathError(kInvalidArgument);
    residuals.resize(X.size());
    long double sum = 0;
    for (size_t i = 0; i < X.size(); ++i) {
        const long double x = X[i];
        long double fit = coef[nTerms - 1];
        for (int j = nTerms - 2; j >= 0; --j) fit = fit * x + coef[j];
        const long double e = Y[i] - fit;
        residuals[i] = static_cast<double>(e);
        sum += e * e;
    }
    const size_t length = residuals.size();
    if (length <= 2) throw MathError(kFloatingPointDivisionByZero);
    StdError = std::sqrt(sum / static_cast<long double>(length - 2));
}

} // namespace VelmoraStats
