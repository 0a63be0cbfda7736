/*
 * Works out how much each quantity adds to the output's Monte Carlo uncertainty. For every
 * quantity that varies, has at least two unequal stored samples and is referenced by the program,
 * the postfix program is evaluated over up to ContributionTrials of its samples. Every other
 * referenced operand is held at its row's Esperanza, and the standard deviation of the results
 * becomes that row's Uncert. The squared uncertainties are then turned into percentage shares,
 * which ShowsContribution and ContributionFigures filter and format, and FillContributionTable
 * writes them into column 1 of the table, so the budget must be computed first.
 */
#include "engine/mccontributions.h"

#include "engine/inputkinds.h"
#include "engine/simulationrunoperands.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Also true for an empty span, but the caller first requires two samples, so here it means every
// sample equals the first.
bool AllEqual(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [&](double v) { return v == values.front(); });
}

} // namespace

void ComputeMonteCarloBudget(Project& project, const TRunTokens& run, const TCurveData* curve,
                             const std::function<void()>& onQuantity) {
    const size_t tokens = run.Program.size();
    TPointOperands bound = BindPointOperands(project, run);
    std::vector<TOperandView>& operands = bound.Operands;
    const std::vector<int>& refs = bound.Rows;

    std::vector<double> results;
    // Only rows present in both lists are visited, and each visited row starts from Uncert 0, so a
    // skipped quantity counts as no contribution.
    const size_t quantities = std::min(project.Contributors.size(), project.ParameterList.size());
    for (size_t n = 0; n < quantities; ++n) {
        if (onQuantity) onQuantity();
        TContribuyente& row = project.Contributors[n];
        row.Uncert = 0.0;
        // Quantities that never vary add nothing, whatever their samples hold.
        if (!ReadInput(project.ParameterList[n])->Varies() || n >= project.ParameterSamples.size())
            continue;
        const TSampleArray& stored = project.ParameterSamples[n];
        const std::span<const double> samples(stored.data(),
                                              std::min<size_t>(stored.size(), ContributionTrials));
        // A quantity that no token refers to cannot move the output, so it is skipped without an
        // evaluation.
        const bool referenced =
            std::find(refs.begin(), refs.end(), static_cast<int>(n)) != refs.end();
        if (samples.size() < 2 || AllEqual(samples) || !referenced) continue;

        // Rebinds the operands for this quantity: its own tokens read the sample array, the others
        // a fixed Esperanza. Tokens with a negative row keep the operand that BindPointOperands
        // gave them.
        for (size_t i = 0; i < tokens; ++i) {
            if (refs[i] < 0) continue;
            if (refs[i] == static_cast<int>(n))
                operands[i] = {samples.data(), 0.0};
            else
                operands[i] = {nullptr, project.Contributors[refs[i]].Esperanza};
        }
        // The buffer is reused across quantities and sized to this quantity's trial count, so
        // StdDev covers exactly the trials just evaluated.
        results.resize(samples.size());
        TEvaluation e;
        e.Program = run.Program;
        e.Operands = operands;
        e.Trials = samples.size();
        e.Curve = curve;
        EvaluatePostfix(e, results);
        row.Uncert = StdDev(results);
        CheckFpFlags(); // before the next evaluation clears the flags
    }

    // Example: Uncert 0.3 and 0.4 give a sum of 0.25 and shares of 36 % and 64 %. With a sum of 0
    // no share is written.
    double sum = 0.0;
    for (const TContribuyente& row : project.Contributors)
        sum += row.Uncert * row.Uncert;
    if (sum > 0.0)
        for (TContribuyente& row : project.Contributors)
            row.Uncertpercent = row.Uncert * row.Uncert * 100.0 / sum;
    CheckFpFlags();
}

// 0.01 is in percent, the unit Uncertpercent holds.
bool ShowsContribution(const TContribuyente& row) {
    return !row.Nombre.isEmpty() && row.Uncertpercent > 0.01;
}

QString ContributionFigures(const TContribuyente& row, const QString& unit) {
    return FormatFloat(QStringLiteral("#0.0"), row.Uncertpercent) + QStringLiteral("% | ") +
           FormatFloat(QStringLiteral("0.0E-00"), row.Uncert) + u' ' + unit;
}

// Every row uses the unit of row 0, and an empty list leaves the table as it was.
void FillContributionTable(const Project& project, TTextGrid& table) {
    const auto& rows = project.Contributors;
    if (rows.empty()) return;
    for (size_t i = 0; i < rows.size(); ++i)
        table.SetCell(1, static_cast<int>(i),
                      ShowsContribution(rows[i]) ? ContributionFigures(rows[i], rows[0].unidades)
                                                 : QString());
}
