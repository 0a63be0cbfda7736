/*
 * Gives each math-error kind its platform text and implements the floating-point guard.
 * ClearFpFlags resets the sticky flags and the vector state before a block of work; CheckFpFlags
 * reads the flags afterwards and throws at most one MathError.
 */
#include "platform/errors.h"

#include "platform/vectorstate.h"

#include <cfenv>

static_assert(sizeof(long double) > sizeof(double),
              "extended precision needs an 80-bit long double");

namespace {
const QString& KindText(TMathErrorKind kind) {
    switch (kind) {
    case TMathErrorKind::InvalidOperation:
        return kInvalidFloatingPointOperation;
    case TMathErrorKind::DivisionByZero:
        return kFloatingPointDivisionByZero;
    case TMathErrorKind::Overflow:
        return kFloatingPointOverflow;
    case TMathErrorKind::InvalidArgument:
        return kInvalidArgument;
    case TMathErrorKind::Other:
        break;
    }
    static const QString none; // Other has no text of its own: it is thrown with one
    return none;
}
} // namespace

MathError::MathError(TMathErrorKind kind) : MathError(KindText(kind), kind) {}

bool IsMathError(const VelmoraError& error, TMathErrorKind kind) {
    // The cast yields null for any other VelmoraError, so a non-math error answers false for every
    // kind.
    const auto* math = dynamic_cast<const MathError*>(&error);
    return math && math->Kind() == kind;
}

void ClearFpFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
    ClearUpperVectorState();
}

void CheckFpFlags() {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised == 0) return;
    // Clearing before the throw means a later check, with no clear in between, does not report the
    // same fault again.
    std::feclearexcept(FE_ALL_EXCEPT);
    // When several flags are raised, only one is thrown: invalid plus overflow throws
    // InvalidOperation, and divide-by-zero plus overflow throws DivisionByZero.
    if (raised & FE_INVALID) throw MathError(TMathErrorKind::InvalidOperation);
    if (raised & FE_DIVBYZERO) throw MathError(TMathErrorKind::DivisionByZero);
    throw MathError(TMathErrorKind::Overflow);
}
