#pragma once
// Correlated sampling: the samples of the correlated inputs are standardised with their
// expected values and standard deviations and mixed through the lower Cholesky factor of the
// covariance matrix C = diag(sigma) R diag(sigma).

#include "engine/project.h"
#include "engine/runsnapshot.h"
#include "engine/tokens.h"
#include "platform/prompts.h"

#include <QStringList>
#include <span>

// The lower triangular L with L L^T = C, C_ij = sigma_i r_ij sigma_j, in double precision; the
// elements above the diagonal are 0. A matrix that is not positive definite (a negative value
// under a root, a division by a zero pivot) raises MathError; so does a correlation matrix
// that is not n x n for n standard deviations ("Invalid argument").
D2Array CholeskyOfCovariance(const D2Array& correlation, std::span<const double> sigma);

// Refreshes CholeskyReferences from the header row of the correlation grid and makes
// CholeskyFactor from CorrelationMatrix and the inputs' current standard deviations. False,
// with "Incompatible parameter: name" shown, when a header names no quantity; MathError when
// the factor cannot be made. Nothing is changed unless it succeeds.
bool CovarianceCholesky(Project& project, const QStringList& correlationHeaders, Prompts& prompts);

// The values of every number and quantity token when the correlation is connected. The factor
// is made afresh from the inputs as they are now. A token of a quantity outside the
// correlation grid keeps its own samples. False, with its message shown, when the run must
// stop; MathError when the factor cannot be made.
bool FillCorrelatedTokenSamples(Project& project, const TRunSnapshot& snapshot, TRunTokens& run,
                                Prompts& prompts);
