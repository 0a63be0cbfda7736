/*
 * Checks model equations of the form name = expression and turns them into the forms the engine
 * runs. These are an annotated text where names read [name] and functions {name}, lists of names,
 * and postfix tokens with one token per CR LF line. ParseEquation handles one line: it checks
 * every character and the left side, puts a 0 before leading signs, runs the right-side state
 * scan, and then runs the tokenizer and the postfix conversion. CombineEquations checks the
 * model's size and parses each line. It then finds the single result line, refuses duplicate and
 * circular definitions, substitutes every intermediate definition into the result line and parses
 * the combined text once more.
 */
#include "engine/ecuaciones.h"

#include "engine/modelfunctions.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// ---- Character classes -------------------------------------------------------------------

const QString kGreekLetters = QStringLiteral("ΓΔΘΛΠΣΦΨΩαβγδεηθλμξπρστφχψω");
// Every character of a line must be a Greek letter or in this set. The blank, brackets, braces and
// "=" pass this check and are dealt with later.
const QString kOtherAllowed = QStringLiteral(
    "1234567890abcdefghijklmnñopqrstuvwxyzABCDEFGHIJKLMNÑOPQRSTUVWXYZ.,_()*/+-^ {}[]=");
// Checked on the trimmed left side, so a name cannot hold an operator, a parenthesis or a point.
// Brackets, already turned into parentheses, fail here too.
const QString kForbiddenInLeftSide = QStringLiteral("+-*/^().");
const QString kOperators = QStringLiteral("+-*/^");

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Letters of names: the Greek letters, a-z, A-Z, ñ, Ñ and "_". The first character of a left
// side is drawn from the same class.
bool IsLetter(QChar c) {
    return IsAsciiLetter(c) || c == u'_' || c == u'ñ' || c == u'Ñ' || kGreekLetters.contains(c);
}
bool IsAllowed(QChar c) {
    return kGreekLetters.contains(c) || kOtherAllowed.contains(c);
}
// The point counts as a digit.
bool IsDigit(QChar c) {
    // Hence a digit or point after a letter continues a name, as in x1 or a.b, both in the scan
    // and in the tokenizer.
    return (c >= u'0' && c <= u'9') || c == u'.';
}
bool IsOperator(QChar c) {
    return kOperators.contains(c);
}
bool IsExponentLetter(QChar c) {
    return c == u'e' || c == u'E';
}
// "pi" in any letter case.
bool IsPi(const QString& t) {
    return t.size() == 2 && (t[0] == u'p' || t[0] == u'P') && (t[1] == u'i' || t[1] == u'I');
}
bool IsOperatorToken(const QString& t) {
    return t.size() == 1 && IsOperator(t[0]);
}

// Texts made of lines end every line, the last included, with CR LF.
QString JoinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Keeps the first occurrence of each name in its place and drops later repeats.
QStringList UniqueInOrder(const QStringList& names) {
    QStringList unique;
    QSet<QString> seen;
    for (const QString& n : names)
        if (!seen.contains(n)) {
            seen.insert(n);
            unique.append(n);
        }
    return unique;
}

// ---- Messages ----------------------------------------------------------------------------

// A character that would not show in a message is named: "tab", "NUL" or its code point.
QString CharacterName(QStringView c) {
    // A surrogate pair is decoded to its code point; a lone surrogate keeps its own code and is
    // shown in U+ form.
    const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
    if (code == U'\t') return QStringLiteral("tab");
    if (code == 0) return QStringLiteral("NUL");
    // The blank is shown as itself, while other spaces and unprintable characters appear as U+ and
    // at least four upper-case hex digits, such as U+00A0 for a no-break space.
    if (code != U' ' &&
        (!QChar::isPrint(code) || QChar::isSpace(code) || (c.size() == 1 && c[0].isSurrogate())))
        return QStringLiteral("U+%1").arg(uint(code), 4, 16, QChar(u'0')).toUpper();
    return c.toString();
}
QString IllegalCharacter(QStringView c) {
    return QStringLiteral("Illegal character ") + CharacterName(c) +
           QStringLiteral(" in expression");
}
QString IllegalCharacter(QChar c) {
    return IllegalCharacter(QStringView(&c, 1));
}
const QString kMustBeEquation =
    QStringLiteral("expression must be type: \" var = ...[expression]\"");
const QString kWrongExpression = QStringLiteral("Wrong expression");
const QString kInvalidExpression = QStringLiteral("Invalid expression");
const QString kPiWithParenthesis =
    QStringLiteral("ERROR: function \"PI\" cannot be followed by a \"(\"");
const QString kNumberAfterClose = QStringLiteral("Cannot be a number after a \")\"");
const QString kLetterAfterClose = QStringLiteral("Cannot be a letter after a \")\"");
const QString kLetterAfterNumber = QStringLiteral("Cannot be a letter after a number");
const QString kDuplicatedOperator = QStringLiteral("ERROR: duplicated operator");
const QString kUnbalanced = QStringLiteral("ERROR: unbalanced parentheses");
const QString kSyntaxError = QStringLiteral("Error de sintaxis en la ecuación");
const QString kResultNotDefined = QStringLiteral("Error. Result parameter not defined");
const QString kTooManyResults = QStringLiteral("Error. Too many result parameter");

QString FunctionNeedsParenthesis(const QString& name) {
    return QStringLiteral("ERROR: function ") + name + QStringLiteral(" must be followed by \"(\"");
}
QString FunctionNotEvaluated(const QString& name) {
    return QStringLiteral("ERROR: function ") + name + QStringLiteral(" cannot be evaluated");
}
QString VariableNeedsOperand(const QString& name) {
    return QStringLiteral("ERROR: variable [") + QuotedValue(name) +
           QStringLiteral("] must be followed by an operand");
}
QString ForbiddenOperand(QChar op) {
    return QStringLiteral("ERROR: Forbidden operand \"") + op + QStringLiteral("\" after a \"(\"");
}
QString InvalidNumber(const QString& token) {
    return QStringLiteral("Invalid number ") + QuotedValue(token) +
           QStringLiteral(" in expression");
}
QString CircularDefinition(const QString& name) {
    return QStringLiteral("Error. Circular definition of parameter ") + QuotedValue(name);
}

// Limits checked before anything is parsed, so that no model text can exhaust the memory:
// the whole text, each of its lines, and the model after substitution, which is refused as
// soon as it grows beyond its limit.
constexpr qsizetype kMaxModelLength = qsizetype(1) << 22;
constexpr qsizetype kMaxLineLength = qsizetype(1) << 20;
constexpr qsizetype kMaxCombinedLength = qsizetype(1) << 20;

QString ModelTooLong(qsizetype length) {
    return QStringLiteral("Error. Model too long: %1 characters (at most %2)")
        .arg(length)
        .arg(kMaxModelLength);
}
QString LineTooLong(qsizetype line, qsizetype length) {
    return QStringLiteral("Error. Line %1 of the model too long: %2 characters (at most %3)")
        .arg(line)
        .arg(length)
        .arg(kMaxLineLength);
}
QString CombinedTooLong() {
    return QStringLiteral("Error. Model too long after substitution: more than %1 characters")
        .arg(kMaxCombinedLength);
}
QString DefinedTwice(const QString& name) {
    return QStringLiteral("Error. Parameter ") + QuotedValue(name) +
           QStringLiteral(" defined more than once");
}

// ---- Right side: sign fix and state scan --------------------------------------------------

// A sign that opens the right side or follows "(" (blanks between allowed) gets a 0 in front,
// so every operator has two operands.
QString FixSigns(const QString& rhs) {
    QString fixed;
    fixed.reserve(rhs.size() + 8);
    QChar lastNonBlank;
    bool any = false;
    for (QChar c : rhs) {
        if ((c == u'-' || c == u'+') && (!any || lastNonBlank == u'(')) fixed += u'0';
        fixed += c;
        if (c != u' ') {
            lastNonBlank = c;
            any = true;
        }
    }
    return fixed;
}

// InName lasts while a name gathers, and InNumber lasts after a digit or an exponent letter that
// follows a number. The other states name the last significant character read.
enum class TScanState { Start, InName, InNumber, AfterOperator, AfterOpen, AfterClose };

struct TScanResult {
    QString annotated; // the right side with [name] and {function}
    QStringList names; // quantity names in order, repeats kept
    bool errorFlag = false;
    bool stopped = false;
};

// Walks the right side once, after the 0s have been put before leading signs. It checks the order
// of names, numbers, operators and parentheses, and builds the annotated text and the name list in
// r_. A message shown by Stop ends the scan, while a duplicated operator only marks the result.
// Run does not reset the state, so each object serves one text.
class TRightSideScan {
public:
    explicit TRightSideScan(Prompts& prompts) : prompts_(prompts) {}

    TScanResult Run(const QString& rhs) {
        // Characters of no class here change nothing, not even the state.
        for (QChar c : rhs) {
            if (IsLetter(c))
                Letter(c);
            else if (IsDigit(c))
                Digit(c);
            else if (c == u'(')
                Open();
            else if (c == u')')
                Close();
            else if (IsOperator(c))
                Operator(c);
            // Blanks and commas are skipped: "a b" is the one name ab.
            if (r_.stopped) return r_;
        }
        // At the end a pending name is closed as it would be before an operator. An empty text, a
        // trailing operator or a trailing "(" is invalid, and an unclosed "(" elsewhere is
        // unbalanced.
        if (state_ == TScanState::InName && !EndName()) return r_;
        if (state_ == TScanState::Start || state_ == TScanState::AfterOperator ||
            state_ == TScanState::AfterOpen)
            Stop(kInvalidExpression);
        else if (depth_ != 0)
            Stop(kUnbalanced);
        return r_;
    }

private:
    void Stop(const QString& message) {
        prompts_.ShowMessage(TMessageKind::Plain, message);
        r_.errorFlag = true;
        r_.stopped = true;
    }

    // Handles the pending name before ")", an operator or the end; false when it stopped.
    bool EndName() {
        // A function name other than pi needs "(" right after it. pi is written {pi} and is no
        // quantity, so it stays out of names.
        if (IsFunction(name_) && !IsPi(name_)) {
            Stop(FunctionNeedsParenthesis(name_));
            return false;
        }
        if (IsFunction(name_)) {
            r_.annotated += QStringLiteral("{pi}");
        } else {
            r_.annotated += u'[' + name_ + u']';
            r_.names.append(name_);
        }
        name_.clear();
        return true;
    }

    // A letter right after a number is allowed only as an exponent letter, which stays in the
    // number: 2e5 is kept and 2x stops.
    void Letter(QChar c) {
        switch (state_) {
        case TScanState::Start:
        case TScanState::AfterOperator:
        case TScanState::AfterOpen:
            name_ = c;
            state_ = TScanState::InName;
            break;
        case TScanState::InName:
            name_ += c;
            break;
        case TScanState::InNumber:
            if (IsExponentLetter(c))
                r_.annotated += c;
            else
                Stop(kLetterAfterNumber);
            break;
        case TScanState::AfterClose:
            Stop(kLetterAfterClose);
            break;
        }
    }

    // The default case covers Start, InNumber, AfterOperator and AfterOpen: there the digit joins
    // or starts a number.
    void Digit(QChar c) {
        switch (state_) {
        case TScanState::InName:
            name_ += c;
            break;
        case TScanState::AfterClose:
            Stop(kNumberAfterClose);
            break;
        default:
            r_.annotated += c;
            state_ = TScanState::InNumber;
            break;
        }
    }

    // A name before "(" must be a function that can be evaluated. It is written {name}( and adds
    // one level of depth, which the matching ")" removes.
    void Open() {
        switch (state_) {
        case TScanState::InName:
            if (!IsFunction(name_)) {
                Stop(VariableNeedsOperand(name_));
            } else if (IsPi(name_)) {
                Stop(kPiWithParenthesis);
            } else if (IsUnevaluatedFunction(name_)) {
                Stop(FunctionNotEvaluated(name_));
            } else {
                r_.annotated += u'{' + name_ + QStringLiteral("}(");
                name_.clear();
                ++depth_;
                state_ = TScanState::AfterOpen;
            }
            break;
        case TScanState::InNumber:
        case TScanState::AfterClose:
            // A number or ")" directly before "(" is refused with an empty name.
            Stop(VariableNeedsOperand(QString()));
            break;
        default:
            r_.annotated += u'(';
            ++depth_;
            state_ = TScanState::AfterOpen;
            break;
        }
    }

    // A ")" at the start, after an operator or right after "(" leaves an operand missing.
    void Close() {
        switch (state_) {
        case TScanState::Start:
        case TScanState::AfterOperator:
        case TScanState::AfterOpen:
            Stop(kInvalidExpression);
            return;
        case TScanState::InName:
            if (!EndName()) return;
            break;
        default:
            break;
        }
        // A ")" with no open "(" left is unbalanced.
        if (depth_ == 0) {
            Stop(kUnbalanced);
            return;
        }
        --depth_;
        r_.annotated += u')';
        state_ = TScanState::AfterClose;
    }

    void Operator(QChar c) {
        switch (state_) {
        // Only a sign may stand at the start or right after "(".
        case TScanState::Start:
        case TScanState::AfterOpen:
            if (c != u'+' && c != u'-') {
                Stop(ForbiddenOperand(c));
                return;
            }
            break;
        case TScanState::InName:
            if (!EndName()) return;
            break;
        case TScanState::AfterOperator:
            // Reported, and the scan goes on: 2^-1 must be written 2^(-1). Once a line: a
            // run of operators is one fault, not a box for each of them.
            r_.annotated += c;
            if (!duplicateShown_) prompts_.ShowMessage(TMessageKind::Plain, kDuplicatedOperator);
            duplicateShown_ = true;
            // errorFlag is set but stopped is not, so ParseEquation still fills its outputs while
            // marking Error.
            r_.errorFlag = true;
            return;
        default:
            break;
        }
        r_.annotated += c;
        state_ = TScanState::AfterOperator;
    }

    Prompts& prompts_;
    TScanResult r_;
    TScanState state_ = TScanState::Start;
    QString name_;
    int depth_ = 0;
    bool duplicateShown_ = false;
};

// ---- Tokens ------------------------------------------------------------------------------

enum class TTokenKind { Number, Name, Parenthesis, Operator };

// A token of the right side: its kind and the characters gathered into it.
struct TToken {
    TTokenKind kind;
    QString text;
};

// Groups characters into numbers, names, parentheses and operators. Blanks make no token and split
// nothing, so 1 2 reads 12 and a b reads ab. Each fault sets syntaxError, the message is shown
// once, and the scan goes on.
std::vector<TToken> SplitTokens(const QString& rhs, Prompts& prompts, bool& syntaxError) {
    std::vector<TToken> tokens;
    auto lastIs = [&](TTokenKind kind) { return !tokens.empty() && tokens.back().kind == kind; };
    // Once a line, however many faults it holds.
    auto syntax = [&] {
        if (!syntaxError) prompts.ShowMessage(TMessageKind::Plain, kSyntaxError);
        syntaxError = true;
    };
    for (qsizetype i = 0; i < rhs.size(); ++i) {
        const QChar c = rhs[i];
        if (IsDigit(c)) {
            // A digit or point continues the number or name before it, so x2 is one name.
            if (lastIs(TTokenKind::Number) || lastIs(TTokenKind::Name))
                tokens.back().text += c;
            else
                tokens.push_back({TTokenKind::Number, c});
        } else if (IsExponentLetter(c)) {
            // An exponent letter continues a name. In a number it is taken once, and a second one
            // is a fault. Anywhere else it starts a name, so e or E alone is a quantity.
            if (lastIs(TTokenKind::Name)) {
                tokens.back().text += c;
            } else if (lastIs(TTokenKind::Number)) {
                QString& number = tokens.back().text;
                if (number.contains(u'e') || number.contains(u'E'))
                    syntax();
                else
                    number += c;
            } else {
                tokens.push_back({TTokenKind::Name, c});
            }
        } else if (c == u',') {
            // A comma in a number becomes its decimal point. Before a digit a comma starts a
            // number that keeps the comma as its text, and anywhere else it is a fault.
            if (lastIs(TTokenKind::Number))
                tokens.back().text += u'.';
            else if (i + 1 < rhs.size() && IsDigit(rhs[i + 1]))
                tokens.push_back({TTokenKind::Number, c});
            else
                syntax();
        } else if (IsLetter(c)) {
            if (lastIs(TTokenKind::Name))
                tokens.back().text += c;
            else
                tokens.push_back({TTokenKind::Name, c});
        } else if (c == u'(' || c == u')') {
            tokens.push_back({TTokenKind::Parenthesis, c});
        } else if (IsOperator(c)) {
            // The sign of an exponent stays in its number: 1.5E-3 is one token.
            if (lastIs(TTokenKind::Number) && i > 0 && IsExponentLetter(rhs[i - 1]))
                tokens.back().text += c;
            else
                tokens.push_back({TTokenKind::Operator, c});
        }
    }
    return tokens;
}

QStringList TokenTexts(const std::vector<TToken>& tokens) {
    QStringList texts;
    texts.reserve(qsizetype(tokens.size()));
    for (const TToken& t : tokens)
        texts.append(t.text);
    return texts;
}

// pi is an operand and goes straight to the output, while other functions wait on the stack for
// their closing parenthesis.
bool IsPushedFunction(const QString& token) {
    return IsFunction(token) && !IsPi(token);
}

// Converts entries of one token each to postfix with a stack. An operator first pops stacked
// operators of equal or higher precedence, so a - b - c gives a b - c -, and a + b * c gives a b c
// * +. "(" and functions rank 0, so no operator pops them.
QStringList ToPostfix(const QStringList& tokens) {
    QStringList output, stack;
    for (const QString& t : tokens) {
        if (IsOperatorToken(t)) {
            while (!stack.isEmpty() && Precedence(stack.last()) >= Precedence(t))
                output.append(stack.takeLast());
            stack.append(t);
        } else if (t == QStringLiteral("(") || IsPushedFunction(t)) {
            stack.append(t);
        } else if (t == QStringLiteral(")")) {
            // At ")" the operators back to "(" are emitted and the "(" is dropped; a function just
            // below it then follows its argument, so f ( a ) gives a f.
            while (!stack.isEmpty() && stack.last() != QStringLiteral("("))
                output.append(stack.takeLast());
            if (!stack.isEmpty()) stack.removeLast();
            if (!stack.isEmpty() && IsPushedFunction(stack.last())) output.append(stack.takeLast());
        } else {
            output.append(t);
        }
    }
    // Parentheses left on the stack are dropped, and operators and functions follow in stack
    // order.
    while (!stack.isEmpty()) {
        const QString t = stack.takeLast();
        if (t != QStringLiteral("(") && t != QStringLiteral(")")) output.append(t);
    }
    return output;
}

// A line that uses itself through the lines it uses (uses[i]: the lines whose left sides line i
// names), or -1. Depth-first without recursion, so a long chain cannot exhaust the stack.
int LineOnCycle(const std::vector<std::vector<int>>& uses) {
    // New means not reached yet, Open means on the current path, and Done means every line
    // reachable from it was checked without meeting a cycle.
    enum class TMark { New, Open, Done };
    std::vector<TMark> mark(uses.size(), TMark::New);
    std::vector<std::pair<int, size_t>> path; // line and its next use to follow
    for (size_t root = 0; root < uses.size(); ++root) {
        if (mark[root] != TMark::New) continue;
        mark[root] = TMark::Open;
        path.emplace_back(int(root), 0);
        while (!path.empty()) {
            const int i = path.back().first;
            // Each path entry remembers which of its uses comes next, so the walk resumes there
            // once a deeper line is done.
            const size_t next = path.back().second++;
            if (next == uses[size_t(i)].size()) {
                mark[size_t(i)] = TMark::Done;
                path.pop_back();
                continue;
            }
            const int j = uses[size_t(i)][next];
            if (mark[size_t(j)] == TMark::Open) return j;
            if (mark[size_t(j)] == TMark::New) {
                mark[size_t(j)] = TMark::Open;
                path.emplace_back(j, 0);
            }
        }
    }
    return -1;
}

} // namespace

// ---- Public routines -----------------------------------------------------------------------

QString RemoveBrackets(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u'[' && c != u']' && c != u'{' && c != u'}') out += c;
    return out;
}

// Tokens that are not operators, "(" and function names included, rank 0.
int Precedence(const QString& token) {
    if (token == QStringLiteral("^")) return 3;
    if (token == QStringLiteral("*") || token == QStringLiteral("/")) return 2;
    if (token == QStringLiteral("+") || token == QStringLiteral("-")) return 1;
    return 0;
}

// The tokens of rhs, one per CR LF line; syntaxError may be null.
QString Tokenize(const QString& rhs, Prompts& prompts, bool* syntaxError) {
    bool failed = false;
    const QString text = JoinLines(TokenTexts(SplitTokens(rhs, prompts, failed)));
    if (syntaxError != nullptr) *syntaxError = failed;
    return text;
}

// Takes a text in the form Tokenize gives, drops empty entries and returns the postfix tokens in
// the same line form.
QString InfixToPostfix(const QString& tokens) {
    QStringList list = SplitLines(tokens);
    list.removeAll(QString());
    return JoinLines(ToPostfix(list));
}

// On success PureEq holds the cleaned line, KeyEq the annotated form and SimulEq the postfix
// tokens. ParamList holds the left side and every right-side name with repeats, and ShortParamList
// holds those names once each. Each fault shows its message, sets Error and returns, and outputs
// not yet reached keep what they held.
void ParseEquation(const QString& line, TEqResult& result, Prompts& prompts) {
    auto stop = [&](const QString& message) {
        prompts.ShowMessage(TMessageKind::Plain, message);
        result.Error = true;
    };

    // Commas are decimal points, as the model editor types them.
    QString text = line;
    text.replace(u',', u'.');
    // Brackets and braces become parentheses before the character check, so any of them may group.
    for (QChar& c : text) {
        if (c == u'[' || c == u'{') c = u'(';
        if (c == u']' || c == u'}') c = u')';
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsAllowed(text[i])) {
            // A surrogate pair is named as one character, and ErrNo 1000 is set only for this
            // fault.
            const bool pair =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            result.ErrNo = 1000;
            stop(IllegalCharacter(QStringView(text).mid(i, pair ? 2 : 1)));
            return;
        }

    // The first "=" splits the line, and the text before it is the left side.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        stop(kMustBeEquation);
        return;
    }
    // Blanks around the left side are no part of the name.
    const QString leftSide = Trim(text.left(equals));
    for (QChar c : leftSide)
        if (kForbiddenInLeftSide.contains(c)) {
            stop(IllegalCharacter(c));
            return;
        }
    // A second "=" would be skipped by the scan and leave an operator with one operand.
    if (leftSide.isEmpty() || !IsLetter(leftSide[0]) || text.indexOf(u'=', equals + 1) >= 0) {
        stop(kWrongExpression);
        return;
    }

    // The scan and the tokenizer both read the right side with its 0s added. For example, y = -a*2
    // gives KeyEq [y]=0-[a]*2.
    const QString rightSide = FixSigns(text.mid(equals + 1));
    TRightSideScan scan(prompts);
    const TScanResult scanned = scan.Run(rightSide);
    if (scanned.stopped) {
        result.Error = true;
        return;
    }

    QStringList paramList{leftSide};
    paramList += scanned.names;
    // A duplicated operator leaves Error set here, but the outputs are still filled.
    result.Error = scanned.errorFlag;
    result.PureEq = text;
    result.KeyEq = u'[' + leftSide + QStringLiteral("]=") + scanned.annotated;

    bool syntaxError = false;
    // A number the scan accepted can still be refused here, as 1e2e3 is for its second exponent
    // letter.
    const std::vector<TToken> tokens = SplitTokens(rightSide, prompts, syntaxError);
    if (syntaxError) {
        result.Error = true;
        return;
    }
    // A model that parses must run: every number token has to be a number.
    for (const TToken& t : tokens)
        if (t.kind == TTokenKind::Number && !IsNumber(t.text)) {
            stop(InvalidNumber(t.text));
            return;
        }
    result.SimulEq = JoinLines(ToPostfix(TokenTexts(tokens)));
    result.ParamList = JoinLines(paramList);
    result.ShortParamList = JoinLines(UniqueInOrder(paramList));
}

// Returns the message for the first limit the text breaks, or an empty text when it keeps them
// all. Lines end at CR, LF or CR LF and are numbered from 1, and a line's length excludes its end.
// For example, ab CR LF c has lines of 2 and 1 characters.
QString ModelLengthRefusal(QStringView model) {
    if (model.size() > kMaxModelLength) return ModelTooLong(model.size());
    qsizetype line = 1, start = 0;
    for (qsizetype i = 0; i <= model.size(); ++i) {
        const bool end = i == model.size();
        if (!end && model[i] != u'\r' && model[i] != u'\n') continue;
        if (i - start > kMaxLineLength) return LineTooLong(line, i - start);
        if (end) break;
        // CR LF ends one line.
        if (model[i] == u'\r' && i + 1 < model.size() && model[i + 1] == u'\n') ++i;
        start = i + 1;
        ++line;
    }
    return QString();
}

// Each non-blank line is parsed alone. The first failing line ends the work with its ErrNo, its
// message already shown, and later faults are shown as errors and set Error. On success result
// holds the parse of the substituted result line. Its ParamList then lists all names of all lines
// once each, and its ShortParamList lists every left side once.
void CombineEquations(const QString& model, TEqResult& result, Prompts& prompts) {
    struct TLine {
        QString leftSide;
        QString definition; // "(" + right side of KeyEq + ")"
        QString keyEq;
        QStringList names; // ParamList, left side first
    };
    auto fail = [&](const QString& message) {
        prompts.ShowMessage(TMessageKind::Error, message);
        result.Error = true;
    };
    if (const QString refusal = ModelLengthRefusal(model); !refusal.isEmpty()) {
        fail(refusal);
        return;
    }
    const QStringList texts = SplitLines(model);

    std::vector<TLine> lines;
    QStringList allNames;
    for (const QString& text : texts) {
        if (Trim(text).isEmpty()) continue;
        TEqResult work;
        ParseEquation(text, work, prompts);
        if (work.Error) {
            result.Error = true;
            result.ErrNo = work.ErrNo;
            return;
        }
        TLine l;
        l.keyEq = work.KeyEq;
        // The annotated right side is wrapped in parentheses so that substituted text keeps its
        // grouping: y = a*2 with a = b+c becomes ([b]+[c])*2.
        l.definition = u'(' + work.KeyEq.mid(work.KeyEq.indexOf(u'=') + 1) + u')';
        l.names = SplitLines(work.ParamList);
        l.leftSide = l.names.first();
        allNames += l.names;
        lines.push_back(l);
    }

    // The result is the one left side that no line uses.
    QSet<QString> used;
    // Only right-side names count as used, since index 0 is the line's own left side.
    for (const TLine& l : lines)
        for (qsizetype k = 1; k < l.names.size(); ++k)
            used.insert(l.names[k]);
    int resultLine = -1, candidates = 0;
    for (int i = 0; i < int(lines.size()); ++i)
        if (!used.contains(lines[size_t(i)].leftSide)) {
            ++candidates;
            // The first candidate is kept, but any second candidate refuses the model.
            if (resultLine < 0) resultLine = i;
        }
    if (candidates == 0) {
        fail(kResultNotDefined);
        return;
    }
    if (candidates > 1) {
        fail(kTooManyResults);
        return;
    }

    // Each name is defined by one line: a second definition would be silently ignored.
    QHash<QString, int> definingLine;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (definingLine.contains(lines[i].leftSide)) {
            fail(DefinedTwice(lines[i].leftSide));
            return;
        }
        definingLine.insert(lines[i].leftSide, i);
    }

    // Intermediate quantities defined through each other would never finish substituting.
    std::vector<std::vector<int>> uses(lines.size());
    // uses[i] lists the defining lines of line i's right-side names. A name with no line is an
    // input and adds no edge.
    for (size_t i = 0; i < lines.size(); ++i)
        for (qsizetype k = 1; k < lines[i].names.size(); ++k) {
            const auto it = definingLine.constFind(lines[i].names[k]);
            if (it != definingLine.constEnd()) uses[i].push_back(it.value());
        }
    if (const int cycle = LineOnCycle(uses); cycle >= 0) {
        fail(CircularDefinition(lines[size_t(cycle)].leftSide));
        return;
    }

    // Every intermediate quantity on the right side is replaced by its definition, and the
    // quantities of that by theirs, in one pass: the text repeated substitution ends with.
    const QString& key = lines[size_t(resultLine)].keyEq;
    const qsizetype equals = key.indexOf(u'=');
    const QString head = key.left(equals + 1);
    const QString resultRhs = key.mid(equals + 1);
    QString rhs;
    // The limit counts the model as substituted, without the marks around names and functions
    // that only this pass reads.
    auto marks = [](QStringView piece) {
        return std::count_if(piece.begin(), piece.end(), [](QChar c) {
            return c == u'[' || c == u']' || c == u'{' || c == u'}';
        });
    };
    // The head, such as [y]=, counts 2 characters once its marks are left out.
    const qsizetype headLength = head.size() - marks(head);
    qsizetype rhsMarks = 0;
    auto append = [&](QStringView piece) {
        rhs += piece;
        rhsMarks += marks(piece);
    };
    struct TFrame {
        const QString* text;
        qsizetype pos;
    };
    // An explicit stack of texts being copied takes the place of recursion. At each [name] that
    // has a defining line, the position past it is saved and that line's definition is pushed;
    // names without one are copied with their brackets. No cycle remains by now, so the stack
    // empties.
    std::vector<TFrame> frames{{&resultRhs, 0}};
    while (!frames.empty()) {
        TFrame& f = frames.back();
        const QString& text = *f.text;
        const qsizetype open = text.indexOf(u'[', f.pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open);
        if (close < 0) {
            append(QStringView(text).mid(f.pos));
            frames.pop_back();
        } else {
            append(QStringView(text).mid(f.pos, open - f.pos));
            f.pos = close + 1;
            const auto it = definingLine.constFind(text.mid(open + 1, close - open - 1));
            if (it != definingLine.constEnd())
                frames.push_back({&lines[size_t(it.value())].definition, 0});
            else
                append(QStringView(text).mid(open, close - open + 1));
        }
        // Checked after every piece, so the text stops growing soon after the limit is passed.
        if (headLength + rhs.size() - rhsMarks > kMaxCombinedLength) {
            fail(CombinedTooLong());
            return;
        }
    }

    // RemoveBrackets turns {f}( into f( and [a] into a, and the whole text is parsed as one line,
    // which fills SimulEq and the rest. ParamList and ShortParamList are then replaced by the
    // lists of the whole model.
    ParseEquation(RemoveBrackets(head + rhs), result, prompts);
    result.ParamList = JoinLines(UniqueInOrder(allNames));
    QStringList leftSides;
    for (const TLine& l : lines)
        leftSides.append(l.leftSide);
    result.ShortParamList = JoinLines(UniqueInOrder(leftSides));
}
