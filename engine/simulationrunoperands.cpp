/*
 * Binds each operand token of the compiled program for evaluation at chosen points: a token whose
 * reference falls within Contributors gets that row, any other gets a fixed scalar.
 */
#include "engine/simulationrunoperands.h"

#include "platform/numconv.h"

TPointOperands BindPointOperands(const Project& project, const TRunTokens& run) {
    const size_t tokens = run.Program.size();
    TPointOperands bound{std::vector<TOperandView>(tokens), std::vector<int>(tokens, -1)};
    for (size_t i = 0; i < tokens; ++i) {
        if (run.Program[i].Kind != TTokenKind::Operand) continue;
        // A token beyond TokenReferences is treated as naming no quantity.
        const int q = i < project.TokenReferences.size() ? project.TokenReferences[i].Ref : -1;
        if (q >= 0 && q < static_cast<int>(project.Contributors.size())) {
            bound.Rows[i] = q;
        } else {
            const TTokenSamples& samples = run.TokenSamples[i];
            bound.Operands[i].Scalar =
                samples.IsScalar() ? samples.Scalar : StrToFloat(run.TokenList[i]);
        }
    }
    return bound;
}
