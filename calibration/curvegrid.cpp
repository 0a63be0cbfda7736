/*
 * Maps an uncertainty kind to the message slots of its value and u column headings.
 */
#include "calibration/curvegrid.h"

#include "calibration/curvefit.h"
#include "texts/messageslots.h"

std::pair<int, int> KindHeadingSlots(int kind) {
    switch (kind) {
    case UncertaintyKind::Normal:
        return {kSlotMean, kSlotStdDev};
    case UncertaintyKind::Rectangular:
    case UncertaintyKind::Triangular:
        // Rectangular and triangular kinds share the half-width heading.
        return {kSlotMean, kSlotHalfWidth};
    case UncertaintyKind::Constant:
        return {kSlotValue, 0};
    // Unknown kinds leave both headings empty.
    default:
        return {0, 0};
    }
}
