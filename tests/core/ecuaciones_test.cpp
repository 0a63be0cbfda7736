/*
 * Tests the equation engine. ParseEquation turns one "name = expression" line into a bracketed key
 * equation, a postfix list and parameter lists, or refuses it with a single message.
 * CombineEquations substitutes the intermediate quantities of a multi-line model into its one
 * result equation. Tokenize, InfixToPostfix, Precedence and RemoveBrackets are also checked on
 * their own. Each call gets its own ScriptedPrompts, so its log holds only the messages that call
 * showed. The table-driven tests wrap each case in SCOPED_TRACE so a failure names its input line.
 */
#include "engine/ecuaciones.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"

#include "engine/modelfunctions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A text of lines (CR LF after each) as its lines joined by one blank.
QString Lines(const QString& text) {
    // A text without a final CR LF becomes a marker, so a missing terminator fails the comparison
    // instead of being hidden; empty text passes the check and ends as an empty string.
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))
        return QStringLiteral("<no CR LF>");
    // "a\r\nb\r\n" splits into "a", "b" and a trailing empty string; dropping that last entry
    // gives "a b".
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines.join(u' ');
}

// Pairs the engine's result with its message log, which is joined into one string.
struct TParsed {
    TEqResult r;
    QString log;
};

// Runs ParseEquation or CombineEquations on a text, logging what it shows.
TParsed Run(void (*parser)(const QString&, TEqResult&, Prompts&), const QString& text) {
    // The log entries are joined with '|', so comparing against one message also proves that only
    // one message was shown.
    TParsed p;
    ScriptedPrompts prompts;
    parser(text, p.r, prompts);
    p.log = prompts.log.join(u'|');
    return p;
}
TParsed Parse(const QString& line) {
    return Run(ParseEquation, line);
}
TParsed Combine(const QString& model) {
    return Run(CombineEquations, model);
}

// Variables come back in [ ] and functions and pi in { }. A unary sign becomes 0- or 0+, a comma
// between digits becomes a decimal point, and blanks inside an expression join their neighbours.
// ParamList keeps repeats, as in "y a a b". "2^3^2" gives "2 3 ^ 2 ^", so ^ groups from the left.
TEST(ParseEquation, AcceptedLines) {
    const struct {
        const char* line;
        const char* keyEq;
        const char* postfix;
        const char* paramList;
    } cases[] = {
        {"y=a*b+c", "[y]=[a]*[b]+[c]", "a b * c +", "y a b c"},
        {"y=sin(x)+pi", "[y]={sin}([x])+{pi}", "x sin pi +", "y x"},
        {"y=sin(x)+2*pi", "[y]={sin}([x])+2*{pi}", "x sin 2 pi * +", "y x"},
        {"y=(2*pi)", "[y]=(2*{pi})", "2 pi *", "y"},
        {"y=PI*r^2", "[y]={pi}*[r]^2", "PI r 2 ^ *", "y r"},
        {"y=SIN(x)", "[y]={SIN}([x])", "x SIN", "y x"},
        {"y=2^3^2", "[y]=2^3^2", "2 3 ^ 2 ^", "y"},
        {"y=2^3^2*x", "[y]=2^3^2*[x]", "2 3 ^ 2 ^ x *", "y x"},
        {"y=a-b-c", "[y]=[a]-[b]-[c]", "a b - c -", "y a b c"},
        {"y=a/b*c", "[y]=[a]/[b]*[c]", "a b / c *", "y a b c"},
        {"y=a+b*c^d", "[y]=[a]+[b]*[c]^[d]", "a b c d ^ * +", "y a b c d"},
        {"y=a*(-b)", "[y]=[a]*(0-[b])", "a 0 b - *", "y a b"},
        {"y=a*(+b)", "[y]=[a]*(0+[b])", "a 0 b + *", "y a b"},
        {"y=( -a)", "[y]=(0-[a])", "0 a -", "y a"},
        {"y=-a", "[y]=0-[a]", "0 a -", "y a"},
        {"y= -a*b", "[y]=0-[a]*[b]", "0 a b * -", "y a b"},
        {"y=1.5E-3*x", "[y]=1.5E-3*[x]", "1.5E-3 x *", "y x"},
        {"y=2E+3", "[y]=2E+3", "2E+3", "y"},
        {"y=.5", "[y]=.5", ".5", "y"},
        {"y=2,5*x", "[y]=2.5*[x]", "2.5 x *", "y x"},
        {"y = a", "[y]=[a]", "a", "y a"},
        {"  y  = a + b", "[y]=[a]+[b]", "a b +", "y a b"},
        {"my var = a", "[my var]=[a]", "a", "my var a"},
        {"y=a b", "[y]=[ab]", "ab", "y ab"},
        {"y=2 3", "[y]=23", "23", "y"},
        {"y=año+Δ", "[y]=[año]+[Δ]", "año Δ +", "y año Δ"},
        {"Ω_1=α*β2", "[Ω_1]=[α]*[β2]", "α β2 *", "Ω_1 α β2"},
        {"y=a*a+b", "[y]=[a]*[a]+[b]", "a a * b +", "y a a b"},
        {"y=[a]+{b}", "[y]=([a])+([b])", "a b +", "y a b"},
        {"y=reg_y(x)+ORD2_X(z)", "[y]={reg_y}([x])+{ORD2_X}([z])", "x reg_y z ORD2_X +", "y x z"},
        {"y=sqrt(sqr(a)+sqr(b))", "[y]={sqrt}({sqr}([a])+{sqr}([b]))", "a sqr b sqr + sqrt",
         "y a b"},
        {"y=exp(-x)", "[y]={exp}(0-[x])", "0 x - exp", "y x"},
        {"y=sin (x)", "[y]={sin}([x])", "x sin", "y x"},
    };
    // Every accepted line must leave Error false and show no message at all.
    for (const auto& c : cases) {
        const TParsed p = Parse(QString::fromUtf8(c.line));
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(p.r.Error);
        EXPECT_EQ(p.log, QString());
        EXPECT_EQ(p.r.KeyEq, QString::fromUtf8(c.keyEq));
        EXPECT_EQ(Lines(p.r.SimulEq), QString::fromUtf8(c.postfix));
        EXPECT_EQ(Lines(p.r.ParamList), QString::fromUtf8(c.paramList));
    }
}

// ShortParamList drops repeats but keeps the order of first appearance. PureEq turns [b] into (b)
// but keeps the written sign, as "a*(-b)" shows.
TEST(ParseEquation, ShortParamListAndPureEq) {
    const TParsed p = Parse("y=a*a+[b]-a");
    EXPECT_EQ(Lines(p.r.ParamList), "y a a b a");
    EXPECT_EQ(Lines(p.r.ShortParamList), "y a b");
    EXPECT_EQ(p.r.PureEq, "y=a*a+(b)-a"); // after bracket mapping, before the sign fix
    EXPECT_EQ(Parse("y=a*(-b)").r.PureEq, "y=a*(-b)");
    // "Y" and "y" are listed as two names.
    EXPECT_EQ(Parse("Y=y+x").r.ShortParamList, "Y\r\ny\r\nx\r\n"); // case-sensitive
}

// A control, invisible or format character is named by its code point, tab by name, and other
// characters are quoted as typed. Each refused line shows exactly one message.
TEST(ParseEquation, RefusedLines) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"y=a#b", "Illegal character # in expression"},
        {"y=a\tb", "Illegal character tab in expression"},
        {"y=a\x01"
         "b",
         "Illegal character U+0001 in expression"},
        {"y=a\u00a0b", "Illegal character U+00A0 in expression"},
        {"y=a\u200bb", "Illegal character U+200B in expression"},
        {"y=a\U0001F600", "Illegal character \U0001F600 in expression"},
        {"y=a€", "Illegal character € in expression"},
        {"y=a;b", "Illegal character ; in expression"},
        {"ya", "expression must be type: \" var = ...[expression]\""},
        {"", "expression must be type: \" var = ...[expression]\""},
        {"y+1=a", "Illegal character + in expression"},
        {"y.1=a", "Illegal character . in expression"},
        {"1y=a", "Wrong expression"},
        {"=a", "Wrong expression"},
        {"y==-x", "Wrong expression"},
        {"y=(=-x)", "Wrong expression"},
        {"y=a=b", "Wrong expression"},
        {"y=a+b=", "Wrong expression"},
        {"  =a", "Wrong expression"},
        {"y=sin+1", "ERROR: function sin must be followed by \"(\""},
        {"y=Sqrt", "ERROR: function Sqrt must be followed by \"(\""},
        {"y=(cos)", "ERROR: function cos must be followed by \"(\""},
        {"y=pi(2)", "ERROR: function \"PI\" cannot be followed by a \"(\""},
        {"y=a(2)", "ERROR: variable [a] must be followed by an operand"},
        {"y=2(a)", "ERROR: variable [] must be followed by an operand"},
        {"y=(a)(b)", "ERROR: variable [] must be followed by an operand"},
        {"y=(a)2", "Cannot be a number after a \")\""},
        {"y=)a", "Invalid expression"},
        {"y=a+)", "Invalid expression"},
        {"y=()", "Invalid expression"},
        {"y=", "Invalid expression"},
        {"y=  ", "Invalid expression"},
        {"y=a+", "Invalid expression"},
        {"y=*a", "ERROR: Forbidden operand \"*\" after a \"(\""},
        {"y=(^a)", "ERROR: Forbidden operand \"^\" after a \"(\""},
        {"y=2x", "Cannot be a letter after a number"},
        {"y=2 exp(x)", "Cannot be a letter after a number"},
        {"y=(a)b", "Cannot be a letter after a \")\""},
        {"y=2e-x", "Invalid number 2e- in expression"},
        {"y=2e", "Invalid number 2e in expression"},
        {"y=1.2.3", "Invalid number 1.2.3 in expression"},
        {"y=1e400", "Invalid number 1e400 in expression"},
        {"y=x*1e5e3", "Error de sintaxis en la ecuación"},
        {"y=(a", "ERROR: unbalanced parentheses"},
        {"y=a)", "ERROR: unbalanced parentheses"},
        {"y=sin(x", "ERROR: unbalanced parentheses"},
        {"y=(a))*(b", "ERROR: unbalanced parentheses"},
        {"y=mean(x)", "ERROR: function mean cannot be evaluated"},
        {"y=Variance(x)", "ERROR: function Variance cannot be evaluated"},
        {"y=power(x)", "ERROR: function power cannot be evaluated"},
    };
    for (const auto& c : cases) {
        const TParsed p = Parse(QString::fromUtf8(c.line));
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(p.r.Error);
        EXPECT_EQ(p.log, QStringLiteral("plain: ") + QString::fromUtf8(c.message));
    }
    // A bad character in the expression sets ErrNo to 1000.
    EXPECT_EQ(Parse("y=a#b").r.ErrNo, 1000);
    // A NUL cannot stand in a character literal of the table.
    const TParsed nul = Parse(QStringLiteral("y=a") + QChar(u'\0') + QStringLiteral("b"));
    EXPECT_EQ(nul.log, "plain: Illegal character NUL in expression");
    EXPECT_EQ(nul.r.ErrNo, 1000);
    // The same message for a bad character on the left of "=" leaves ErrNo at 0.
    EXPECT_EQ(Parse("y+1=a").r.ErrNo, 0);
}

// A refused parse does not clear what an earlier successful parse wrote into the same TEqResult.
// Callers must test Error before they read KeyEq, SimulEq or ParamList.
TEST(ParseEquation, StoppedParseKeepsTheFieldsItHadNotWritten) {
    ScriptedPrompts prompts;
    TEqResult r;
    ParseEquation("y=a+b", r, prompts);
    ParseEquation("z=c(2)", r, prompts);
    EXPECT_TRUE(r.Error);
    EXPECT_EQ(r.KeyEq, "[y]=[a]+[b]");
    EXPECT_EQ(Lines(r.SimulEq), "a b +");
    EXPECT_EQ(Lines(r.ParamList), "y a b");
    // Error is cleared again by the next line that parses.
    ParseEquation("y=a", r, prompts);
    EXPECT_FALSE(r.Error);
}

// Two separate operator runs in one line still give one message. Parsing goes on after it, so
// KeyEq and ParamList are still filled.
TEST(ParseEquation, DuplicatedOperatorIsReportedOnceALineAndTheScanGoesOn) {
    const TParsed p = Parse("y=a+*b-/c");
    EXPECT_TRUE(p.r.Error);
    EXPECT_EQ(p.log, "plain: ERROR: duplicated operator");
    EXPECT_EQ(p.r.KeyEq, "[y]=[a]+*[b]-/[c]");
    EXPECT_EQ(Lines(p.r.ParamList), "y a b c");

    // A pasted run of operators, or of exponents, is one box, not one per character.
    const struct {
        QString line;
        const char* log;
    } runs[] = {
        {"y=a" + QString(100000, u'-') + "b", "plain: ERROR: duplicated operator"},
        {"y=x*1e5e3e4e2", "plain: Error de sintaxis en la ecuación"},
    };
    for (const auto& run : runs) {
        const TParsed r = Parse(run.line);
        EXPECT_TRUE(r.r.Error);
        EXPECT_EQ(r.log, run.log) << run.line.left(20).toStdString();
    }
}

// A comma becomes a decimal point only after a digit, so a leading ",5" is kept. Blanks join the
// tokens around them, and a second exponent or a comma between letters logs a syntax error.
TEST(Tokenize, TokensAndMessages) {
    ScriptedPrompts prompts;
    // failed starts out true, so the check below proves that Tokenize clears it on success.
    bool failed = true;
    EXPECT_EQ(Lines(Tokenize("1.5E-3*(x+2)", prompts, &failed)), "1.5E-3 * ( x + 2 )");
    EXPECT_FALSE(failed);
    EXPECT_EQ(Lines(Tokenize("2,5*x1e", prompts)), "2.5 * x1e");
    EXPECT_EQ(Lines(Tokenize(",5", prompts)), ",5");
    EXPECT_EQ(Lines(Tokenize("a b + 2 3", prompts)), "ab + 23");
    // The three calls without the flag showed nothing, even for the trailing "x1e".
    EXPECT_TRUE(prompts.log.isEmpty());
    EXPECT_EQ(Lines(Tokenize("1e5e3", prompts, &failed)), "1e53");
    EXPECT_TRUE(failed);
    EXPECT_EQ(Lines(Tokenize("a,b", prompts, &failed)), "ab");
    EXPECT_TRUE(failed);
    // Each of the two failed calls logs exactly one message.
    EXPECT_EQ(prompts.log, QStringList({"plain: Error de sintaxis en la ecuación",
                                        "plain: Error de sintaxis en la ecuación"}));
}

// A function is written after its argument, and ^ binds tighter than * and /, which bind tighter
// than + and -.
TEST(InfixToPostfix, PrecedenceAndUnbalancedInput) {
    EXPECT_EQ(Lines(InfixToPostfix("a\r\n+\r\nb\r\n*\r\nc\r\n")), "a b c * +");
    EXPECT_EQ(Lines(InfixToPostfix("cos\r\n(\r\nx\r\n)\r\n^\r\n2\r\n")), "x cos 2 ^");
    // Surplus parentheses never read below the stack.
    EXPECT_EQ(Lines(InfixToPostfix(")\r\n)\r\na\r\n")), "a");
    // Unclosed open parentheses are dropped without output.
    EXPECT_EQ(Lines(InfixToPostfix("(\r\n(\r\na\r\n")), "a");
    // Empty input gives empty output.
    EXPECT_EQ(InfixToPostfix(QString()), QString());
    const struct {
        const char* token;
        int precedence;
    } cases[] = {{"^", 3}, {"*", 2}, {"/", 2}, {"+", 1},   {"-", 1},
                 {"(", 0}, {")", 0}, {"x", 0}, {"sin", 0}, {"**", 0}};
    // Every token outside the five operators has precedence 0, including a doubled "**".
    for (const auto& c : cases)
        EXPECT_EQ(Precedence(c.token), c.precedence) << c.token;
}

TEST(RemoveBrackets, DeletesAllFourBrackets) {
    // Both bracket kinds go, but parentheses stay.
    EXPECT_EQ(RemoveBrackets("[y]={sin}([x])+{pi}"), "y=sin(x)+pi");
    EXPECT_EQ(RemoveBrackets(QString()), QString());
}

// Each substituted definition is wrapped in parentheses, so "sin(k)" becomes "{sin}((...))".
// Definitions may come before or after their use, and CR LF, LF, CR and blank lines all separate
// lines. The combined ParamList has no repeats, while ShortParamList lists the defined names in
// model order.
TEST(CombineEquations, SubstitutesIntermediateQuantities) {
    const struct {
        const char* model;
        const char* keyEq;
        const char* postfix;
        const char* paramList;
        const char* shortParamList;
    } cases[] = {
        {"y=a*k\r\nk=b+1", "[y]=[a]*([b]+1)", "a b 1 + *", "y a k b", "y k"},
        {"k=b+1\r\ny=a*k", "[y]=[a]*([b]+1)", "a b 1 + *", "k b y a", "k y"},
        {"y = x + z\r\nz = 2*w", "[y]=[x]+(2*[w])", "x 2 w * +", "y x z w", "y z"},
        {"y=a+b", "[y]=[a]+[b]", "a b +", "y a b", "y"},
        {"y=a*k\n\n  \nk=-b\n", "[y]=[a]*(0-[b])", "a 0 b - *", "y a k b", "y k"},
        {"y=sin(k)+k\rk=2*pi*f", "[y]={sin}((2*{pi}*[f]))+(2*{pi}*[f])",
         "2 pi * f * sin 2 pi * f * +", "y k f", "y k"},
        {"y=a+b\r\na=c*d\r\nb=c/e\r\nc=x^2", "[y]=(([x]^2)*[d])+(([x]^2)/[e])",
         "x 2 ^ d * x 2 ^ e / +", "y a b c d e x", "y a b c"},
    };
    for (const auto& c : cases) {
        const TParsed p = Combine(QString::fromUtf8(c.model));
        SCOPED_TRACE(c.model);
        EXPECT_FALSE(p.r.Error);
        EXPECT_EQ(p.log, QString());
        EXPECT_EQ(p.r.KeyEq, QString::fromUtf8(c.keyEq));
        EXPECT_EQ(Lines(p.r.SimulEq), QString::fromUtf8(c.postfix));
        EXPECT_EQ(Lines(p.r.ParamList), QString::fromUtf8(c.paramList));
        EXPECT_EQ(Lines(p.r.ShortParamList), QString::fromUtf8(c.shortParamList));
    }
}

TEST(CombineEquations, LongChainOfIntermediateQuantities) {
    QString model = QStringLiteral("y=a5000*2");
    for (int i = 5000; i > 1; --i)
        model += QStringLiteral("\na%1=a%2+1").arg(i).arg(i - 1);
    model += QStringLiteral("\na1=x");
    const TParsed p = Combine(model);
    EXPECT_FALSE(p.r.Error);
    // a5000 down to a2 each add one "(" and a1 adds "([x])", so the key equation opens with
    // exactly 5000 parentheses.
    EXPECT_TRUE(p.r.KeyEq.startsWith("[y]=" + QString(5000, u'(') + "[x])+1)+1)"));
    EXPECT_TRUE(p.r.SimulEq.startsWith("x\r\n1\r\n+\r\n1\r\n+\r\n"));
    // 5001 names are defined: y and a1 to a5000.
    EXPECT_EQ(p.r.ShortParamList.count(QStringLiteral("\r\n")), 5001);
}

TEST(CombineEquations, RefusedModels) {
    // Each of the 30 levels uses the one below it twice, so the result holds 2^30 copies of x, far
    // beyond the 1048576-character limit.
    QString chain = QStringLiteral("y=a30+a30");
    for (int i = 30; i > 1; --i)
        chain += QStringLiteral("\r\na%1=a%2+a%2").arg(i).arg(i - 1);
    // Messages about the whole model are logged as "error:", while a refused line passes its parse
    // message through unchanged as "plain:".
    chain += QStringLiteral("\r\na1=x");
    const struct {
        QString model;
        const char* log;
    } cases[] = {
        {"y=a\r\ny=b", "error: Error. Too many result parameter"},
        {"a=b\r\nb=a", "error: Error. Result parameter not defined"},
        {"y=y+1", "error: Error. Result parameter not defined"},
        {"", "error: Error. Result parameter not defined"},
        {"a=b+1\r\nb=a+1\r\ny=a", "error: Error. Circular definition of parameter a"},
        {"y=a\r\na=a+1", "error: Error. Circular definition of parameter a"},
        {"y=a\r\na=b#", "plain: Illegal character # in expression"},
        {"y=a\r\na=2x", "plain: Cannot be a letter after a number"},
        {chain, "error: Error. Model too long after substitution: more than 1048576 characters"},
        {"y=a+b\r\na=c\r\nb=2\r\na=d", "error: Error. Parameter a defined more than once"},
        {"y=k*2\r\nk=a\r\nk =b", "error: Error. Parameter k defined more than once"},
    };
    for (const auto& c : cases) {
        const TParsed p = Combine(c.model);
        SCOPED_TRACE(c.model.left(40).toStdString());
        EXPECT_TRUE(p.r.Error);
        EXPECT_EQ(p.log, QString::fromUtf8(c.log));
    }
    // A bad character inside a substituted line keeps the ErrNo of 1000 from ParseEquation.
    EXPECT_EQ(Combine("y=a\r\na=b#").r.ErrNo, 1000);
}

// A name as long as a line may be is quoted, so the message stays short.
TEST(CombineEquations, ALongNameDefinedTwiceIsQuoted) {
    const QString name = QString(1000000, u'a');
    // The repeated name is shown as its first 80 characters, then an ellipsis and its full length.
    const TParsed p = Combine("y=" + name + "\r\n" + name + "=1\r\n" + name + "=2");
    EXPECT_EQ(p.log, "error: Error. Parameter " + QString(80, u'a') +
                         QString::fromUtf8("… (1000000 characters) defined more than once"));
}

// Lengths are checked before anything is parsed, and the substituted model is counted to its
// very end, text after the last quantity included.
TEST(CombineEquations, RefusesTooLongModelsBeforeParsing) {
    // "y=" plus 550000 copies of "a+" plus "a" is 2 + 1100000 + 1 = 1100003 characters, more than
    // the 1048576 allowed for one line.
    const QString longLine = QStringLiteral("y=") + QStringLiteral("a+").repeated(550000) + "a";
    EXPECT_EQ(Combine("z=1\r\n" + longLine).log,
              "error: Error. Line 2 of the model too long: 1100003 characters (at most 1048576)");
    // 1100000 lines of five characters make 5500000, more than the 4194304 allowed for the whole
    // model.
    const QString manyLines = QStringLiteral("a=b\r\n").repeated(1100000);
    EXPECT_EQ(Combine(manyLines).log,
              "error: Error. Model too long: 5500000 characters (at most 4194304)");

    // The substituted model is counted as it reads, without the marks the combining puts around
    // names: a line of 698,023 characters and no intermediate quantity is no longer than itself.
    const QString sum = QStringLiteral("y=") + QStringLiteral("a+").repeated(349010) + "a";
    // 2 + 698020 + 1 characters; the [ ] marks around 349011 names would nearly triple that, yet
    // it must pass.
    ASSERT_EQ(sum.size(), 698023);
    const TParsed plain = Combine(sum);
    EXPECT_FALSE(plain.r.Error) << plain.log.toStdString();
    // Exactly 1048576 characters is accepted, so the limit itself is allowed.
    const QString full = QStringLiteral("y=") + QStringLiteral("a+").repeated(524286) + "ab";
    ASSERT_EQ(full.size(), 1048576);
    EXPECT_FALSE(Combine(full).r.Error);
    // Substituted, "k" of one character becomes "(b)" of three: two more than the limit.
    EXPECT_EQ(Combine(full.left(full.size() - 2) + "k\r\nk=b").log,
              "error: Error. Model too long after substitution: more than 1048576 characters");

    // The nest is 600001 characters. After substitution, y's line is 2 + 600005 + 1 + 600001 =
    // 1200009 characters, and without the "+nest" that follows the substituted k it would be only
    // 600007, which fits.
    const QString nest = QString(300000, u'(') + "1" + QString(300000, u')');
    const TParsed tail = Combine("y=k+" + nest + "\r\nk=b+" + nest);
    EXPECT_TRUE(tail.r.Error);
    EXPECT_EQ(tail.log,
              "error: Error. Model too long after substitution: more than 1048576 characters");
}

// No step of the parse recurses, so nesting is bounded by the line's length alone: calls nested
// 100000 deep, in a line of half a million characters, parse to their postfix.
TEST(ParseEquation, NestingIsBoundedOnlyByTheLineLength) {
    const int depth = 100000;
    // "Sin(" 100000 times plus x and 100000 ")" is 500003 characters.
    const TParsed p = Parse("y=" + QStringLiteral("Sin(").repeated(depth) + "x" + QString(depth, u')'));
    EXPECT_FALSE(p.r.Error);
    // The postfix is x followed by 100000 Sin tokens.
    EXPECT_EQ(p.r.SimulEq, "x\r\n" + QStringLiteral("Sin\r\n").repeated(depth));
}

// Every line that parses gives a postfix that evaluates: each operator finds two values, each
// function one, each number token is a number, and one value is left.
TEST(ParseEquation, EveryAcceptedLineGivesAWellFormedPostfix) {
    // The alphabet contains the letters of sin, pi and E, plus a digit, a comma and a blank, so
    // random lines hit functions, constants, exponents and decimal commas.
    const QString alphabet = QStringLiteral("ab(e)1.+-*/^ ,sinpE2");
    // A fixed seed makes every run draw the same 20000 lines.
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    int accepted = 0;
    for (int n = 0; n < 20000; ++n) {
        QString line = QStringLiteral("y=");
        for (int k = length(gen); k > 0; --k)
            line += alphabet[pick(gen)];
        const TParsed p = Parse(line);
        if (p.r.Error) continue;
        ++accepted;
        // depth counts the values an evaluator would hold on its stack while walking the postfix.
        int depth = 0;
        bool wellFormed = true;
        for (const QString& t : p.r.SimulEq.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // A binary operator needs two values and leaves one.
            if (t.size() == 1 && QStringLiteral("+-*/^").contains(t)) {
                wellFormed = wellFormed && depth >= 2;
                --depth;
            } else if (IsFunction(t) && t.toLower() != QStringLiteral("pi")) {
                wellFormed = wellFormed && depth >= 1;
            } else {
                // A token starting with a digit or a dot must be a whole number by IsNumber; a
                // name pushes a value as it is.
                if (t[0].isDigit() || t[0] == u'.') wellFormed = wellFormed && IsNumber(t);
                ++depth;
            }
        }
        // A well-formed postfix leaves exactly one value.
        EXPECT_TRUE(wellFormed && depth == 1)
            << line.toStdString() << " -> " << Lines(p.r.SimulEq).toStdString();
    }
    // At least 500 accepted lines keep the check from passing on almost no input.
    EXPECT_GT(accepted, 500);
}

} // namespace
