/*
 * Decides each quantity-grid row's drawing state from its record and picks the colour pair for
 * that state; ContrastRatio measures how far apart two such colours are. Grid rows are one-based
 * over ParameterList, so RecordIndex shifts them by one.
 */
#include "projectedits/symboltable.h"

#include "engine/inputkinds.h"

#include <algorithm>
#include <cmath>

namespace {
// The record index of a grid row; -1 for the heading and rows beyond the list.
int RecordIndex(const Project& project, int row) {
    // For example, row 1 gives index 0, while row 0 and rows past the last record give -1.
    return row >= 1 && static_cast<size_t>(row) <= project.ParameterList.size() ? row - 1 : -1;
}
} // namespace

TRowState QuantityRowState(const Project& project, int row) {
    const int index = RecordIndex(project, row);
    if (index < 0) return TRowState::Plain;
    const TParameter& record = project.ParameterList[static_cast<size_t>(index)];
    // An uninitialised record is drawn Plain whatever its Distribucion code holds.
    if (!record.Inicializado) return TRowState::Plain;
    switch (RoleOf(record.Distribucion)) {
    case TQuantityRole::Intermediate:
    case TQuantityRole::Output:
        return TRowState::Derived;
    case TQuantityRole::Input:
        return TRowState::Input;
    case TQuantityRole::Undefined:
        break;
    }
    return TRowState::Plain;
}

TRowColours RowColours(TRowState state, bool selected) {
    constexpr unsigned kNavy = 0x000080, kBlack = 0x000000;
    switch (state) {
    case TRowState::Derived:
        return selected ? TRowColours{0xDEE2E7, kNavy} : TRowColours{0xEFEDE2, kBlack};
    case TRowState::Input:
        return selected ? TRowColours{0xDAE3F3, kNavy} : TRowColours{0xECF9ED, kBlack};
    case TRowState::Plain:
        break;
    }
    // A selected Plain row uses the same pair as a selected Input row.
    return selected ? TRowColours{0xDAE3F3, kNavy} : TRowColours{0xFFFFFF, kBlack};
}

namespace {
double Luminance(unsigned rgb) {
    const auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}
} // namespace

double ContrastRatio(unsigned rgbA, unsigned rgbB) {
    const double a = Luminance(rgbA), b = Luminance(rgbB);
    // The 0.05 offset keeps the ratio finite, and max/min make it independent of argument order;
    // for example, black against white gives 1.05 / 0.05 = 21, and a colour against itself gives
    // 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
