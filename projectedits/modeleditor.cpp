#include "projectedits/modeleditor.h"

#include "platform/textfile.h"

namespace {
constexpr std::array<TPaletteFunction, 27> kFunctions{{
    {"fnButton6", "abs", "ABS", false},
    {"fnButton7", "exp", "EXP", false},
    {"fnButton8", "ln", "LN", false},
    {"fnButton9", "log", "LOG", false},
    {"fnButton10", "sqr", "SQR", false},
    {"fnButton11", "sqrt", "SQRT", false},
    {"fnButton12", "pi", "PI", false},
    {"fnButton14", "sin", "SIN", false},
    {"fnButton15", "cos", "COS", false},
    {"fnButton16", "tan", "TAN", false},
    {"fnButton17", "cot", "COT", false},
    {"fnButton18", "sinh", "SINH", false},
    {"fnButton19", "cosh", "COSH", false},
    {"fnButton20", "tanh", "TANH", false},
    {"fnButton21", "coth", "COTH", false},
    {"fnButton22", "asin", "ARCSIN", false},
    {"fnButton23", "asinh", "ARCSINH", false},
    {"fnButton24", "acos", "ARCCOS", false},
    {"fnButton25", "acosh", "ARCCOSH", false},
    {"fnButton26", "atan", "ARCTAN", false},
    {"fnButton27", "atanh", "ARCTANH", false},
    {"fnButton28", "acot", "ARCCOT", false},
    {"fnButton29", "acoth", "ARCCOTH", false},
    {"ButtonYdeX", "Reg Y(x)", "REG_Y", true},
    {"ButtonXdeY", "Reg X(y)", "REG_X", true},
    {"ButtonYdeXOrd2", "Ord2 Y(x)", "ORD2_Y", true},
    {"ButtonXdeYOrd2", "Ord2 X(y)", "ORD2_X", true},
}};
} // namespace

std::span<const TPaletteFunction> PaletteFunctions() {
    return kFunctions;
}

QString PaletteInsertion(const QString& name, const QString& selection) {
    if (name == QLatin1String("PI")) return name;
    return name + QLatin1Char('(') + selection + QLatin1Char(')');
}

QStringList ModelBoxLines(const QString& text) {
    return SplitLines(text);
}

TScrollBars ModelScrollBars(int lineCount, int widestLine) {
    return {lineCount >= kModelBoxVisibleLines, widestLine > kModelBoxTextWidth};
}

QString PlaceholderOnClick(const QString& text, const QString& placeholder) {
    return text == placeholder ? QString() : text;
}

QString PlaceholderOnExit(const QString& text, const QString& placeholder) {
    return text.isEmpty() ? placeholder : text;
}
