#pragma once
// Polynomial least squares: normal equations, their solution by Gauss-Jordan elimination with
// full pivoting, R of the fit, and the principal-axis (total least squares) line. The equations
// are those of the abscissae centred on the middle of their range and scaled to [-1, 1] (the
// ordinates centred), so data far from 0 over a narrow span keep their digits; the
// coefficients are mapped back to powers of x. Sums and the solve are carried in extended
// precision. A fit the abscissae leave undetermined (too few distinct values for its terms) is
// refused. One implementation serves both faces: the Monte Carlo fit (PolyFit,
// PolyFitOrthogonal) and the regression statistics (VelmoraStats::PolyFit, which adds the
// residuals and the standard error).
//
// Failures are MathError with the texts below (an undetermined fit of its own type); nothing
// here catches them.

#include "platform/errors.h"

#include <QString>
#include <span>
#include <vector>

inline const QString kPolyFitFewTerms = QStringLiteral("PolyFit called with less than one term");
inline const QString kPolyFitFewPoints = QStringLiteral("PolyFit called with less than two points");
// Fewer abscissae differing in their first 12 significant digits than the fit has terms (through
// the origin: other than 0): the data leave the coefficients undetermined.
inline const QString kPolyFitUndetermined =
    QStringLiteral("PolyFit called with fewer distinct abscissae than terms");
// That refusal is of its own type, so a caller tells it from the other failures by its type,
// not by its text (which the curve fit rewrites to name the fit).
class UndeterminedFitError : public MathError {
public:
    explicit UndeterminedFitError(QString text) : MathError(std::move(text)) {}
};
inline const QString kGaussJordan2Singular =
    QStringLiteral("Error in GaussJordan2: matrix is singular");
inline const QString kGaussJordanSingular = QStringLiteral("Error in GaussJordan: matrix is singular");

// A dense matrix of extended reals, row-major; rows x cols.
class TLsMatrix {
public:
    TLsMatrix() = default;
    TLsMatrix(int rows, int cols) { Resize(rows, cols); }
    TLsMatrix(std::initializer_list<std::initializer_list<long double>> rows);
    // Keeps the storage when it is large enough: no allocation in a loop of equal sizes.
    void Resize(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        if (data_.size() < static_cast<size_t>(rows) * cols) data_.resize(static_cast<size_t>(rows) * cols);
    }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    long double* operator[](int row) { return data_.data() + static_cast<size_t>(row) * cols_; }
    const long double* operator[](int row) const {
        return data_.data() + static_cast<size_t>(row) * cols_;
    }

private:
    int rows_ = 0, cols_ = 0;
    std::vector<long double> data_;
};

// Scratch space of one fit; reused across trials so a fit allocates nothing once warm.
struct TLsWorkspace {
    TLsMatrix design, normal;
    std::vector<long double> rhs, solution, gjRhs;
    std::vector<int> gjIndex; // per step the pivot row and column, per column its use count
};

// A (nTerms x nTerms) := D^T D and b := D^T y over the first nPoints rows of the design D.
void BuildNormalEquations(const TLsMatrix& D, std::span<const long double> y, int nTerms,
                          int nPoints, TLsMatrix& A, std::span<long double> b);

// Exchanges two values.
void SwapReals(long double& a, long double& b);

// Solves A X = B (n x n) with full pivoting; A is replaced by its inverse. On a singular matrix
// Error := true and MathError (kGaussJordan2Singular or kGaussJordanSingular) is raised.
void GaussJordan(TLsMatrix& A, std::span<const long double> B, std::span<long double> X, int n,
                 bool& Error);
// The same with scratch space reused (no allocation once warm).
void GaussJordan(TLsMatrix& A, std::span<const long double> B, std::span<long double> X, int n,
                 bool& Error, TLsWorkspace& work);

// How many of the first nPoints abscissae differ from each other by more than 12 significant
// digits of the largest, counted up to `enough`; with nonZero, those that are 0 to
// that precision are not counted.
int DistinctAbscissae(std::span<const double> X, int nPoints, int enough, bool nonZero);

// Fits y = Coef[0] + Coef[1] x + ... + Coef[nTerms-1] x^(nTerms-1) to the first nPoints points;
// R = sqrt(1 - SSE/SST) (0 when the fit is no better than the mean, 1 when SST is 0).
void PolyFit(std::span<const double> X, std::span<const double> Y, std::span<long double> Coef,
             int nTerms, int nPoints, long double& R);
void PolyFit(std::span<const double> X, std::span<const double> Y, std::span<long double> Coef,
             int nTerms, int nPoints, long double& R, TLsWorkspace& work);

// PolyFit without the constant column (Coef[0] := 0; the columns x .. x^(nTerms-1), nTerms >= 2);
// R = sqrt(1 - SSE / sum y^2), as about the mean of the points reflected through the origin.
void PolyFitThroughOrigin(std::span<const double> X, std::span<const double> Y,
                          std::span<long double> Coef, int nTerms, int nPoints, long double& R,
                          TLsWorkspace& work);

// Fits the principal (major) axis of the points: Coef[0] its intercept, Coef[1] its slope,
// higher coefficients 0; R = sqrt(1 - SSE/SST) of the axis on the points, as PolyFit's (0 for a
// constant alone). Points without covariance (sxy = 0) raise "Floating point division by zero".
void PolyFitOrthogonal(std::span<const double> X, std::span<const double> Y,
                       std::span<long double> Coef, int nTerms, int nPoints, long double& R);

namespace VelmoraStats {
using TArray_de_Reales = std::vector<double>;

// PolyFit, then the residuals e[i] = y[i] - fit(x[i]) for every index of X (written into
// `residuals`, which has X's length) and the standard error sqrt(sum e^2 / (L - nTerms)), L the
// length of the residuals; L must exceed nTerms.
void PolyFit(const TArray_de_Reales& X, const TArray_de_Reales& Y, TArray_de_Reales& Coef,
             int nTerms, int nPoints, long double& R, long double& StdError,
             TArray_de_Reales& residuals);
} // namespace VelmoraStats
