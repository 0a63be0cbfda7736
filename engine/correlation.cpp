#include "engine/correlation.h"

#include "platform/errors.h"
#include "texts/messagetable.h"

#include <cmath>
#include <map>
#include <vector>

D2Array CholeskyOfCovariance(const D2Array& correlation, std::span<const double> sigma) {
    const size_t n = sigma.size();
    if (correlation.size() != n) throw MathError(TMathErrorKind::InvalidArgument);
    for (const auto& row : correlation)
        if (row.size() != n) throw MathError(TMathErrorKind::InvalidArgument);

    FpGuard guard;
    // Made in place over the covariance: element (i, j) of C is read only to make (i, j) of L,
    // so a model of many inputs holds one n x n matrix here, not two.
    D2Array l(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j <= i; ++j)
            l[i][j] = sigma[i] * correlation[i][j] * sigma[j];

    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j <= i; ++j) {
            double s = 0.0;
            for (size_t k = 0; k < j; ++k)
                s += l[i][k] * l[j][k];
            l[i][j] = (j == i) ? std::sqrt(l[i][i] - s) : (l[i][j] - s) / l[j][j];
        }
        // Stop at the first failing row, before a NaN spreads into the next ones.
        guard.Check();
    }
    return l;
}

bool CovarianceCholesky(Project& project, const QStringList& correlationHeaders, Prompts& prompts) {
    std::vector<TReferencia> refs;
    if (!MakeCholeskyReferences(project, correlationHeaders, refs, prompts)) return false;

    std::vector<double> sigma;
    sigma.reserve(refs.size());
    for (const TReferencia& ref : refs)
        sigma.push_back(ref.desvio);
    D2Array factor = CholeskyOfCovariance(project.CorrelationMatrix, sigma);

    project.CholeskyReferences = std::move(refs);
    project.CholeskyFactor = std::move(factor);
    return true;
}

bool FillCorrelatedTokenSamples(Project& project, const TRunSnapshot& snapshot, TRunTokens& run,
                                Prompts& prompts) {
    if (!CovarianceCholesky(project, CorrelationHeaders(snapshot), prompts)) return false;
    const D2Array& factor = project.CholeskyFactor;
    const std::vector<TReferencia>& columns = project.CholeskyReferences;
    const int n = static_cast<int>(columns.size());
    const size_t m = static_cast<size_t>(run.M);

    for (const TReferencia& column : columns) {
        if (column.Ref >= 0 && !HasSamples(project, column.Ref, run.M)) {
            prompts.ShowMessage(TMessageKind::Plain, Msg(kSlotIncompleteInit));
            return false;
        }
    }

    // Numbers and the tokens of quantities outside the grid as in an uncorrelated run.
    if (!FillTokenSamples(project, run, prompts)) return false;

    // Tokens naming the same quantity share one set of correlated values.
    std::map<int, const double*> madeFor;
    FpGuard guard;
    for (int i = 0; i < run.TokenList.size(); ++i) {
        const TReferencia& ref = project.TokenReferences[i];
        const int row = ref.cholesky_ref;
        if (run.Program[i].Kind != TTokenKind::Operand || ref.Ref < 0 || row < 0 || row >= n)
            continue;
        TTokenSamples& samples = run.TokenSamples[i];
        if (const auto it = madeFor.find(ref.Ref); it != madeFor.end()) {
            samples.Values = it->second;
            continue;
        }
        std::vector<double>& x = samples.Own;
        x.assign(m, ref.Esperanza);
        for (int k = 0; k < n; ++k) {
            const double lk = factor[row][k];
            // A zero element adds nothing, also for an input without spread (0 * (0 / 0)).
            if (lk == 0.0 || columns[k].Ref < 0) continue;
            const double* xk = project.ParameterSamples[columns[k].Ref].data();
            const double ek = columns[k].Esperanza;
            const double sk = columns[k].desvio;
            for (size_t s = 0; s < m; ++s)
                x[s] += lk * (xk[s] - ek) / sk;
        }
        samples.Values = x.data();
        madeFor.emplace(ref.Ref, x.data());
    }
    guard.Check();
    return true;
}
