#pragma once

// Random variates of every distribution kind an input quantity can have.
//
// Every draw comes from the one process-wide uniform generator (platform/random.h)
// in a fixed order, so a seed reproduces an input's samples exactly. Each kind has
// a single-draw form and an array form that fills a whole span, index 0 first; the
// array form prepares what does not change between draws (constants, tables) once
// and gives exactly the values of the single-draw form called in a loop.
//
// Parameters outside a kind's domain throw MathError before anything is drawn or
// written (0 degrees of freedom: "Floating point division by zero", as the
// arithmetic would). The array forms also check the floating-point flags once the
// span is full, so no NaN or infinity reaches the samples silently.

#include <cstdint>
#include <span>

// Which deviate RandStudentOrNormal draws. The caller maps a record's selector
// text to it, so a change of interface language cannot change the kind.
enum class TDeviateKind { Normal, StudentT };

// Form flag of RandLogNormal: the two parameters are the mean and standard
// deviation of the quantity itself (0), or of its logarithm (any other value).
inline constexpr int LogNormalOfQuantity = 0;
inline constexpr int LogNormalOfLogarithm = 1;

// ---- continuous kinds -------------------------------------------------------

// Inversion, one uniform. A zero width gives the mode; reversed limits are
// swapped (a negative half-width counts by its magnitude).
double RandTriangular(long double minimum, long double maximum, long double mode);
// centre - halfWidth + 2 halfWidth u, one uniform.
double RandRectangular(long double centre, long double halfWidth);
// Rectangular with inexactly known limits (curvilinear trapezoid): the limits
// vary by halfWidth/sqrt(2 n) cut to whole percent; two uniforms.
double RandTrapezoidal(int degreesOfFreedom, long double centre, long double halfWidth);
// Marsaglia-Tsang squeeze, shape >= 1.
long double RandGammaLarge(long double shape, long double scale);
// Two-piece envelope rejection, 0 < shape < 1.
long double RandGammaSmall(long double shape, long double scale);
// Inversion, one uniform (drawn again when it is 0).
long double RandExponential(long double mean);
// Cheng's BA with two squeezes, a > 0, b > 0.
long double RandBeta(long double a, long double b);
// Arcsine on [centre - halfWidth, centre + halfWidth] (beta 1/2, 1/2).
long double RandUShaped(long double centre, long double halfWidth);
long double RandChiSquare(int degreesOfFreedom);
// Normal: mean + scale * a double-precision normal deviate (the degrees of freedom
// are ignored). StudentT: Student's t with the degrees of freedom (>= 1), times
// scale, plus mean.
long double RandStudentOrNormal(int degreesOfFreedom, TDeviateKind kind, long double mean,
                                long double scale);
// Integral of e^(k cos x) from lower to upper, six-point Gauss-Legendre.
long double VonMisesIntegral(long double lower, long double upper, long double k);
// Forsythe's comparison method; the result is mean +- an angle in [0, pi],
// not reduced to (-pi, pi].
long double RandVonMises(long double meanDirection, long double k);
long double RandCauchy(long double location, long double scale);
long double RandWeibull(long double shape, long double scale);
long double RandLogNormal(int form, long double first, long double second);

// ---- discrete kinds ---------------------------------------------------------

// Ahrens-Dieter PD for mean > 10, table lookup otherwise (mean <= 0 gives 0).
int64_t RandPoisson(long double mean);
// BTPE for n p' > 30 (p' = min(p, 1 - p)), inversion otherwise. p <= 0 gives 0,
// p >= 1 gives n.
int64_t RandBinomial(int64_t n, long double p);
// Failures before the r-th success of probability 1 - p, 0 <= p < 1.
int64_t RandNegBinomial(long double r, long double p);

// ---- array forms: one draw per element, index 0 first -----------------------

void RandTriangular(std::span<double> samples, long double minimum, long double maximum,
                    long double mode);
void RandRectangular(std::span<double> samples, long double centre, long double halfWidth);
void RandTrapezoidal(std::span<double> samples, int degreesOfFreedom, long double centre,
                     long double halfWidth);
// Gamma of any shape > 0: RandGammaLarge for shape >= 1, else RandGammaSmall.
void RandGamma(std::span<double> samples, long double shape, long double scale);
void RandExponential(std::span<double> samples, long double mean);
void RandBeta(std::span<double> samples, long double a, long double b);
void RandUShaped(std::span<double> samples, long double centre, long double halfWidth);
void RandChiSquare(std::span<double> samples, int degreesOfFreedom);
void RandStudentOrNormal(std::span<double> samples, int degreesOfFreedom, TDeviateKind kind,
                         long double mean, long double scale);
void RandVonMises(std::span<double> samples, long double meanDirection, long double k);
void RandCauchy(std::span<double> samples, long double location, long double scale);
void RandWeibull(std::span<double> samples, long double shape, long double scale);
void RandLogNormal(std::span<double> samples, int form, long double first, long double second);
// Counts stored as reals.
void RandPoisson(std::span<double> samples, long double mean);
void RandBinomial(std::span<double> samples, int64_t n, long double p);
void RandNegBinomial(std::span<double> samples, long double r, long double p);
