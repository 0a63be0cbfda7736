/*
 * Links the postfix tokens of the model to quantities by name and prepares each token's values for
 * a run. PrepareTokens drops empty tokens, has GetReferenceVector rebuild project.TokenReferences
 * for the remaining list, and compiles each token once into its kind. FillTokenSamples must follow
 * it, since it indexes TokenReferences, TokenList, Program and TokenSamples by the same position.
 * Each operand token then either points into its quantity's stored samples or holds a scalar
 * parsed from its text. MakeCholeskyReferences links the correlation grid's header columns the
 * same way.
 */
#include "engine/tokens.h"

#include "engine/inputkinds.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "texts/messagetable.h"

namespace {

// Exactly one character from + - * / ^, so "-2" or "**" is not an operator.
bool IsOperatorToken(const QString& t) {
    return t.size() == 1 && QStringLiteral("+-*/^").contains(t[0]);
}

// Operators, numbers and functions name no quantity.
bool NamesNoQuantity(const QString& t) {
    return IsOperatorToken(t) || IsNumber(t) || IsFunction(t);
}

// The first quantity whose name equals the text exactly, case included; -1 when none does.
int FindQuantity(const std::vector<TParameter>& list, const QString& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Nombre == name) return static_cast<int>(i);
    return -1;
}

// The column (1..) of the first header equal to the name, or 0.
int FindCorrelationColumn(const QStringList& headers, const QString& name) {
    for (int c = 1; c < headers.size(); ++c)
        if (headers[c] == name) return c;
    return 0;
}

void LinkQuantity(const Project& project, int q, TReferencia& ref) {
    const TParameter& p = project.ParameterList[q];
    ref.Ref = q;
    ref.Nombre = p.Nombre;
    ref.Esperanza = ExpectedValue(p);
    ref.unidades = p.Unidades;
}

// Numbers and quantity names match neither branch and stay Operand with Function NoEval.
TCompiledToken Compile(const QString& t) {
    TCompiledToken token;
    if (IsOperatorToken(t)) {
        token.Kind = TTokenKind::Operator;
        token.Operator = static_cast<char>(t[0].unicode());
    } else if (IsFunction(t)) {
        token.Function = FunctionCode(t);
        switch (token.Function) {
        case TModelFunction::Pi:
            token.Kind = TTokenKind::Pi;
            break;
        case TModelFunction::RegX:
        case TModelFunction::RegY:
        case TModelFunction::Ord2X:
        case TModelFunction::Ord2Y:
            token.Kind = TTokenKind::Calibration;
            break;
        default:
            token.Kind = TTokenKind::Function;
            break;
        }
    }
    return token;
}

} // namespace

double ExpectedValue(const TParameter& p) {
    return ReadInput(p)->ExpectedValue();
}

// An out-of-range q gives false; an m of 0 passes for any valid q.
bool HasSamples(const Project& project, int q, int m) {
    return q >= 0 && q < static_cast<int>(project.ParameterSamples.size()) &&
           static_cast<int>(project.ParameterSamples[q].size()) >= m;
}

QString IncompatibleParameterText(const QString& name) {
    return Msg(kSlotIncompatible) + QStringLiteral(": ") + name;
}

// An empty grid gives no headers, so every cholesky_ref becomes -1.
QStringList CorrelationHeaders(const TRunSnapshot& snapshot) {
    return snapshot.CorrelationGrid.isEmpty() ? QStringList() : snapshot.CorrelationGrid[0];
}

bool GetReferenceVector(Project& project, const QStringList& tokens,
                        const QStringList& correlationHeaders, Prompts& prompts) {
    // Built aside so that a name without a quantity leaves the references as they were;
    // fields a token does not write keep their previous values.
    std::vector<TReferencia> refs = project.TokenReferences;
    refs.resize(tokens.size());
    for (int i = 0; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        TReferencia& ref = refs[i];
        if (NamesNoQuantity(t)) {
            ref.Ref = -1;
            ref.Nombre.clear();
            continue;
        }
        // With headers {corner, a, b}, token b gets column 2 and cholesky_ref 1; a name heading no
        // column gets -1.
        const int q = FindQuantity(project.ParameterList, t);
        // -1 outside the grid: a row left from an earlier token would mix in another input.
        ref.cholesky_ref = FindCorrelationColumn(correlationHeaders, t) - 1;
        if (q < 0) {
            prompts.ShowMessage(TMessageKind::Plain, IncompatibleParameterText(t));
            return false;
        }
        LinkQuantity(project, q, ref);
    }
    project.TokenReferences = std::move(refs);
    return true;
}

bool MakeCholeskyReferences(const Project& project, const QStringList& correlationHeaders,
                            std::vector<TReferencia>& refs, Prompts& prompts) {
    // The header count minus the corner cell, never negative: 3 headers give 2 columns, an empty
    // row gives 0.
    const int columns = std::max<int>(0, correlationHeaders.size() - 1);
    std::vector<TReferencia> made = project.CholeskyReferences;
    made.resize(columns);
    for (int c = 1; c <= columns; ++c) {
        const QString& t = correlationHeaders[c];
        TReferencia& ref = made[c - 1];
        if (NamesNoQuantity(t)) {
            ref.Ref = -1;
            ref.Nombre.clear();
            continue;
        }
        const int q = FindQuantity(project.ParameterList, t);
        if (q < 0) {
            prompts.ShowMessage(TMessageKind::Plain, IncompatibleParameterText(t));
            return false;
        }
        LinkQuantity(project, q, ref);
        // Only these references carry the quantity's standard deviation; the token references
        // leave desvio as it was.
        ref.desvio = project.ParameterList[q].stddev;
    }
    refs = std::move(made);
    return true;
}

bool GetCholeskyReferenceVector(Project& project, const QStringList& correlationHeaders,
                                Prompts& prompts) {
    // made copies the project's references first, so the target is replaced only after every
    // header matched.
    return MakeCholeskyReferences(project, correlationHeaders, project.CholeskyReferences, prompts);
}

bool PrepareTokens(Project& project, const TRunSnapshot& snapshot, TRunTokens& run,
                   Prompts& prompts) {
    QStringList tokens;
    // Empty texts are dropped before linking, so every per-token array is indexed by the filtered
    // list.
    for (const QString& t : project.PostfixModel)
        if (!t.isEmpty()) tokens.append(t);
    if (!GetReferenceVector(project, tokens, CorrelationHeaders(snapshot), prompts)) return false;

    run.M = std::max(0, snapshot.M);
    run.TokenList = tokens;
    run.Program.clear();
    run.Program.reserve(tokens.size());
    for (int i = 0; i < tokens.size(); ++i) {
        TCompiledToken token = Compile(tokens[i]);
        run.Program.push_back(token);
    }
    // Cleared before resizing so no element keeps a pointer or Own values from a previous run.
    run.TokenSamples.clear();
    run.TokenSamples.resize(tokens.size());
    return true;
}

bool FillTokenSamples(const Project& project, TRunTokens& run, Prompts& prompts) {
    for (int i = 0; i < run.TokenList.size(); ++i) {
        const TCompiledToken& token = run.Program[i];
        if (token.Kind != TTokenKind::Operand) continue;
        TTokenSamples& samples = run.TokenSamples[i];
        const int q = project.TokenReferences[i].Ref;
        if (q < 0) {
            samples.Values = nullptr;
            samples.Scalar = StrToFloat(run.TokenList[i]);
            continue;
        }
        if (!HasSamples(project, q, run.M)) {
            prompts.ShowMessage(TMessageKind::Plain, Msg(kSlotIncompleteInit));
            return false;
        }
        const TSampleArray& stored = project.ParameterSamples[q];
        // An empty array, possible only when M is 0, leaves the token's name as its text.
        if (!stored.empty()) run.TokenList[i] = FloatToStr(stored[0]);
        // The pointer is into ParameterSamples, so those arrays must stay unchanged in size while
        // the run reads them.
        samples.Values = stored.data();
    }
    return true;
}
