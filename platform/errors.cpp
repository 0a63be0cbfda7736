#include "platform/errors.h"

#include "platform/vectorstate.h"

#include <cfenv>

static_assert(sizeof(long double) > sizeof(double),
              "extended precision needs an 80-bit long double");

void ClearFpFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
    ClearUpperVectorState();
}

void CheckFpFlags() {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised == 0) return;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_INVALID) throw MathError(kInvalidFloatingPointOperation);
    if (raised & FE_DIVBYZERO) throw MathError(kFloatingPointDivisionByZero);
    throw MathError(kFloatingPointOverflow);
}
