#pragma once
// The GUM uncertainty budget: a standard uncertainty and degrees of freedom for every input
// from its distribution kind, the correlation terms, the combination into u_c, the
// Welch-Satterthwaite effective degrees of freedom, the coverage factor and U = k u_c.
// The sensitivity coefficients come between BuildBudget and AddCorrelationTerms
// (gumsensitivities.h).

#include "engine/inputkinds.h"
#include "engine/project.h"

// A GUM_gl above this counts as infinite in the Welch-Satterthwaite sum.
inline constexpr float kInfiniteDofThreshold = 500000.0f;
// The largest effective degrees of freedom; also the value when nothing limits them.
inline constexpr double kMaxEffectiveDof = 100000.0;

// The standard uncertainty and degrees of freedom of a quantity, as its kind gives them
// (inputkinds.h), from the texts of its record ('.' as separator) and its stddev. A text that
// is no number raises ConvertError.
TGumInput GumInputOf(const TParameter& parameter);

// Every field of the budget rows that a run computes back to its initial value; indice and
// GUM_y are kept. The rows keep their number.
void ResetBudgetRows(Project& project);

// One row of Contributors per quantity (same index): every field a run computes is reset (indice
// and GUM_y are kept), then Nombre, unidades, GUM_distr, GUM_ui, GUM_gl and GUM_allowGUM are set
// from the quantity and Esperanza from the token references.
void BuildBudget(Project& project);

// The rows of Contributors that the columns of the committed correlation matrix belong to, one
// per column (-1 for a column that names no quantity). Empty when the correlation is not
// connected.
std::vector<int> CorrelationRows(const Project& project);

// With the correlation connected: GUM_ucomb (still a sum of squares) += 2 A_i A_j r_ij over the
// pairs of the committed matrix, A = GUM_uici of the quantity of each column; then
// GUM_correl_contrib and GUM_correl_percent. Not connected: nothing changes.
void AddCorrelationTerms(Project& project);

// GUM_percent of every row and GUM_interpol_percent as shares of the sum of squares (0 when it
// is 0), then GUM_ucomb := its square root, u_c.
void CombineBudget(Project& project);

// GUM_gl_ef := the effective degrees of freedom u_c^4 / D within 1..100000 (100000 when the
// Welch-Satterthwaite denominator D is not positive, as when no input has finite degrees of
// freedom), GUM_k := the Student-t coverage factor of the
// coverage-probability index, GUM_U := GUM_k u_c.
void ComputeEffectiveDof(Project& project, int coverageIndex);

// The tail probability 1 - p of the coverage-probability index 0..5.
float CoverageTailProbability(int coverageIndex);
