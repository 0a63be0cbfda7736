#pragma once
// The operands of the model when it is evaluated at chosen points rather than over the run's
// trials: number tokens keep their value, quantity tokens are bound to their quantity's row.

#include "engine/evaluate.h"
#include "engine/project.h"
#include "engine/tokens.h"

#include <vector>

struct TPointOperands {
    std::vector<TOperandView> Operands; // one per token; the value of every number token
    std::vector<int> Rows;              // the row of each quantity token, -1 for any other
};

TPointOperands BindPointOperands(const Project& project, const TRunTokens& run);
