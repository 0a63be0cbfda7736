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

// A row's colours as 0xRRGGBB. Every pair keeps a contrast of at least 4.5 : 1, so a selected
// row stays readable whatever its kind (the platform's highlight text is not used).
struct TRowColours {
    unsigned background;
    unsigned text;
};
TRowColours RowColours(TRowState state, bool selected);

// The contrast ratio (1 to 21) of two 0xRRGGBB colours by their relative luminance.
double ContrastRatio(unsigned rgbA, unsigned rgbB);
