#include "engine/evaluate.h"
#include "engine/modelfunctions.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "support/enginefixture.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>

namespace {

class EvaluateTest : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltInMessages(); }

    // Runs the model over the inputs added so far; false when the run stopped with a message.
    bool Run(const QStringList& postfix, int m, const TCurveData* curve = nullptr) {
        project.PostfixModel = postfix;
        snapshot.M = m;
        tokens = std::make_unique<TRunTokens>();
        if (!PrepareTokens(project, snapshot, *tokens, prompts)) return false;
        if (!FillTokenSamples(project, *tokens, prompts)) return false;
        order = 0;
        return EvaluateModel(
            project, *tokens, curve, prompts, [this] { ++progress; }, order);
    }
    QString ErrorOf(const QStringList& postfix, int m) {
        try {
            Run(postfix, m);
        } catch (const MathError& e) {
            return e.Text();
        }
        return QString();
    }

    Project project;
    TRunSnapshot snapshot;
    ScriptedPrompts prompts;
    std::unique_ptr<TRunTokens> tokens;
    int order = 0;
    int progress = 0;
};

TEST_F(EvaluateTest, OperatorsFunctionsAndPi) {
    AddInput(project, "x", {3, 3, 3});
    AddInput(project, "z", {0, 0, 0});
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        QStringList postfix;
        double expected;
    } cases[] = {
        {{"x", "2", "^"}, 9}, // the lower value is the left operand
        {{"x", "2", "-"}, 1},
        {{"2", "x", "/"}, 2.0 / 3},
        {{"PI"}, std::numbers::pi},
        {{"Pi", "x", "*"}, 3 * std::numbers::pi},
        {{"pi", "2", "/", "sin"}, 1},
        {{"x", "sqr", "sqrt"}, 3},
        {{"2", "3", "^", "x", "+"}, 11}, // numbers fold without arrays
        {{"z", "arcsec"}, inf},          // a pole by definition, not an error
        {{"x"}, 3},
        {{"x", "mean"}, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Run(c.postfix, 3)) << c.postfix.join(' ').toStdString();
        for (double y : project.SimulationResults)
            EXPECT_DOUBLE_EQ(y, c.expected) << c.postfix.join(' ').toStdString();
    }
}

// The evaluator raises all trials to one exponent at once, in the form chosen for it; each
// trial must still get the "^" of that one trial, bit for bit, signed zeros included.
TEST_F(EvaluateTest, PowerByOneExponentIsPowerOfEachTrial) {
    const std::vector<double> bases{0.0, -0.0, 1.0, -1.0, 0.3, -2.5, 7.0, 1e-150, 3e10};
    std::vector<double> positive, aboveZero;
    for (double b : bases) {
        positive.push_back(std::fabs(b));
        aboveZero.push_back(std::fabs(b) + 0.25);
    }
    AddInput(project, "x", bases);
    AddInput(project, "p", positive);
    AddInput(project, "q", aboveZero);
    const int m = int(bases.size());
    const struct {
        const char* base;
        const std::vector<double>& values;
        std::vector<const char*> exponents;
    } cases[] = {
        {"x", bases, {"0", "1", "2", "3", "9"}},
        {"p", positive, {"0.5", "2.5", "1.5", "8.5", "1E-3", "0.1"}},
        {"q", aboveZero, {"-1", "-0.5", "-2.5", "-2", "-9"}},
    };
    for (const auto& c : cases) {
        for (const char* exponent : c.exponents) {
            ASSERT_TRUE(Run({c.base, exponent, "^"}, m)) << exponent;
            const double e = std::stod(exponent); // a number token holds a double
            for (size_t s = 0; s < c.values.size(); ++s) {
                const double expected = ApplyOperator(QChar(u'^'), c.values[s], e);
                const double y = project.SimulationResults[s];
                EXPECT_TRUE(y == expected && std::signbit(y) == std::signbit(expected))
                    << c.values[s] << " ^ " << exponent << ": " << y << " != " << expected;
            }
        }
    }
    EXPECT_EQ(ErrorOf({"x", "0.5", "^"}, m), kInvalidFloatingPointOperation);
    EXPECT_EQ(ErrorOf({"x", "0", "1", "-", "^"}, m), kFloatingPointDivisionByZero);
    EXPECT_EQ(ErrorOf({"x", "40", "^"}, m), kFloatingPointOverflow);
    EXPECT_EQ(ErrorOf({"x", "1.5", "^"}, m), kInvalidFloatingPointOperation);
    EXPECT_EQ(ErrorOf({"p", "0", "0.5", "-", "^"}, m), kFloatingPointDivisionByZero);
    EXPECT_EQ(ErrorOf({"p", "0", "1", "-", "^"}, m), kFloatingPointDivisionByZero);
}

TEST_F(EvaluateTest, ErrorInOneTrialAndTheEarliestTokenWins) {
    const int m = 5000; // several blocks of trials
    std::vector<double> a(m, 1.0), b(m, 1.0), big(m, 1e200);
    a[4500] = -1; // ln fails in a late block only
    b[7] = 0;     // the division fails in the first block only
    AddInput(project, "a", a);
    AddInput(project, "b", b);
    AddInput(project, "big", big);
    EXPECT_EQ(ErrorOf({"1", "b", "/"}, m), kFloatingPointDivisionByZero);
    EXPECT_EQ(ErrorOf({"a", "ln", "1", "b", "/", "+"}, m), kInvalidFloatingPointOperation);
    EXPECT_EQ(ErrorOf({"1", "b", "/", "a", "ln", "+"}, m), kFloatingPointDivisionByZero);
    EXPECT_EQ(ErrorOf({"big", "big", "*"}, m), kFloatingPointOverflow);
    EXPECT_EQ(ErrorOf({"a", "1", "+"}, m), QString());
}

TEST_F(EvaluateTest, MalformedPostfixStopsWithItsMessage) {
    AddInput(project, "x", {1, 2});
    project.SimulationResults = {7, 8};
    for (const QStringList& postfix :
         {QStringList{"+"}, QStringList{"x", "x"}, QStringList{"sin"}, QStringList{"x", "+"}}) {
        prompts.log.clear();
        EXPECT_FALSE(Run(postfix, 2));
        EXPECT_EQ(prompts.log, QStringList({"plain: Postfix model error"}));
        EXPECT_EQ(project.SimulationResults, (std::vector<double>{7, 8}));
    }
}

// Without results to keep the values go straight into the results; a failure there still
// leaves none. With results, a failure leaves them whole, at their own length, and a run that
// stops before the evaluation never resizes them.
TEST_F(EvaluateTest, FailureLeavesTheResultsAsTheyWere) {
    const int m = 5000; // several blocks of trials
    std::vector<double> a(m, 2.0);
    a[4500] = -1; // ln fails in a late block, after earlier blocks are written
    AddInput(project, "a", a);
    EXPECT_EQ(ErrorOf({"a", "ln"}, m), kInvalidFloatingPointOperation);
    EXPECT_TRUE(project.SimulationResults.empty());
    EXPECT_EQ(project.SimulationResults.capacity(), 0u);

    ASSERT_TRUE(Run({"a", "sqr"}, m));
    EXPECT_EQ(project.SimulationResults[4500], 1.0);
    const std::vector<double> before = project.SimulationResults;
    EXPECT_EQ(ErrorOf({"a", "ln"}, m), kInvalidFloatingPointOperation);
    EXPECT_EQ(project.SimulationResults, before);
    EXPECT_FALSE(Run({"a", "sqr"}, 2 * m)); // more trials than samples
    EXPECT_EQ(project.SimulationResults, before);
}

TEST_F(EvaluateTest, ProgressMovesOncePerToken) {
    AddInput(project, "x", std::vector<double>(10000, 2.0));
    for (int m : {10, 10000}) {
        progress = 0;
        ASSERT_TRUE(Run({"2", "x", "*", "2", "+"}, m));
        EXPECT_EQ(progress, 5);
        EXPECT_EQ(project.SimulationResults.size(), size_t(m));
        EXPECT_EQ(project.SimulationResults.back(), 6.0);
    }
}

// Fits whose line is y = 2 x + s for trial s, and a parabola y = c2 x^2.
struct TCurveFixture {
    std::vector<TRegResultados> fits;
    TCurveData curve;
    TCurveFixture(int m, long double c2, long double residualSd) {
        fits.resize(m + 1);
        for (int s = 0; s <= m; ++s) {
            fits[s].Term_0 = s;
            fits[s].Term_1 = 2;
            fits[s].Ord2Term_2 = c2;
        }
        curve.RegressionTrials = fits;
        curve.CurvePointCount = 5;
        curve.CurveMeanX = 1;
        curve.CurveMeanY = 3;
        curve.CurveSxx = 10;
        curve.CurveSumX2 = 15;
        curve.CurveResidualSd = residualSd;
        curve.CurveOrd2ResidualSd = residualSd;
        curve.CurveOrd2Sxx = 10;
        curve.CurveOrd2Sxx2 = 20;
        curve.CurveOrd2Sx2x2 = 50;
        curve.Replicates = 3;
    }
};

TEST_F(EvaluateTest, CalibrationFunctionsReadEachTrialsFit) {
    AddInput(project, "x", {1, 1, 1, 1});
    TCurveFixture f(4, 1, 0); // no residual: no deviate
    ASSERT_TRUE(Run({"x", "REG_Y"}, 4, &f.curve));
    EXPECT_EQ(project.SimulationResults, (std::vector<double>{2, 3, 4, 5}));
    EXPECT_EQ(order, 1);
    EXPECT_TRUE(project.SimulStats.GUM_interpolation_model);
    ASSERT_TRUE(Run({"x", "reg_x"}, 4, &f.curve));
    EXPECT_EQ(project.SimulationResults, (std::vector<double>{0.5, 0, -0.5, -1}));

    // Two calibration functions: the order is the one evaluated last.
    ASSERT_TRUE(Run({"x", "reg_y", "ord2_y"}, 4, &f.curve));
    EXPECT_EQ(project.SimulationResults, (std::vector<double>{4, 9, 16, 25}));
    EXPECT_EQ(order, 2);
}

// y = c2 x^2 read at v = 4 c2 has the roots -2 and 2: the one inside the data's X range, or
// with neither inside, the one on the side of the vertex (0) where the mean X (1) lies.
TEST_F(EvaluateTest, Ord2XTakesTheRootOnTheBranchOfTheData) {
    const std::vector<TCompiledToken> program{{TTokenKind::Operand},
                                              {TTokenKind::Calibration, 0, TModelFunction::Ord2X}};
    double out[2];
    for (const auto& [c2, v, minX, maxX, root] :
         {std::tuple{1.0L, 4.0, 5.0L, 9.0L, 2.0}, std::tuple{-1.0L, -4.0, 5.0L, 9.0L, 2.0},
          std::tuple{1.0L, 4.0, -3.0L, -1.0L, -2.0}, std::tuple{-1.0L, -4.0, -3.0L, -1.0L, -2.0}}) {
        TCurveFixture f(2, c2, 0);
        f.curve.CurveMinX = minX;
        f.curve.CurveMaxX = maxX;
        const TOperandView ops[] = {{nullptr, v}, {}};
        TEvaluation e;
        e.Program = program;
        e.Operands = ops;
        e.Trials = 2;
        e.Curve = &f.curve;
        EXPECT_EQ(EvaluatePostfix(e, out), 2);
        EXPECT_EQ(out[0], root);
        EXPECT_EQ(out[1], root);
    }
}

TEST_F(EvaluateTest, CalibrationDeviatesAndTheirMeanScale) {
    const int m = 20000;
    AddInput(project, "x", std::vector<double>(m, 1.0));
    TCurveFixture f(m, 1, 0.5);
    SetRandSeed(5);
    ASSERT_TRUE(Run({"x", "reg_y"}, m, &f.curve));
    // u_s = 0.5 sqrt((1 - 1)^2 / 10 + 1/5) in every trial
    const double u = 0.5 * std::sqrt(0.2);
    EXPECT_NEAR(project.SimulStats.GUM_interpol_ui, u, 1e-15);
    double sum = 0, sum2 = 0;
    for (int s = 0; s < m; ++s) {
        const double d = project.SimulationResults[s] - (2 + s);
        sum += d;
        sum2 += d * d;
    }
    // Student t with 3 dof has the standard deviation sqrt(3).
    EXPECT_NEAR(sum / m, 0, 0.02);
    EXPECT_NEAR(std::sqrt(sum2 / m), u * std::sqrt(3.0), 0.1);
}

TEST_F(EvaluateTest, CalibrationWithoutAFitPerTrialStopsWithAMessage) {
    AddInput(project, "x", {1, 1, 1, 1});
    TCurveFixture f(2, 1, 0); // 3 fits for 4 trials
    EXPECT_FALSE(Run({"x", "reg_y"}, 4, &f.curve));
    EXPECT_EQ(prompts.log, QStringList({"plain: " + kCalibrationCurveMissing}));
    prompts.log.clear();
    EXPECT_FALSE(Run({"x", "reg_y"}, 4, nullptr));
    EXPECT_EQ(prompts.log.size(), 1);
}

// The model at one point: the caller values each calibration function from its argument, in
// the order of the tokens, and the earliest failing token decides the error as over the trials.
TEST(EvaluateAtPoint, CalibrationsByTheCallerAndTheEarliestError) {
    using K = TTokenKind;
    // REG_Y(2 * 3) - ORD2_X(PI), the caller's curve giving 10 v.
    const std::vector<TCompiledToken> program{{K::Operand},
                                              {K::Operand},
                                              {K::Operator, '*'},
                                              {K::Calibration, 0, TModelFunction::RegY},
                                              {K::Pi},
                                              {K::Calibration, 0, TModelFunction::Ord2X},
                                              {K::Operator, '-'}};
    const std::vector<TOperandView> operands{{nullptr, 2.0}, {nullptr, 3.0}, {}, {}, {}, {}, {}};
    std::vector<std::pair<TModelFunction, double>> asked;
    const TPointCalibration tenfold = [&](TModelFunction f, double v) {
        asked.emplace_back(f, v);
        return 10 * v;
    };
    EXPECT_EQ(EvaluateAtPoint(program, operands, tenfold), 60 - 10 * std::numbers::pi);
    EXPECT_EQ(asked, (std::vector<std::pair<TModelFunction, double>>{
                         {TModelFunction::RegY, 6.0}, {TModelFunction::Ord2X, std::numbers::pi}}));

    // 1 / 0 fails before the calibration is asked; a calibration that overflows fails at its
    // token, before the logarithm of -1 after it.
    const std::vector<TCompiledToken> divided{
        {K::Operand},       {K::Operand},
        {K::Operator, '/'}, {K::Calibration, 0, TModelFunction::RegY},
        {K::Operand},       {K::Function, 0, TModelFunction::Ln},
        {K::Operator, '+'}};
    const std::vector<TOperandView> zero{
        {nullptr, 1.0}, {nullptr, 0.0}, {}, {}, {nullptr, -1.0}, {}, {}};
    const std::vector<TOperandView> one{
        {nullptr, 1.0}, {nullptr, 1.0}, {}, {}, {nullptr, -1.0}, {}, {}};
    const TPointCalibration huge = [&](TModelFunction f, double v) {
        asked.emplace_back(f, v);
        return v * 1e308 * 10;
    };
    const struct {
        const std::vector<TOperandView>& operands;
        TMathErrorKind error;
        size_t asked;
    } failures[] = {{zero, TMathErrorKind::DivisionByZero, 0}, {one, TMathErrorKind::Overflow, 1}};
    for (const auto& c : failures) {
        asked.clear();
        std::optional<TMathErrorKind> error;
        try {
            EvaluateAtPoint(divided, c.operands, huge);
        } catch (const MathError& e) {
            error = e.Kind();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(asked.size(), c.asked);
    }
    try {
        EvaluateAtPoint(std::span(program).first(2), operands, tenfold);
        ADD_FAILURE() << "a malformed program is refused";
    } catch (const MathError& e) {
        EXPECT_EQ(e.Kind(), TMathErrorKind::InvalidArgument);
    }
}

// The block evaluator against the plain evaluation: one stack per trial, token by token. Random
// programs over inputs that differ in every trial (a constant input would hide a block read at
// the wrong offset or a buffer shared by two stack slots), numbers, pi and functions, over a
// trial count that ends in a partial block. Where the plain evaluation raises a floating-point
// error the block evaluator must raise one; elsewhere both give the same value in every trial.
TEST(EvaluatePostfix, AgreesWithAPlainStackPerTrial) {
    constexpr size_t kTrials = 4500;
    constexpr int kInputs = 3;
    std::mt19937 gen(2026);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    // The first input is positive, so logarithms and roots of it pass.
    std::vector<std::vector<double>> inputs(kInputs, std::vector<double>(kTrials));
    for (auto& input : inputs)
        for (double& v : input)
            v = value(gen);
    for (double& v : inputs[0])
        v = std::fabs(v) + 0.1;
    const TModelFunction functions[] = {
        TModelFunction::Sin,  TModelFunction::Cos,  TModelFunction::ArcTan,
        TModelFunction::Tanh, TModelFunction::Abs,  TModelFunction::Sqr,
        TModelFunction::Exp,  TModelFunction::Sqrt, TModelFunction::Ln};
    const char operators[] = {'+', '-', '*', '+', '-', '*', '/', '^'};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };

    int compared = 0, failed = 0;
    for (int round = 0; round < 600; ++round) {
        std::vector<TCompiledToken> program;
        std::vector<TOperandView> operands;
        auto push = [&](TCompiledToken t, TOperandView v = {}) {
            program.push_back(t);
            operands.push_back(v);
        };
        const int length = 1 + pick(30);
        int depth = 0;
        for (int k = 0; k < length || depth > 1; ++k) {
            const int choice = k < length ? pick(10) : 9;
            if (depth == 0 || (choice < 4 && k < length)) {
                if (pick(4) == 0)
                    push({TTokenKind::Operand}, {nullptr, value(gen)});
                else
                    push({TTokenKind::Operand}, {inputs[size_t(pick(kInputs))].data(), 0.0});
                ++depth;
            } else if (choice == 4 && k < length) {
                push({TTokenKind::Pi});
                ++depth;
            } else if (choice < 7 || depth < 2) {
                push({TTokenKind::Function, 0, functions[pick(std::size(functions))]});
            } else {
                push({TTokenKind::Operator, operators[pick(std::size(operators))]});
                --depth;
            }
        }

        std::vector<double> expected(kTrials);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::vector<double> stack;
        for (size_t s = 0; s < kTrials; ++s) {
            stack.clear();
            for (size_t j = 0; j < program.size(); ++j) {
                const TCompiledToken& t = program[j];
                switch (t.Kind) {
                case TTokenKind::Operand:
                    stack.push_back(operands[j].Values ? operands[j].Values[s]
                                                       : operands[j].Scalar);
                    break;
                case TTokenKind::Pi:
                    stack.push_back(std::numbers::pi);
                    break;
                case TTokenKind::Function:
                    stack.back() = ApplyFunction(t.Function, stack.back());
                    break;
                default: {
                    const double b = stack.back();
                    stack.pop_back();
                    stack.back() = ApplyOperator(QChar(t.Operator), stack.back(), b);
                }
                }
            }
            expected[s] = stack.back();
        }
        const bool raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;

        TEvaluation e;
        e.Program = program;
        e.Operands = operands;
        e.Trials = kTrials;
        std::vector<double> out(kTrials);
        bool threw = false;
        try {
            EvaluatePostfix(e, out);
        } catch (const MathError&) {
            threw = true;
        }
        ASSERT_EQ(threw, raised) << "round " << round;
        if (threw) {
            ++failed;
            continue;
        }
        ++compared;
        for (size_t s = 0; s < kTrials; ++s)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(out[s]),
                      std::bit_cast<std::uint64_t>(expected[s]))
                << "round " << round << ", trial " << s << ": " << out[s] << " != " << expected[s];
    }
    // Both paths are exercised.
    EXPECT_GT(compared, 200);
    EXPECT_GT(failed, 50);
}

// A deeply nested model keeps one block buffer per stack level; its blocks are shorter, and
// every trial still gets its own value: sin(x) + (sin(x) + (... + sin(x))) over 6000 levels.
TEST(EvaluatePostfix, DeepStackOverShorterBlocks) {
    constexpr size_t kTrials = 5000, kLevels = 6000;
    std::vector<double> x(kTrials);
    for (size_t s = 0; s < kTrials; ++s)
        x[s] = 0.001 * double(s);
    std::vector<TCompiledToken> program;
    std::vector<TOperandView> operands;
    for (size_t k = 0; k < kLevels; ++k) {
        program.push_back({TTokenKind::Operand});
        operands.push_back({x.data(), 0.0});
        program.push_back({TTokenKind::Function, 0, TModelFunction::Sin});
        operands.push_back({});
    }
    for (size_t k = 1; k < kLevels; ++k) {
        program.push_back({TTokenKind::Operator, '+'});
        operands.push_back({});
    }
    TEvaluation e;
    e.Program = program;
    e.Operands = operands;
    e.Trials = kTrials;
    std::vector<double> out(kTrials);
    EvaluatePostfix(e, out);
    for (size_t s = 0; s < kTrials; s += 7) {
        const double term = std::sin(x[s]);
        double sum = term;
        for (size_t k = 1; k < kLevels; ++k)
            sum = term + sum;
        ASSERT_EQ(out[s], sum) << "trial " << s;
    }
}

} // namespace
