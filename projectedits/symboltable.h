#pragma once
// The symbol table and the quantity grid over the quantity list: what a row's state is, for
// its colours.

#include "engine/project.h"

// How a grid row is drawn: no record or an uninitialised one, an initialised input, or an
// intermediate quantity or the result.
enum class TRowState { Plain, Input, Derived };

// The state of grid row `row` (row 1 is the first record); Plain for the heading row and for
// rows without a record.
TRowState QuantityRowState(const Project& project, int row);
