// Well-formed models made by a small generator that the bytes steer: a result and up to five
// intermediate quantities, each used by an earlier line, over inputs, numbers (extremes
// included), pi, every operator, every evaluable model function, unary signs, parentheses of
// the three kinds and optional blanks. Besides the properties of modelcheck.h: such a model is
// accepted without a message, lists its quantities as written, and evaluates to the value of
// the tree it was printed from, operation by operation, or fails with the floating-point error
// of the first operation that fails. A call of a listed function without an evaluation is
// refused with its own message.

#include "modelcheck.h"

#include "platform/errors.h"
#include "platform/numconv.h"

#include <cfenv>
#include <cfloat>
#include <memory>

namespace {

// Hands out the fuzzer's bytes in order as bounded choices; the generator, the printer and the
// input values all draw from one instance, so a byte's meaning depends on every choice made before
// it.
class TChoices {
public:
    TChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // 0 .. bound - 1; 0 once the bytes are used up, so every input ends in a small model.
    uint32_t Take(uint32_t bound) {
        // A bound of 0 or 1 leaves nothing to choose and consumes no byte.
        if (bound <= 1 || pos_ >= size_) return 0;
        uint32_t v = data_[pos_++];
        // Bounds above 256 take a second byte when one is left, so Take(1000) on bytes 3 and 233
        // gives (3 << 8 | 233) % 1000 = 1001 % 1000 = 1.
        if (bound > 256 && pos_ < size_) v = v << 8 | data_[pos_++];
        return v % bound;
    }
    // True only when the drawn value is 1, so Flag(2) holds for an odd byte, Flag(40) for bytes 1,
    // 41, 81 and so on up to 241, and never once the bytes are used up.
    bool Flag(uint32_t oneIn) { return Take(oneIn) == 1; }

private:
    const uint8_t* data_;
    size_t size_, pos_ = 0;
};

const char* const kInputs[] = {"a",  "b",   "x",    "x1",   "α",    "β2",    "ñu",
                               "_v", "temp", "sine", "pi2", "e",    "Eb",    "expo"};
const char* const kDefined[] = {"y", "k", "Δm", "m_ref", "Ω2", "año", "Q1", "t_0"};
// Spellings the model reader is expected to accept, a decimal comma and extremes of double
// included; each value is read with the comma turned into a point, so the reference holds what the
// text means.
const char* const kNumbers[] = {"0",      "1",       "2",       "3",      "0.5",     ".5",
                                "5.",     "2,5",     "1e3",     "1E-3",   "2.5e+2",  "1e308",
                                "1.7976931348623157e308",       "4.9e-324", "1e-320",
                                "2.2250738585072014e-308",      "123456789012345678901234567890",
                                "0.1",    "10",      "1e-12",   "7"};
const char* const kUnevaluated[] = {"mean", "poly", "power", "stddev", "totalvariance", "variance"};
// Per-trial input samples, with zeros of both signs, the largest double and the smallest
// subnormal, so operations can raise the floating-point flags the reference tracks.
const double kValues[] = {1.25, 0.75, 2.0,   0.5,     3.0,     -1.5,  0.0,    -0.0,
                          1.0,  -1.0, 1e300, -1e300, 1e-300, 4.9e-324, DBL_MAX, 1e-12};
constexpr char kOperators[] = {'+', '-', '*', '/', '^'};
// Only these flags count as a failing operation; underflow or inexact results raised by an
// operation are ignored.
constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

struct TNode {
    // One node of the generated tree; which fields matter depends on kind, and both the printer
    // and the reference walk the same tree.
    enum TKind { Number, Input, Defined, Pi, Function, Binary, Group } kind;
    QString text;                 // number, input, pi or function name as printed
    double number = 0;            // a number's value
    int line = -1;                // Defined: the line of the quantity
    TModelFunction function = TModelFunction::NoEval;
    char op = 0;                  // Binary
    bool unary = false;           // Binary '+'/'-' printed as a sign: its left is the 0
    QChar open, close;            // Group
    std::unique_ptr<TNode> left, right; // Function and Group use left
};
using TTree = std::unique_ptr<TNode>;

// Binding strength for the printer: leaves, groups, calls and signed operands 4, '^' 3, '*' and
// '/' 2, '+' and '-' 1.
int Precedence(const TNode& n) {
    if (n.kind != TNode::Binary || n.unary) return 4;
    return n.op == '^' ? 3 : (n.op == '*' || n.op == '/') ? 2 : 1;
}

struct TModel {
    std::vector<QString> names;   // of the lines; line 0 is the result
    std::vector<TTree> trees;
    QSet<QString> inputs;
    bool calibration = false;     // a calibration function is used
    QString unevaluated;          // a function without an evaluation that was written
};

// Builds a TModel from the choices; m_ points at the model under construction only while Make
// runs.
class TGenerator {
public:
    explicit TGenerator(TChoices& c) : c_(c) {}

    TModel Make() {
        TModel m;
        m_ = &m;
        const int lines = 1 + int(c_.Take(6));
        // Names are taken consecutively from a random start, wrapping round the eight-name table,
        // so with at most six lines they are distinct.
        const int first = int(c_.Take(std::size(kDefined)));
        for (int i = 0; i < lines; ++i)
            m.names.push_back(QString::fromUtf8(kDefined[(first + i) % std::size(kDefined)]));
        std::vector<std::vector<int>> required(static_cast<size_t>(lines));
        for (int j = 1; j < lines; ++j)
            required[size_t(c_.Take(uint32_t(j)))].push_back(j);
        for (int i = 0; i < lines; ++i) {
            line_ = i;
            // Each line gets its own node budget and at most two extra references to later
            // quantities, which bounds the model's size.
            budget_ = 20;
            freeUses_ = 2;
            TTree t = Expression(5);
            // Required uses are joined on with a random operator, the reference on the left or the
            // right by a coin.
            for (int j : required[size_t(i)]) {
                TTree d = Leaf(TNode::Defined);
                d->line = j;
                t = c_.Flag(2) ? Binary(Operator(), std::move(d), std::move(t))
                               : Binary(Operator(), std::move(t), std::move(d));
            }
            m.trees.push_back(std::move(t));
        }
        return m;
    }

private:
    static TTree Leaf(TNode::TKind kind) {
        auto n = std::make_unique<TNode>();
        n->kind = kind;
        return n;
    }
    char Operator() { return kOperators[c_.Take(5)]; }
    static TTree Binary(char op, TTree l, TTree r) {
        TTree n = Leaf(TNode::Binary);
        n->op = op;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    TTree Expression(int depth) {
        --budget_;
        // Once depth or budget runs out only picks 0 to 3, all leaves, remain, so the recursion
        // ends.
        const uint32_t pick = depth <= 0 || budget_ <= 0 ? c_.Take(4) : c_.Take(10);
        switch (pick) {
        case 0:
        case 1: {
            TTree n = Leaf(TNode::Input);
            n->text = QString::fromUtf8(kInputs[c_.Take(std::size(kInputs))]);
            m_->inputs.insert(n->text);
            return n;
        }
        case 2: {
            TTree n = Leaf(TNode::Number);
            n->text = QString::fromUtf8(kNumbers[c_.Take(std::size(kNumbers))]);
            n->number = StrToFloat(QString(n->text).replace(u',', u'.'));
            return n;
        }
        case 3: {
            // A later quantity may be referenced freely while uses remain; otherwise this pick
            // becomes pi in either spelling.
            if (line_ + 1 < int(m_->names.size()) && freeUses_ > 0 && c_.Flag(2)) {
                --freeUses_;
                TTree n = Leaf(TNode::Defined);
                n->line = line_ + 1 + int(c_.Take(uint32_t(int(m_->names.size()) - line_ - 1)));
                return n;
            }
            TTree n = Leaf(TNode::Pi);
            n->text = c_.Flag(2) ? QStringLiteral("PI") : QStringLiteral("pi");
            return n;
        }
        case 4:
        case 5:
        case 6:
            return Binary(Operator(), Expression(depth - 1), Expression(depth - 1));
        case 7: {
            // A sign is stored as 0 op operand, so the reference evaluates -x as 0 - x; the zero
            // leaf keeps its default value 0 and only its printed text is set.
            TTree n = Binary(c_.Flag(2) ? '+' : '-', Leaf(TNode::Number), Expression(depth - 1));
            n->unary = true;
            n->left->text = QStringLiteral("0");
            return n;
        }
        case 8: {
            TTree n = Leaf(TNode::Group);
            const uint32_t style = c_.Take(5);
            // Styles 0 to 2 all give round brackets, so these come up three times as often as
            // square or curly ones.
            n->open = style == 3 ? u'[' : style == 4 ? u'{' : u'(';
            n->close = style == 3 ? u']' : style == 4 ? u'}' : u')';
            n->left = Expression(depth - 1);
            return n;
        }
        default:
            return Call(depth);
        }
    }

    TTree Call(int depth) {
        TTree n = Leaf(TNode::Function);
        QString name;
        // Taken when the byte is 1 mod 40; only the first such name is kept, since a model holding
        // one is only checked for its refusal.
        if (c_.Flag(40)) {
            name = QString::fromUtf8(kUnevaluated[c_.Take(std::size(kUnevaluated))]);
            if (m_->unevaluated.isEmpty()) m_->unevaluated = name;
        } else {
            // Every evaluable name of the list, calibration functions and "cosecant" included.
            QStringList names = kFunctionList.split(u' ', Qt::SkipEmptyParts);
            names.removeIf([](const QString& s) {
                return s == QStringLiteral("pi") || IsUnevaluatedFunction(s);
            });
            // The list is rebuilt on each call with pi and the unevaluated names removed, so the
            // pick ranges over every remaining name.
            name = names[qsizetype(c_.Take(uint32_t(names.size())))];
        }
        // Any letter case.
        const uint32_t caseMask = c_.Take(256);
        // Bit i mod 8 of the mask raises character i: mask 5 turns "sin" into "SiN", and longer
        // names repeat the pattern every eight characters.
        for (qsizetype i = 0; i < name.size(); ++i)
            if (caseMask >> (i % 8) & 1u) name[i] = name[i].toUpper();
        n->text = name;
        n->function = FunctionCode(name);
        // Using a calibration function marks the model, so its values are not compared with the
        // reference.
        if (n->function == TModelFunction::RegX || n->function == TModelFunction::RegY ||
            n->function == TModelFunction::Ord2X || n->function == TModelFunction::Ord2Y)
            m_->calibration = true;
        n->left = Expression(depth - 1);
        return n;
    }

    TChoices& c_;
    TModel* m_ = nullptr;
    int line_ = 0, budget_ = 0, freeUses_ = 0;
};

class TPrinter {
public:
    explicit TPrinter(TChoices& c) : c_(c) {}

    // Prints line i with optional blanks around the name and the equals sign; names_ must already
    // be set.
    QString Line(const TModel& m, int i) {
        QString text = Blank() + m.names[size_t(i)] + Blank() + u'=' + Blank();
        const TNode& root = *m.trees[size_t(i)];
        // A sign may open the right side; what follows it binds tighter than the sign.
        if (root.kind == TNode::Binary && root.unary && c_.Flag(2))
            return text + QChar(root.op) + Wrapped(*root.right, Precedence(*root.right) <= 1);
        return text + Print(root);
    }

private:
    // A blank appears only when the byte is 1 mod 4, so most tokens are printed tight.
    QString Blank() { return c_.Flag(4) ? QStringLiteral(" ") : QString(); }
    QString Wrapped(const TNode& n, bool parens) {
        return parens ? u'(' + Print(n) + u')' : Print(n);
    }
    QString Print(const TNode& n) {
        switch (n.kind) {
        case TNode::Number:
        case TNode::Input:
        case TNode::Pi:
            return Blank() + n.text + Blank();
        case TNode::Defined:
            return Blank() + names_->at(size_t(n.line)) + Blank();
        case TNode::Function:
            return n.text + Blank() + u'(' + Print(*n.left) + u')';
        case TNode::Group:
            return n.open + Print(*n.left) + n.close;
        case TNode::Binary:
            // A sign inside an expression is always parenthesised, as in a*(-b); its operand is
            // wrapped again only when it is an unsigned '+' or '-', as in (-(a+b)).
            if (n.unary)
                return u'(' + Blank() + QChar(n.op) +
                       Wrapped(*n.right, Precedence(*n.right) <= 1) + u')';
            // Every operator is left-associative: a right operand of the same precedence
            // needs parentheses.
            return Wrapped(*n.left, Precedence(*n.left) < Precedence(n)) + QChar(n.op) +
                   Wrapped(*n.right, Precedence(*n.right) <= Precedence(n));
        }
        return QString();
    }

public:
    // Printing a reference to a quantity reads its name from here, so it must point at the model's
    // names before Line is called.
    const std::vector<QString>* names_ = nullptr;

private:
    TChoices& c_;
};

// The tree evaluated in the order of its postfix, trial by trial: the value, and the
// floating-point flags each operation raised in any trial, by its place in the postfix.
class TReference {
public:
    TReference(const TModel& m, const modelcheck::TValues& values) : m_(m), values_(values) {}

    // Operands are evaluated before their operation and each leaf counts as one token, so every
    // operation keeps the same place in every trial.
    double Value(const TNode& n, int trial) {
        switch (n.kind) {
        case TNode::Number:
            return Token(n.number);
        case TNode::Input:
            return Token(values_.value(n.text)[size_t(trial)]);
        case TNode::Pi:
            return Token(3.141592653589793);
        case TNode::Defined:
            // A quantity is evaluated where its name stands, its tokens numbered in sequence with
            // the surrounding ones; a quantity used twice is computed twice and takes two places.
            return Value(*m_.trees[size_t(n.line)], trial);
        case TNode::Group:
            return Value(*n.left, trial);
        case TNode::Function: {
            const double x = Value(*n.left, trial);
            // Flags are cleared after the operand is evaluated, so the flags tested belong to this
            // operation alone; the binary case does the same after both operands.
            std::feclearexcept(FE_ALL_EXCEPT);
            return Operation(ApplyFunction(n.function, x));
        }
        case TNode::Binary: {
            const double l = Value(*n.left, trial);
            const double r = Value(*n.right, trial);
            std::feclearexcept(FE_ALL_EXCEPT);
            return Operation(ApplyOperator(QChar(n.op), l, r));
        }
        }
        return 0;
    }
    // Must be called before each trial so the count restarts and places line up across trials.
    void StartTrial() { token_ = 0; }
    // The error of the first operation that raised a flag in any trial, or nothing.
    QString Error() const {
        // Places are scanned in postfix order, leaf places holding 0; within one operation invalid
        // wins over division by zero, which wins over overflow.
        for (int f : flags_) {
            if (f & FE_INVALID) return kInvalidFloatingPointOperation;
            if (f & FE_DIVBYZERO) return kFloatingPointDivisionByZero;
            if (f & FE_OVERFLOW) return kFloatingPointOverflow;
        }
        return QString();
    }

private:
    double Token(double v) {
        ++token_;
        return v;
    }
    double Operation(double v) {
        const int raised = std::fetestexcept(kErrorFlags);
        // The vector grows to the highest place reached, new places starting at 0, and flags from
        // every trial are OR-ed into the same place.
        if (flags_.size() <= token_) flags_.resize(token_ + 1, 0);
        flags_[token_++] |= raised;
        return v;
    }

    const TModel& m_;
    const modelcheck::TValues& values_;
    std::vector<int> flags_;
    size_t token_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TChoices choices(data, size);
    const TModel model = TGenerator(choices).Make();
    TPrinter printer(choices);
    printer.names_ = &model.names;
    const int lines = int(model.names.size());
    // Lines are written from a random one, wrapping round, so the result need not come first and
    // leftSides records the written order.
    const int start = int(choices.Take(uint32_t(lines)));
    const QString ends[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    const QString& end = ends[choices.Take(3)];
    QString text;
    QStringList leftSides;
    for (int k = 0; k < lines; ++k) {
        const int i = (start + k) % lines;
        text += printer.Line(model, i) + end;
        // An extra line end, when the byte is 1 mod 8, leaves a blank line between equations.
        if (choices.Flag(8)) text += end;
        leftSides.append(model.names[size_t(i)]);
    }

    modelcheck::TValues values;
    // Samples are drawn from the bytes left after the text is printed, one value per trial for
    // each input the generator used.
    for (const QString& name : model.inputs) {
        std::vector<double> v(modelcheck::kTrials);
        for (double& x : v)
            x = kValues[choices.Take(std::size(kValues))];
        values.insert(name, v);
    }
    // Hands CheckModel the samples by name and stops the run if it asks for a name the generator
    // did not produce.
    auto valuesOf = [&](const QString& name) {
        FUZZ_CHECK(values.contains(name), "every quantity left in the model was generated");
        return values.value(name);
    };

    // A model with an unevaluated call is only combined: it must be refused with exactly one
    // message of that form, and nothing is evaluated.
    if (!model.unevaluated.isEmpty()) {
        TSilentPrompts prompts;
        TEqResult r;
        CombineEquations(text, r, prompts);
        FUZZ_CHECK(r.Error && prompts.log.size() == 1 &&
                       prompts.log[0].startsWith(QStringLiteral("ERROR: function ")) &&
                       prompts.log[0].endsWith(QStringLiteral(" cannot be evaluated")),
                   "a function without an evaluation is refused with its message");
        return 0;
    }

    const modelcheck::TModelCheck check = modelcheck::CheckModel(text, valuesOf);
    if (check.skipped) return 0;
    FUZZ_CHECK(check.combined, "a generated well-formed model parses with no error");
    FUZZ_CHECK(QSet<QString>(check.inputs.begin(), check.inputs.end()) == model.inputs,
               "the combined model names exactly the generated inputs");
    FUZZ_CHECK(SplitLines(check.result.ShortParamList) == leftSides,
               "ShortParamList lists the left sides in the order of the lines");
    // Models with a calibration function stop after the parse checks.
    if (model.calibration) return 0;

    TReference reference(model, values);
    std::vector<double> expected(modelcheck::kTrials);
    // All trials run before the error is read, since a flag raised in any trial counts.
    for (int s = 0; s < modelcheck::kTrials; ++s) {
        reference.StartTrial();
        expected[size_t(s)] = reference.Value(*model.trees[0], s);
    }
    const QString error = reference.Error();
    const modelcheck::TOutcome& got = *check.outcome;
    // Failure must match both ways: a failed run without a flagged operation, or a flagged
    // operation without a failure, both stop the fuzzer.
    FUZZ_CHECK(got.failed == !error.isEmpty(), "the model fails exactly when an operation does");
    if (got.failed) {
        FUZZ_CHECK(got.error == error, "the error is that of the first operation that fails");
        return 0;
    }
    for (int s = 0; s < modelcheck::kTrials; ++s)
        FUZZ_CHECK(modelcheck::SameBits(got.values[size_t(s)], expected[size_t(s)]),
                   "the model evaluates to the value of the tree it was printed from");
    return 0;
}
