#pragma once
// What the model-language targets check of a model text, whoever made it: every line the parser
// accepts gives a postfix that evaluates (one operand more than operators, no function or
// operator short of values, numbers that are numbers), parses again from its own annotated text
// to the same postfix, and a combined model evaluates exactly as its lines do one by one. Every
// refusal shows a message. The evaluation is the run's own: token references, token samples and
// the block evaluator, with a calibration curve whose functions add their uncertainty, so that
// every evaluation is repeatable.

#include "engine/ecuaciones.h"
#include "engine/evaluate.h"
#include "engine/modelfunctions.h"
#include "engine/tokens.h"
#include "fuzzcheck.h"
#include "platform/errors.h"
#include "platform/prompts.h"
#include "platform/textfile.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

// ASan stores the stack of every allocation for its reports. With more than two frames a stack
// the store grew by one or two kilobytes an input here, and a long run reached the memory
// limit; with two it stays flat. Replay a finding with ASAN_OPTIONS=malloc_context_size=30 for
// full allocation stacks.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }

namespace modelcheck {

inline bool IsOperatorText(const QString& t) {
    return t.size() == 1 && QStringLiteral("+-*/^").contains(t[0]);
}
inline bool IsPiText(const QString& t) {
    return t.compare(QStringLiteral("pi"), Qt::CaseInsensitive) == 0;
}
inline bool IsNameToken(const QString& t) {
    return !IsOperatorText(t) && !IsFunction(t) && !(t[0].isDigit() || t[0] == u'.');
}

// The lines of a text that ends every line with CR LF.
inline QStringList CrLfLines(const QString& text, const char* what) {
    FUZZ_CHECK(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")), what);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The postfix of an accepted parse: counted by token kinds, a function taking one value and
// giving one, so an operator must find two values and one value must be left.
inline QStringList CheckPostfix(const TEqResult& r) {
    const QStringList tokens = CrLfLines(r.SimulEq, "the postfix ends every token with CR LF");
    long depth = 0;
    for (const QString& t : tokens) {
        FUZZ_CHECK(!t.isEmpty(), "no postfix token is empty");
        for (QChar c : t)
            FUZZ_CHECK(!QStringLiteral("()[]{}= ,\r\n").contains(c),
                       "a postfix token holds no parenthesis, blank, comma or '='");
        if (IsOperatorText(t)) {
            FUZZ_CHECK(depth >= 2, "an operator finds two values");
            --depth;
        } else if (IsFunction(t) && !IsPiText(t)) {
            FUZZ_CHECK(depth >= 1, "a function finds one value");
            FUZZ_CHECK(!IsUnevaluatedFunction(t), "no function without an evaluation passes");
        } else {
            if (t[0].isDigit() || t[0] == u'.') FUZZ_CHECK(IsNumber(t), "a number token is a number");
            ++depth;
        }
    }
    FUZZ_CHECK(depth == 1, "a postfix leaves one value: one operand more than operators");
    return tokens;
}

inline QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

// Tokens equal but for the letter case of "pi", which the annotated text writes in lower case.
inline bool SamePostfix(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(IsPiText(a[i]) && IsPiText(b[i]))) return false;
    return true;
}

// Parses one line and checks what an accepted line gives; the result and the postfix tokens.
inline TEqResult CheckLine(const QString& line, QStringList* postfix = nullptr) {
    TSilentPrompts prompts;
    TEqResult r;
    ParseEquation(line, r, prompts);
    if (r.Error) {
        FUZZ_CHECK(!prompts.log.isEmpty(), "a refused line shows why");
        return r;
    }
    FUZZ_CHECK(prompts.log.isEmpty(), "an accepted line shows nothing");
    const QStringList tokens = CheckPostfix(r);
    const QStringList params = CrLfLines(r.ParamList, "ParamList ends every line with CR LF");
    FUZZ_CHECK(!params.isEmpty() && !params[0].isEmpty(), "the left side heads ParamList");
    QStringList names;
    for (const QString& t : tokens)
        if (IsNameToken(t)) names.append(t);
    FUZZ_CHECK(Sorted(names) == Sorted(params.mid(1)),
               "the quantities of the postfix are the names of ParamList after the left side");

    // The annotated text parses again to itself and to the same postfix: combining relies on it.
    TSilentPrompts again;
    TEqResult r2;
    ParseEquation(RemoveBrackets(r.KeyEq), r2, again);
    FUZZ_CHECK(!r2.Error && again.log.isEmpty(), "the annotated line parses again");
    FUZZ_CHECK(r2.KeyEq == r.KeyEq, "the annotated line annotates to itself");
    FUZZ_CHECK(SamePostfix(CrLfLines(r2.SimulEq, "postfix lines"), tokens),
               "the annotated line gives the same postfix");
    if (postfix) *postfix = tokens;
    return r;
}

// ---- evaluation ---------------------------------------------------------------------------

inline constexpr int kTrials = 4;

// A calibration curve for every trial, fitted well enough for its functions to have values
// over a useful range.
inline const TCurveData& Curve() {
    static const std::vector<TRegResultados> fits = [] {
        std::vector<TRegResultados> f(kTrials);
        for (int s = 0; s < kTrials; ++s) {
            f[size_t(s)].Term_0 = 0.1 + 0.01 * s;
            f[size_t(s)].Term_1 = 2.0 - 0.02 * s;
            f[size_t(s)].Ord2Term_0 = 0.1;
            f[size_t(s)].Ord2Term_1 = 1.0 + 0.01 * s;
            f[size_t(s)].Ord2Term_2 = 0.05;
        }
        return f;
    }();
    static const TCurveData curve = [] {
        TCurveData c;
        c.RegressionTrials = fits;
        c.CurvePointCount = 6;
        c.CurveMeanX = 5;
        c.CurveMeanY = 10;
        c.CurveSxx = 50;
        c.CurveSumX2 = 200;
        // No residual spread: a calibration function adds a deviate scaled by it, and the
        // combined model draws them in another order than its lines one by one.
        c.CurveResidualSd = 0;
        c.CurveOrd2ResidualSd = 0;
        c.CurveOrd2Sxx = 50;
        c.CurveOrd2Sxx2 = 500;
        c.CurveOrd2Sx2x2 = 6000;
        return c;
    }();
    return curve;
}

struct TOutcome {
    bool failed = false;
    QString error; // the MathError's text
    std::vector<double> values;
};

inline bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The values of the quantities the postfix names, kTrials each.
using TValues = QHash<QString, std::vector<double>>;

// Evaluates postfix tokens the way a run does, over kTrials trials.
inline TOutcome Evaluate(const QStringList& tokens, const TValues& values) {
    Project project;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        TParameter p;
        p.Nombre = it.key();
        p.Distribucion = DistCode::Normal;
        p.Valor = QStringLiteral("1");
        project.ParameterList.push_back(p);
        project.ParameterSamples.emplace_back(it.value().begin(), it.value().end());
    }
    project.PostfixModel = tokens;
    TRunSnapshot snapshot;
    snapshot.M = kTrials;
    TRunTokens run;
    TSilentPrompts prompts;
    FUZZ_CHECK(PrepareTokens(project, snapshot, run, prompts), "every postfix name is a quantity");
    FUZZ_CHECK(FillTokenSamples(project, run, prompts), "every quantity holds its samples");
    FUZZ_CHECK(PostfixIsWellFormed(run.Program), "the run finds the postfix well formed");

    std::vector<TOperandView> operands(run.Program.size());
    for (size_t i = 0; i < operands.size(); ++i)
        operands[i] = {run.TokenSamples[i].Values, run.TokenSamples[i].Scalar};
    std::vector<double> uncertainties(kTrials);
    TOutcome out;
    out.values.assign(kTrials, 0.0);
    TEvaluation e;
    e.Program = run.Program;
    e.Operands = operands;
    e.Trials = kTrials;
    e.Curve = &Curve();
    e.CalibrationUncertainties = uncertainties;
    try {
        EvaluatePostfix(e, out.values);
    } catch (const MathError& error) {
        out.failed = true;
        out.error = error.Text();
        out.values.clear();
    }
    return out;
}

inline void CheckSameOutcome(const TOutcome& a, const TOutcome& b, const char* what) {
    FUZZ_CHECK(a.failed == b.failed, what);
    if (a.failed) return;
    for (int s = 0; s < kTrials; ++s)
        FUZZ_CHECK(SameBits(a.values[size_t(s)], b.values[size_t(s)]), what);
}

// ---- a whole model ------------------------------------------------------------------------

struct TModelCheck {
    bool combined = false;      // CombineEquations accepted the model
    TEqResult result;           // what it gave
    bool skipped = false;       // too large to combine within the time an input has
    QStringList postfix;        // of the combined model
    QStringList inputs;         // the quantities of the combined postfix, each once
    std::optional<TOutcome> outcome; // the combined model evaluated, when values were given
};

// The combination accepts up to 2^20 characters after substitution and takes time in
// proportion; under the fuzzing instrumentation that is seconds, which a 1 s limit an input
// would report as a hang. The targets leave models that grow beyond this to the unit tests of
// the limit and fuzz everything smaller.
inline constexpr qint64 kSubstitutedBudget = 8192;

struct TParsedLine {
    QString left;
    QStringList postfix;
    QStringList names;  // the right side's quantities, repeats kept
    qint64 rhsLength = 0; // of the annotated right side
};

// The length of the substituted right side of the result, as the lines tell it: each use of a
// defined quantity replaced by its definition in parentheses. Lines on a cycle count nothing
// (the combination refuses them before it substitutes).
inline qint64 SubstitutedLength(const std::vector<TParsedLine>& lines) {
    constexpr qint64 kCap = qint64(1) << 40;
    QHash<QString, size_t> defining;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!defining.contains(lines[i].left)) defining.insert(lines[i].left, i);
    std::vector<qint64> length(lines.size(), -1);
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (length[i] >= 0) continue;
            qint64 n = lines[i].rhsLength;
            bool ready = true;
            for (const QString& name : lines[i].names) {
                const auto it = defining.constFind(name);
                if (it == defining.constEnd()) continue;
                if (length[it.value()] < 0) {
                    ready = false;
                    break;
                }
                n = std::min(kCap, n + length[it.value()] - name.size());
            }
            if (ready) {
                length[i] = n;
                progress = true;
            }
        }
    }
    qint64 longest = 0;
    for (qint64 n : length)
        longest = std::max(longest, n);
    return longest;
}

// Combines a model and checks it against its lines. `valuesOf` gives the kTrials values of an
// input; without it nothing is evaluated.
inline TModelCheck CheckModel(const QString& model,
                              const std::function<std::vector<double>(const QString&)>& valuesOf) {
    TModelCheck check;
    using TLine = TParsedLine;
    std::vector<TLine> lines;
    bool everyLineParses = true;
    for (const QString& text : SplitLines(model)) {
        // Lines of blanks and control characters only are skipped, as the combination does.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= u' '; }))
            continue;
        TLine l;
        const TEqResult r = CheckLine(text, &l.postfix);
        if (r.Error) {
            everyLineParses = false;
            continue;
        }
        const QStringList params = SplitLines(r.ParamList);
        l.left = params[0];
        l.names = params.mid(1);
        l.rhsLength = r.KeyEq.size() - r.KeyEq.indexOf(u'=') - 1;
        lines.push_back(l);
    }
    if (everyLineParses && SubstitutedLength(lines) > kSubstitutedBudget) {
        check.skipped = true;
        return check;
    }

    TSilentPrompts prompts;
    TEqResult& combined = check.result;
    CombineEquations(model, combined, prompts);
    if (combined.Error) {
        FUZZ_CHECK(!prompts.log.isEmpty(), "a refused model shows why");
        return check;
    }
    FUZZ_CHECK(prompts.log.isEmpty(), "an accepted model shows nothing");
    FUZZ_CHECK(everyLineParses, "a model is accepted only when each of its lines is");
    check.combined = true;
    check.postfix = CheckPostfix(combined);

    QHash<QString, int> defining;
    for (int i = 0; i < int(lines.size()); ++i) {
        FUZZ_CHECK(!defining.contains(lines[size_t(i)].left), "each quantity is defined once");
        defining.insert(lines[size_t(i)].left, i);
    }
    QSet<QString> seen;
    for (const QString& t : check.postfix)
        if (IsNameToken(t)) {
            FUZZ_CHECK(!defining.contains(t), "no defined quantity is left in the combined model");
            if (!seen.contains(t)) {
                seen.insert(t);
                check.inputs.append(t);
            }
        }
    // "Update parameters" parses the combined equation once more for its inputs.
    TSilentPrompts again;
    TEqResult reparsed;
    ParseEquation(combined.PureEq, reparsed, again);
    FUZZ_CHECK(!reparsed.Error && again.log.isEmpty(), "the combined equation parses again");
    FUZZ_CHECK(SamePostfix(SplitLines(reparsed.SimulEq), check.postfix),
               "the combined equation parses again to the same postfix");
    if (!valuesOf) return check;

    // The lines one by one, each once its quantities have values; then the combined model.
    TValues values;
    for (const TLine& l : lines)
        for (const QString& name : l.names)
            if (!defining.contains(name) && !values.contains(name)) values.insert(name, valuesOf(name));
    std::vector<bool> done(lines.size(), false);
    std::optional<TOutcome> byLines;
    for (size_t left = lines.size(); left > 0 && !byLines;) {
        size_t progress = 0;
        for (size_t i = 0; i < lines.size() && !byLines; ++i) {
            if (done[i]) continue;
            const bool ready = std::all_of(lines[i].names.begin(), lines[i].names.end(),
                                           [&](const QString& n) { return values.contains(n); });
            if (!ready) continue;
            TValues own;
            for (const QString& n : lines[i].names)
                own.insert(n, values.value(n));
            TOutcome o = Evaluate(lines[i].postfix, own);
            done[i] = true;
            ++progress;
            --left;
            if (o.failed)
                byLines = o;
            else if (left == 0)
                byLines = o; // the result line comes last: no other line waits for it
            else
                values.insert(lines[i].left, o.values);
        }
        FUZZ_CHECK(progress > 0, "an accepted model's lines can be evaluated in some order");
    }
    TValues inputValues;
    for (const QString& name : check.inputs)
        inputValues.insert(name, values.value(name));
    check.outcome = Evaluate(check.postfix, inputValues);
    CheckSameOutcome(*check.outcome, *byLines,
                     "the combined model evaluates as its lines evaluated one by one");
    return check;
}

} // namespace modelcheck
