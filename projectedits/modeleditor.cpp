/*
 * Holds the function palette's table and the widget-free rules of the model box. PaletteFunctions
 * exposes the fixed table, PaletteInsertion builds the text a button inserts, and ModelScrollBars
 * decides both scroll bars from the line count and the widest line.
 */
#include "projectedits/modeleditor.h"

namespace {
// The array holds kPaletteFunctionCount entries; only the last four are marked as
// calibration-curve functions.
constexpr std::array<TPaletteFunction, kPaletteFunctionCount> kFunctions{{
    {"abs", "ABS", false},       {"exp", "EXP", false},         {"ln", "LN", false},
    {"log", "LOG", false},       {"sqr", "SQR", false},         {"sqrt", "SQRT", false},
    {"pi", "PI", false},         {"sin", "SIN", false},         {"cos", "COS", false},
    {"tan", "TAN", false},       {"cot", "COT", false},         {"sinh", "SINH", false},
    {"cosh", "COSH", false},     {"tanh", "TANH", false},       {"coth", "COTH", false},
    {"asin", "ARCSIN", false},   {"asinh", "ARCSINH", false},   {"acos", "ARCCOS", false},
    {"acosh", "ARCCOSH", false}, {"atan", "ARCTAN", false},     {"atanh", "ARCTANH", false},
    {"acot", "ARCCOT", false},   {"acoth", "ARCCOTH", false},   {"Reg Y(x)", "REG_Y", true},
    {"Reg X(y)", "REG_X", true}, {"Ord2 Y(x)", "ORD2_Y", true}, {"Ord2 X(y)", "ORD2_X", true},
}};
} // namespace

std::span<const TPaletteFunction> PaletteFunctions() {
    return kFunctions;
}

QString PaletteInsertion(const QString& name, const QString& selection) {
    // PI takes no argument, so the selection is replaced by the name alone.
    if (name == QLatin1String("PI")) return name;
    return name + QLatin1Char('(') + selection + QLatin1Char(')');
}

TScrollBars ModelScrollBars(int lineCount, int widestLine, int barExtent) {
    // For example, with 6 lines at most 710 wide and barExtent 17: the first round shows only the
    // vertical bar, and the second then also needs the horizontal one, because 710 > 716 - 17 =
    // 699.
    TScrollBars bars;
    // Twice: the second round sees the room the first round's bars take.
    for (int round = 0; round < 2; ++round)
        bars = {lineCount >= kModelBoxVisibleLines - (bars.horizontal ? 1 : 0),
                widestLine > kModelBoxTextWidth - (bars.vertical ? barExtent : 0)};
    return bars;
}
