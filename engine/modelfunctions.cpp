/*
 * Resolves names of the model language to function codes and forwards the text-based calls to the
 * header's inline evaluators. A fixed table of name and code pairs is turned into a hash once, on
 * first use. Lookup folds ASCII capitals into a stack buffer and searches that hash. IsFunction,
 * IsUnevaluatedFunction, FunctionCode and ApplyFunction all go through Lookup, so they agree on
 * letter case and on which names exist. A name listed here counts as a function even when its code
 * evaluates to 0 in ApplyFunction.
 */
#include "engine/modelfunctions.h"

#include "platform/numconv.h"

#include <QHash>

namespace {

// One row of the name table: a lower-case name and the code it resolves to. Several names may
// share a code, as cosecant and csc do.
struct TFunctionEntry {
    const char16_t* name;
    TModelFunction code;
};

// Every name of the function list with its code.
constexpr TFunctionEntry kFunctions[] = {
    {u"abs", TModelFunction::Abs},
    {u"exp", TModelFunction::Exp},
    {u"ln", TModelFunction::Ln},
    {u"log", TModelFunction::Log},
    {u"pi", TModelFunction::Pi},
    {u"sqr", TModelFunction::Sqr},
    {u"sqrt", TModelFunction::Sqrt},
    {u"arccos", TModelFunction::ArcCos},
    {u"arccosh", TModelFunction::ArcCosh},
    {u"arccot", TModelFunction::ArcCot},
    {u"arccoth", TModelFunction::ArcCoth},
    {u"arccsc", TModelFunction::ArcCsc},
    {u"arccsch", TModelFunction::ArcCsch},
    {u"arcsec", TModelFunction::ArcSec},
    {u"arcsech", TModelFunction::ArcSech},
    {u"arcsin", TModelFunction::ArcSin},
    {u"arcsinh", TModelFunction::ArcSinh},
    {u"arctan", TModelFunction::ArcTan},
    {u"arctanh", TModelFunction::ArcTanh},
    {u"cosecant", TModelFunction::Csc},
    {u"cos", TModelFunction::Cos},
    {u"cosh", TModelFunction::Cosh},
    {u"cot", TModelFunction::Cot},
    {u"coth", TModelFunction::Coth},
    {u"csc", TModelFunction::Csc},
    {u"csch", TModelFunction::Csch},
    {u"cycletodeg", TModelFunction::CycleToDeg},
    {u"cycletograd", TModelFunction::CycleToGrad},
    {u"cycletorad", TModelFunction::CycleToRad},
    {u"degtocycle", TModelFunction::DegToCycle},
    {u"degtograd", TModelFunction::DegToGrad},
    {u"degtorad", TModelFunction::DegToRad},
    {u"gradtocycle", TModelFunction::GradToCycle},
    {u"gradtodeg", TModelFunction::GradToDeg},
    {u"gradtorad", TModelFunction::GradToRad},
    {u"radtocycle", TModelFunction::RadToCycle},
    {u"radtodeg", TModelFunction::RadToDeg},
    {u"radtograd", TModelFunction::RadToGrad},
    {u"mean", TModelFunction::NoEval},
    {u"poly", TModelFunction::NoEval},
    {u"power", TModelFunction::NoEval},
    {u"sec", TModelFunction::Sec},
    {u"sech", TModelFunction::Sech},
    {u"sin", TModelFunction::Sin},
    {u"sinh", TModelFunction::Sinh},
    {u"stddev", TModelFunction::NoEval},
    {u"tan", TModelFunction::Tan},
    {u"tanh", TModelFunction::Tanh},
    {u"totalvariance", TModelFunction::NoEval},
    {u"variance", TModelFunction::NoEval},
    {u"reg_x", TModelFunction::RegX},
    {u"reg_y", TModelFunction::RegY},
    {u"ord2_x", TModelFunction::Ord2X},
    {u"ord2_y", TModelFunction::Ord2Y},
};
// 54 is the number of names in kFunctionList, which lists them in the same order. The build fails
// when an entry is added or removed here without changing this count.
static_assert(std::size(kFunctions) == 54);

const QHash<QString, TModelFunction>& FunctionTable() {
    // A function-local static, so the hash is built once, on the first call, with initialisation
    // that C++ makes thread-safe.
    static const QHash<QString, TModelFunction> table = [] {
        QHash<QString, TModelFunction> t;
        for (const TFunctionEntry& e : kFunctions)
            t.insert(QString::fromUtf16(e.name), e.code);
        return t;
    }();
    return table;
}

// The lower-case name when it is in the list, else nothing. The parser asks this of every
// name and token, so the lower-case key is made on the stack, not allocated.
const TModelFunction* Lookup(const QString& name) {
    // The buffer length. A longer name cannot match any entry, and refusing it here also keeps the
    // copy loop inside lower.
    constexpr qsizetype kLongest = 13; // "totalvariance"
    if (name.isEmpty() || name.size() > kLongest) return nullptr;
    QChar lower[kLongest];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // Only ASCII A to Z are folded, so "ABS" finds abs while every other character must match
        // exactly.
        lower[i] = c >= u'A' && c <= u'Z' ? QChar(c + (u'a' - u'A')) : QChar(c);
    }
    const auto& table = FunctionTable();
    // fromRawData wraps the stack buffer without copying, which is why the key lives only for this
    // lookup. The returned pointer points into the static table, which is never changed after it
    // is built.
    const auto it = table.constFind(QString::fromRawData(lower, name.size()));
    return it == table.constEnd() ? nullptr : &it.value();
}

} // namespace

// Only whether the conversion succeeds matters; the converted value is dropped.
bool IsNumber(const QString& text) {
    double value;
    return TryStrToFloat(text, value);
}

bool IsFunction(const QString& name) {
    return Lookup(name) != nullptr;
}

bool IsUnevaluatedFunction(const QString& name) {
    const TModelFunction* code = Lookup(name);
    return code != nullptr && *code == TModelFunction::NoEval;
}

TModelFunction FunctionCode(const QString& name) {
    const TModelFunction* code = Lookup(name);
    // A text that is no function and a listed name without an evaluation both give NoEval, so only
    // IsFunction tells them apart.
    return code != nullptr ? *code : TModelFunction::NoEval;
}

double ApplyFunction(const QString& name, double x) {
    return ApplyFunction(FunctionCode(name), x);
}

// A token of several characters gives 0, as an unknown one-character operator does.
double ApplyOperator(const QString& op, double left, double right) {
    return op.size() == 1 ? ApplyOperator(op[0], left, right) : 0.0;
}
