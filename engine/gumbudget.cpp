/*
 * Fills and finishes the GUM budget of a project. BuildBudget makes one row per quantity from its
 * input record. AddCorrelationTerms then adds the correlation cross terms to GUM_ucomb while it is
 * still a sum of squares. CombineBudget turns the row shares into percentages and replaces that
 * sum by its square root, u_c. ComputeEffectiveDof reads u_c and the Welch-Satterthwaite
 * denominator left in GUM_gl_ef to set the degrees of freedom, k and U. The calls must come in
 * this order, and each works under an FpGuard checked before it returns.
 */
#include "engine/gumbudget.h"

#include "engine/formatresult.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>

TGumInput GumInputOf(const TParameter& p) {
    return ReadInput(p)->Gum();
}

void ResetBudgetRows(Project& project) {
    // Each row becomes a default one with only indice and GUM_y copied back, so every other field
    // returns to its initial value.
    for (TContribuyente& row : project.Contributors) {
        TContribuyente fresh;
        fresh.indice = row.indice;
        fresh.GUM_y = row.GUM_y;
        row = std::move(fresh);
    }
}

void BuildBudget(Project& project) {
    auto& rows = project.Contributors;
    // Resizing first makes the rows match ParameterList: added rows start default and surplus rows
    // are dropped.
    rows.resize(project.ParameterList.size());
    ResetBudgetRows(project);
    FpGuard guard;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TParameter& p = project.ParameterList[i];
        TContribuyente& row = rows[i];
        row.Nombre = p.Nombre;
        row.unidades = p.Unidades;
        row.GUM_distr = p.Distribucion;
        const TGumInput in = GumInputOf(p);
        // Inputs without a budget keep the reset values of GUM_ui, GUM_gl and GUM_allowGUM.
        if (in.HasBudget) {
            row.GUM_ui = in.ui;
            row.GUM_gl = in.gl;
            row.GUM_allowGUM = in.allowGUM;
        }
    }
    guard.Check();
    for (const TReferencia& ref : project.TokenReferences) {
        // References outside the rows are skipped; a later reference to the same row overwrites an
        // earlier one.
        if (ref.Ref < 0 || ref.Ref >= static_cast<int>(rows.size())) continue;
        TContribuyente& row = rows[ref.Ref];
        row.Nombre = ref.Nombre;
        row.unidades = ref.unidades;
        row.Esperanza = ref.Esperanza;
    }
}

std::vector<int> CorrelationRows(const Project& project) {
    std::vector<int> rows;
    if (!project.CorrelationConnected) return rows;
    // Columns beyond either the matrix or the reference list are dropped: with a 3-row matrix and
    // 2 references, 2 columns remain.
    const size_t n = std::min(project.CorrelationMatrix.size(), project.CholeskyReferences.size());
    rows.reserve(n);
    for (size_t c = 0; c < n; ++c) {
        const int ref = project.CholeskyReferences[c].Ref;
        // A -1 column gets A = 0 and infinite degrees of freedom from ColumnTerms, so it adds
        // nothing to either sum.
        rows.push_back(ref >= 0 && ref < static_cast<int>(project.Contributors.size()) ? ref : -1);
    }
    return rows;
}

namespace {

// r_ij of the committed matrix, 0 where the matrix is short of a cell.
double Correlation(const Project& project, size_t i, size_t j) {
    const D2Array& r = project.CorrelationMatrix;
    return i < r.size() && j < r[i].size() ? r[i][j] : 0.0;
}

// A_i and B_i of the columns: GUM_uici and GUM_gl of the quantity of each column.
void ColumnTerms(const Project& project, const std::vector<int>& rows, std::vector<double>& a,
                 std::vector<double>& b) {
    a.assign(rows.size(), 0.0);
    b.assign(rows.size(), kInfiniteDof);
    for (size_t c = 0; c < rows.size(); ++c) {
        if (rows[c] < 0) continue;
        a[c] = project.Contributors[rows[c]].GUM_uici;
        b[c] = project.Contributors[rows[c]].GUM_gl;
    }
}

} // namespace

void AddCorrelationTerms(Project& project) {
    const std::vector<int> rows = CorrelationRows(project);
    // Not connected returns before any stats field is touched.
    if (!project.CorrelationConnected) return;
    std::vector<double> a, b;
    ColumnTerms(project, rows, a, b);
    TSimulStatParameters& stats = project.SimulStats;
    FpGuard guard;
    const double before = stats.GUM_ucomb;
    double sum = before;
    // Each unordered pair is visited once, hence the factor 2: A = (0.1, 0.2) with r = 0.5 adds
    // 0.02.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            sum += 2.0 * a[i] * a[j] * Correlation(project, i, j);
    // A committed matrix is positive semi-definite, so a negative total is round-off.
    stats.GUM_ucomb = std::max(sum, 0.0);
    // The absolute change gives a size even when negative correlations lower the total; the
    // percent keeps the sign.
    stats.GUM_correl_contrib = std::sqrt(std::fabs(stats.GUM_ucomb - before));
    stats.GUM_correl_percent =
        stats.GUM_ucomb > 0.0 ? (stats.GUM_ucomb - before) * 100.0 / stats.GUM_ucomb : 0.0;
    guard.Check();
}

void CombineBudget(Project& project) {
    TSimulStatParameters& stats = project.SimulStats;
    FpGuard guard;
    // Clamping at 0 keeps the square root below from giving NaN.
    const double total = std::max(stats.GUM_ucomb, 0.0);
    for (TContribuyente& row : project.Contributors)
        row.GUM_percent = total > 0.0 ? static_cast<float>(100.0 * row.GUM_uici2 / total) : 0.0f;
    stats.GUM_interpol_percent =
        total > 0.0 ? stats.GUM_interpol_uici * stats.GUM_interpol_uici * 100.0 / total : 0.0;
    stats.GUM_ucomb = std::sqrt(total);
    guard.Check();
}

float CoverageTailProbability(int coverageIndex) {
    static constexpr float kAlpha[] = {0.3173f, 0.1f, 0.05f, 0.0455f, 0.01f, 0.0027f};
    // An index outside 0..5 takes the nearest end of the table.
    return kAlpha[std::clamp(coverageIndex, 0, 5)];
}

void ComputeEffectiveDof(Project& project, int coverageIndex) {
    TSimulStatParameters& stats = project.SimulStats;
    FpGuard guard;
    if (project.CorrelationConnected) {
        // Welch-Satterthwaite with the correlation terms, over the columns of the matrix, plus
        // the calibration curve's own term, which no column carries.
        const std::vector<int> rows = CorrelationRows(project);
        std::vector<double> a, b;
        ColumnTerms(project, rows, a, b);
        double d = 0.0;
        for (size_t i = 0; i < rows.size(); ++i)
            d += std::pow(a[i], 4) / b[i];
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = i + 1; j < rows.size(); ++j) {
                const double r = Correlation(project, i, j);
                if (r == 0.0) continue;
                // These are the cross terms of each correlated pair; pairs with r = 0 were skipped
                // above.
                d += r * r * a[i] * a[i] * a[j] * a[j] * (2.0 * b[i] + 0.5) / (b[i] * b[j]);
                d += 2.0 * r * a[i] * a[j] * (a[i] * a[i] / b[i] + a[j] * a[j] / b[j]);
            }
        if (stats.GUM_interpol_gl > 0.0)
            d += std::pow(stats.GUM_interpol_uici, 4) / stats.GUM_interpol_gl;
        stats.GUM_gl_ef = d;
    }
    const double uc = stats.GUM_ucomb;
    long double nu = kMaxEffectiveDof;
    // GUM_gl_ef holds the denominator D here. For example, u_c = 0.2 and D = 1.6e-5 give 0.0016 /
    // 1.6e-5 = 100.
    if (stats.GUM_gl_ef > 0.0) {
        const long double uc2 = static_cast<long double>(uc) * uc;
        nu = uc2 * uc2 / stats.GUM_gl_ef;
        // Below one degree of freedom (0 included: u_c = 0 against correlation terms) the
        // coverage factor is undefined.
        nu = std::clamp(nu, 1.0L, static_cast<long double>(kMaxEffectiveDof));
    }
    // The denominator is replaced by the clamped degrees of freedom.
    stats.GUM_gl_ef = static_cast<double>(nu);
    guard.Check();
    stats.GUM_k = StudentCoverageFactor(static_cast<float>(stats.GUM_gl_ef),
                                        CoverageTailProbability(coverageIndex));
    stats.GUM_U = stats.GUM_k * uc;
}
