#pragma once

#include <cmath>

// Rounding as the controls' geometry is stated: to the nearest integer, ties
// to even (the default rounding mode), never half away from zero.
inline long long RoundEven(long double value) {
    return std::llrint(value);
}
