#include "engine/gumbudget.h"

#include "engine/formatresult.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"

#include <algorithm>
#include <cmath>

namespace {

double Num(const QString& text) {
    return StrToFloat(text);
}

// The degrees of freedom typed with a normal or rectangular input, when asked for.
float DofIfUsed(const TParameter& p) {
    return p.UseDf ? static_cast<float>(Num(p.Grados)) : kInfiniteDof;
}

} // namespace

TGumInput GumInputOf(const TParameter& p) {
    TGumInput in;
    in.HasBudget = true;
    in.gl = kInfiniteDof;
    in.allowGUM = false;
    switch (p.Distribucion) {
    case DistCode::Normal:
        if (p.UsePooled && p.UseDf)
            in.ui = Num(p.S_pooled) / std::sqrt(Num(p.Grados) + 1.0);
        else if (p.UsePooled)
            in.ui = Num(p.S_pooled);
        else
            in.ui = Num(p.Par_a);
        in.gl = p.UsePooled ? static_cast<float>(Num(p.df_pooled)) : DofIfUsed(p);
        in.allowGUM = true;
        break;
    case DistCode::Rectangular:
        in.ui = Num(p.Par_a) / std::sqrt(3.0);
        in.gl = DofIfUsed(p);
        in.allowGUM = true;
        break;
    case DistCode::Triangular:
        in.ui = Num(p.Par_a) / std::sqrt(6.0);
        in.allowGUM = true;
        break;
    case DistCode::Constante:
        in.ui = 0.0;
        in.allowGUM = true;
        break;
    case DistCode::Gamma: {
        const double scale = Num(p.Par_a);
        in.ui = std::sqrt(scale * scale * Num(p.Valor));
        break;
    }
    case DistCode::Exponencial:
        in.ui = Num(p.Valor);
        break;
    case DistCode::Beta: {
        const double a = Num(p.Valor), b = Num(p.Par_a);
        in.ui = std::sqrt(a * b / ((a + b) * (a + b) * (a + b + 1.0)));
        break;
    }
    case DistCode::Student:
        in.ui = Num(p.Par_b);
        in.gl = static_cast<float>(Num(p.Par_a));
        in.allowGUM = true;
        break;
    case DistCode::Poisson:
        in.ui = std::sqrt(Num(p.Valor));
        break;
    case DistCode::Binomial: {
        const double n = Num(p.Valor), q = Num(p.Par_a);
        in.ui = std::sqrt(n * q * (1.0 - q));
        break;
    }
    case DistCode::NegBinomial: {
        const double n = Num(p.Valor), q = Num(p.Par_a);
        in.ui = std::sqrt(n * q / ((1.0 - q) * (1.0 - q)));
        break;
    }
    case DistCode::XiCuadrado:
        in.ui = std::sqrt(2.0 * Num(p.Valor));
        break;
    case DistCode::VonMises:
    case DistCode::Cauchy:
    case DistCode::Weibull:
    case DistCode::LogNormal:
    case DistCode::Regresion:
        in.ui = p.stddev;
        break;
    case DistCode::Experimental:
        if (p.UsePooled) {
            in.ui = Num(p.S_pooled) / std::sqrt(StrToInt(p.Grados) + 1.0);
            in.gl = static_cast<float>(Trunc(Num(p.df_pooled)));
        } else {
            in.ui = p.stddev;
            in.gl = static_cast<float>(Num(p.Grados));
        }
        in.allowGUM = true;
        break;
    case DistCode::UShaped:
        in.ui = Num(p.Par_a) / std::sqrt(2.0);
        in.allowGUM = true;
        break;
    default: // no kind, the empty pages, intermediate quantities and the output
        return TGumInput{};
    }
    return in;
}

void ResetBudgetRows(Project& project) {
    for (TContribuyente& row : project.Contributors) {
        TContribuyente fresh;
        fresh.indice = row.indice;
        fresh.GUM_y = row.GUM_y;
        row = std::move(fresh);
    }
}

void BuildBudget(Project& project) {
    auto& rows = project.Contributors;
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
        if (in.HasBudget) {
            row.GUM_ui = in.ui;
            row.GUM_gl = in.gl;
            row.GUM_allowGUM = in.allowGUM;
        }
    }
    guard.Check();
    for (const TReferencia& ref : project.TokenReferences) {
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
    const size_t n = std::min(project.CorrelationMatrix.size(), project.CholeskyReferences.size());
    rows.reserve(n);
    for (size_t c = 0; c < n; ++c) {
        const int ref = project.CholeskyReferences[c].Ref;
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
    if (!project.CorrelationConnected) return;
    std::vector<double> a, b;
    ColumnTerms(project, rows, a, b);
    TSimulStatParameters& stats = project.SimulStats;
    FpGuard guard;
    const double before = stats.GUM_ucomb;
    double sum = before;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            sum += 2.0 * a[i] * a[j] * Correlation(project, i, j);
    // A committed matrix is positive semi-definite, so a negative total is round-off.
    stats.GUM_ucomb = std::max(sum, 0.0);
    stats.GUM_correl_contrib = std::sqrt(std::fabs(stats.GUM_ucomb - before));
    stats.GUM_correl_percent =
        stats.GUM_ucomb > 0.0 ? (stats.GUM_ucomb - before) * 100.0 / stats.GUM_ucomb : 0.0;
    guard.Check();
}

void CombineBudget(Project& project) {
    TSimulStatParameters& stats = project.SimulStats;
    FpGuard guard;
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
                d += r * r * a[i] * a[i] * a[j] * a[j] * (2.0 * b[i] + 0.5) / (b[i] * b[j]);
                d += 2.0 * r * a[i] * a[j] * (a[i] * a[i] / b[i] + a[j] * a[j] / b[j]);
            }
        if (stats.GUM_interpol_gl > 0.0)
            d += std::pow(stats.GUM_interpol_uici, 4) / stats.GUM_interpol_gl;
        stats.GUM_gl_ef = d;
    }
    const double uc = stats.GUM_ucomb;
    long double nu = kMaxEffectiveDof;
    if (stats.GUM_gl_ef > 0.0) {
        const long double uc2 = static_cast<long double>(uc) * uc;
        nu = uc2 * uc2 / stats.GUM_gl_ef;
        // Below one degree of freedom (0 included: u_c = 0 against correlation terms) the
        // coverage factor is undefined.
        nu = std::clamp(nu, 1.0L, static_cast<long double>(kMaxEffectiveDof));
    }
    stats.GUM_gl_ef = static_cast<double>(nu);
    guard.Check();
    stats.GUM_k = StudentCoverageFactor(static_cast<float>(stats.GUM_gl_ef),
                                        CoverageTailProbability(coverageIndex));
    stats.GUM_U = stats.GUM_k * uc;
}
