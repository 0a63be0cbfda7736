// Draws per kind, the all-or-nothing apply, the redraw path and changes of the trial count.

#include "engine/formatresult.h"
#include "engine/generators.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/random.h"
#include "projectedits/inputsampling.h"
#include "support/enginefixture.h"
#include "support/gtest_qt.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test starts from the built-in message texts and a fixed seed, so the expected message
// strings and draw sequences repeat from run to run.
class InputSampling : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        SetRandSeed(12345);
    }

    // A project of `names` quantities, all uninitialised, with arrays of `trials` samples.
    static Project MakeProject(const QStringList& names, int trials) {
        // Each quantity gets a record with only its name set and a zero-filled array of `trials`
        // samples. SampledTrials matches those array sizes.
        Project p;
        for (const QString& n : names) {
            TParameter r;
            r.Nombre = n;
            p.ParameterList.push_back(r);
            p.ParameterSamples.emplace_back(trials, 0.0);
        }
        p.SampledTrials = trials;
        return p;
    }

    // Builds a nameless record of the given kind. valor, parA and parB are stored texts the draw
    // converts later, so bad text here surfaces as a thrown error at draw time.
    static TParameter Record(int code, const QString& valor, const QString& parA = {},
                             const QString& parB = {}) {
        return Quantity(QString(), code, valor, parA, parB);
    }

    // Shared by every draw and redraw in a test; RegressionFollowsTheFits switches its residuals
    // box off.
    TInputContext context;
};

} // namespace

TEST_F(InputSampling, KindsFromAFixedSeed) {
    std::vector<double> s(100000);

    ASSERT_TRUE(DrawSamples(Record(DistCode::Binomial, "10", "0.3"), s, context));
    EXPECT_TRUE(std::all_of(s.begin(), s.end(),
                            [](double x) { return x >= 0 && x <= 10 && x == std::trunc(x); }));
    EXPECT_NEAR(Mean(s), 3.0, 0.03);

    ASSERT_TRUE(DrawSamples(Record(DistCode::Triangular, "5", "2"), s, context));
    EXPECT_GE(MinValue(s), 3.0);
    EXPECT_LE(MaxValue(s), 7.0);
    EXPECT_NEAR(StdDev(s), 2 / std::sqrt(6.0), 0.01);

    ASSERT_TRUE(DrawSamples(Record(DistCode::Triangular, "5", "0"), s, context));
    EXPECT_EQ(MinValue(s), 5.0);
    EXPECT_EQ(MaxValue(s), 5.0);

    ASSERT_TRUE(DrawSamples(Record(DistCode::Constante, "2.5"), s, context));
    EXPECT_EQ(StdDev(s), 0.0);
    EXPECT_EQ(s.back(), 2.5);

    TParameter normal = Record(DistCode::Normal, "10", "0.5");
    ASSERT_TRUE(DrawSamples(normal, s, context));
    EXPECT_NEAR(Mean(s), 10.0, 0.01);
    EXPECT_NEAR(StdDev(s), 0.5, 0.01);

    ASSERT_TRUE(DrawSamples(Record(DistCode::Student, "1", "5", "2"), s, context));
    EXPECT_NEAR(StdDev(s), 2 * std::sqrt(5.0 / 3.0), 0.1);

    ASSERT_TRUE(DrawSamples(Record(DistCode::UShaped, "0", "1"), s, context));
    EXPECT_NEAR(StdDev(s), 1 / std::sqrt(2.0), 0.01);

    // An empty text for this kind makes DrawSamples report false instead of throwing.
    EXPECT_FALSE(DrawSamples(Record(DistCode::Intermedio, ""), s, context));
}

// Every kind through the sampling the pages and the redraw use, against its generator called
// by hand with the arguments in their roles: the same seed must give the same draws.
TEST_F(InputSampling, EveryKindDrawsItsGeneratorWithItsArguments) {
    using TReference = std::function<long double()>;
    // A kind's record, paired with the generator call it must reduce to.
    struct TKindCase {
        const char* name;
        TParameter record;
        TReference draw;
    };
    // Takes the record by value, so each case edits its own copy.
    auto with = [](TParameter r, const std::function<void(TParameter&)>& change) {
        change(r);
        return r;
    };
    const auto student = TDeviateKind::StudentT, normal = TDeviateKind::Normal;
    // The references show how record texts map to arguments. Triangular 5 ± 2 becomes min 3, max
    // 7, mode 5, and binomial n rounds half to even (10.5 → 10, 11.5 → 12). With pooled entries
    // the pooled deviation is halved, and its degrees of freedom are cut to whole (12.9 → 12) in
    // place of Grados.
    const TKindCase cases[] = {
        {"normal", Record(DistCode::Normal, "10", "0.5"), [] { return RandGDouble(10, 0.5); }},
        {"normal with degrees of freedom",
         with(Record(DistCode::Normal, "10", "0.5"),
              [](TParameter& r) {
                  r.UseDf = true;
                  r.Grados = "7";
              }),
         [=] { return RandStudentOrNormal(7, student, 10, 0.5L); }},
        {"normal pooled",
         with(Record(DistCode::Normal, "10", ""),
              [](TParameter& r) {
                  r.UsePooled = r.UseDf = true;
                  r.S_pooled = "0.3";
                  r.df_pooled = "12.9";
                  r.Grados = "3";
              }),
         [=] { return RandStudentOrNormal(12, student, 10, 0.3L / 2); }},
        {"rectangular", Record(DistCode::Rectangular, "1", "0.2"),
         [] { return RandRectangular(1, 0.2L); }},
        {"rectangular with degrees of freedom",
         with(Record(DistCode::Rectangular, "1", "0.2"),
              [](TParameter& r) {
                  r.UseDf = true;
                  r.Grados = "10";
              }),
         [] { return RandTrapezoidal(10, 1, 0.2L); }},
        {"triangular", Record(DistCode::Triangular, "5", "2"),
         [] { return RandTriangular(3, 7, 5); }},
        {"constant", Record(DistCode::Constante, "2.5"), [] { return 2.5L; }},
        {"gamma large shape", Record(DistCode::Gamma, "2.5", "0.5"),
         [] { return RandGammaLarge(2.5L, 0.5L); }},
        {"gamma small shape", Record(DistCode::Gamma, "0.5", "2"),
         [] { return RandGammaSmall(0.5L, 2); }},
        {"exponential", Record(DistCode::Exponencial, "2"), [] { return RandExponential(2); }},
        {"beta", Record(DistCode::Beta, "2", "5"), [] { return RandBeta(2, 5); }},
        {"student", Record(DistCode::Student, "1", "5", "2"),
         [=] { return RandStudentOrNormal(5, student, 1, 2); }},
        {"poisson", Record(DistCode::Poisson, "3.5"),
         [] { return static_cast<long double>(RandPoisson(3.5L)); }},
        {"binomial rounds n to even", Record(DistCode::Binomial, "10.5", "0.3"),
         [] { return static_cast<long double>(RandBinomial(10, 0.3L)); }},
        {"binomial rounds n up", Record(DistCode::Binomial, "11.5", "0.3"),
         [] { return static_cast<long double>(RandBinomial(12, 0.3L)); }},
        {"negative binomial", Record(DistCode::NegBinomial, "2.5", "0.4"),
         [] { return static_cast<long double>(RandNegBinomial(2, 0.4L)); }},
        {"von mises", Record(DistCode::VonMises, "0.5", "3"), [] { return RandVonMises(0.5L, 3); }},
        {"cauchy", Record(DistCode::Cauchy, "1", "0.2"), [] { return RandCauchy(1, 0.2L); }},
        {"weibull", Record(DistCode::Weibull, "2", "3"), [] { return RandWeibull(2, 3); }},
        {"chi-square rounds", Record(DistCode::XiCuadrado, "3.5"), [] { return RandChiSquare(4); }},
        {"log-normal of the quantity", Record(DistCode::LogNormal, "2", "0.1", "0"),
         [] { return RandLogNormal(LogNormalOfQuantity, 2, 0.1L); }},
        {"log-normal of the logarithm", Record(DistCode::LogNormal, "2", "0.1", "1"),
         [] { return RandLogNormal(LogNormalOfLogarithm, 2, 0.1L); }},
        {"experimental normal",
         with(Record(DistCode::Experimental, "10.2", "0.07", Msg(0)),
              [](TParameter& r) { r.Grados = "2"; }),
         [=] { return RandStudentOrNormal(2, normal, 10.2L, 0.07L); }},
        {"experimental student",
         with(Record(DistCode::Experimental, "10.2", "0.07", Msg(35)),
              [](TParameter& r) { r.Grados = "2"; }),
         [=] { return RandStudentOrNormal(2, student, 10.2L, 0.07L); }},
        {"experimental pooled",
         with(Record(DistCode::Experimental, "10.2", "0.07", Msg(35)),
              [](TParameter& r) {
                  r.Grados = "3";
                  r.UsePooled = true;
                  r.S_pooled = "0.4";
                  r.df_pooled = "20";
              }),
         [=] { return RandStudentOrNormal(20, student, 10.2L, 0.4L / 2); }},
        {"u-shaped", Record(DistCode::UShaped, "1", "0.3"), [] { return RandUShaped(1, 0.3L); }},
    };
    std::vector<double> drawn(2000), expected(2000);
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reseeding to 99 before both the sampling and the reference loop lines up the two random
        // streams. The arrays must therefore match exactly, not just in distribution.
        SetRandSeed(99);
        ASSERT_TRUE(DrawSamples(c.record, drawn, context));
        SetRandSeed(99);
        for (double& x : expected)
            x = static_cast<double>(c.draw());
        EXPECT_EQ(drawn, expected);
    }

    // The regression kind's curve uncertainty: a normal deviate of the residual deviation (the
    // fits' coefficients are RegressionFollowsTheFits).
    Project project = MakeProject({"r"}, 2000);
    // The record must be initialised and the curve connected for RedrawInput to draw it at all.
    project.ParameterList[0] = Record(DistCode::Regresion, "0", "0.25", "Ureg");
    project.ParameterList[0].Inicializado = true;
    project.CurveConnected = true;
    SetRandSeed(99);
    // An empty message means the redraw succeeded.
    ASSERT_EQ(RedrawInput(project, 0, context), QString());
    SetRandSeed(99);
    for (double& x : expected)
        x = RandGDouble(0, 0.25);
    EXPECT_EQ(project.ParameterSamples[0], TSampleArray(expected.begin(), expected.end()));
}

// Bad stored texts escape DrawSamples as exceptions rather than a false return. An empty mean
// raises ConvertError, and a Weibull shape of 1e-300 raises MathError.
TEST_F(InputSampling, BadStoredTextsRaise) {
    std::vector<double> s(10);
    EXPECT_THROW(DrawSamples(Record(DistCode::Normal, "", "1"), s, context), ConvertError);
    EXPECT_THROW(DrawSamples(Record(DistCode::Weibull, "1e-300", "1"), s, context), MathError);
}

// Five fits for four trials: with residuals off, trial i takes Term_0 of fit i. The samples are
// 0.5 to 3.5, and the fifth fit is never read.
TEST_F(InputSampling, RegressionFollowsTheFits) {
    Project p = MakeProject({"b0"}, 4);
    p.CurveConnected = true;
    for (int i = 0; i < 5; ++i) {
        TRegResultados fit;
        fit.Term_0 = 0.5L + i;
        p.RegressionTrials.push_back(fit);
    }
    p.ParameterList[0] = Record(DistCode::Regresion, "0.5", "0.1", "B0");
    context.CheckBoxResiduals = false;
    EXPECT_EQ(RedrawInput(p, 0, context), "");
    EXPECT_EQ(p.ParameterSamples[0], (TSampleArray{0.5, 1.5, 2.5, 3.5}));

    // Fits that do not cover every trial are not read.
    p.RegressionTrials.resize(2);
    // Two fits for four trials are refused with the same message as a missing curve, and the input
    // ends uninitialised.
    EXPECT_EQ(RedrawInput(p, 0, context), "There is no connected curve");
    EXPECT_FALSE(p.ParameterList[0].Inicializado);

    // Without a connected curve the input becomes uninitialised.
    p.ParameterList[0].Inicializado = true;
    p.CurveConnected = false;
    // No message comes back even though the input ends uninitialised.
    EXPECT_EQ(RedrawInput(p, 0, context), "");
    EXPECT_FALSE(p.ParameterList[0].Inicializado);
}

// ApplyPage checks the page first, then draws. It writes the record and the samples only when both
// steps succeed.
TEST_F(InputSampling, ApplyIsAllOrNothing) {
    Project p = MakeProject({"y", "a", "b"}, 1000);
    const TSampleArray before = p.ParameterSamples[1];

    TPageEntries e;
    e.Edit1_Normal = "abc";
    e.Edit2_Normal = "1";
    // A non-number stops at the page with exactly one message and no draw.
    TApplyOutcome o = ApplyPage(p, 1, DistCode::Normal, e, context);
    EXPECT_FALSE(o.committed);
    ASSERT_EQ(o.page.messages.size(), 1u);
    EXPECT_EQ(o.page.messages[0].text, "abc is not a Real number");
    EXPECT_FALSE(p.ParameterList[1].Inicializado);

    // The page passes but the draw fails: the record and the samples stay as they were.
    e.Edit1_Weibull = "1e-300";
    e.Edit2_Weibull = "1";
    o = ApplyPage(p, 1, DistCode::Weibull, e, context);
    EXPECT_FALSE(o.committed);
    EXPECT_EQ(o.page.status, TPageStatus::Rejected);
    EXPECT_EQ(o.page.messages.back().text, "Floating point overflow");
    // Distribucion keeps the 0 of the default record.
    EXPECT_EQ(p.ParameterList[1].Distribucion, 0);
    EXPECT_EQ(p.ParameterSamples[1], before);

    e.Edit1_Normal = "10";
    e.Edit2_Normal = "2";
    o = ApplyPage(p, 1, DistCode::Normal, e, context);
    EXPECT_TRUE(o.committed);
    EXPECT_TRUE(p.ParameterList[1].Inicializado);
    EXPECT_EQ(p.ParameterList[1].Nombre, "a");
    EXPECT_NEAR(p.ParameterList[1].stddev, 2.0, 0.2);
    // For a normal input, the stored deviation is that of the samples just drawn, not the entered
    // 2.
    EXPECT_DOUBLE_EQ(p.ParameterList[1].stddev, StdDev(p.ParameterSamples[1]));
    EXPECT_EQ(p.ParameterSamples[1].size(), 1000u);

    // NextRow moves down the rows and wraps from the last one back to row 1. With two rows it
    // stays on 1, and row 0 is not returned in these cases.
    EXPECT_EQ(NextRow(3, 4), 1);
    EXPECT_EQ(NextRow(1, 2), 1);
    EXPECT_EQ(NextRow(1, 4), 2);
}

// The apply's verdict carries every message to show: an empty required entry says so, unless
// the page said why already.
TEST_F(InputSampling, IncompletePageCarriesItsMessage) {
    const QString noValues = "information: Values have not been entered therefore probability "
                             "distribution will no be assigned";
    // Each case fills some entries and lists the messages the page must report, each prefixed with
    // its kind.
    struct Case {
        const char* name;
        std::function<void(TPageEntries&)> fill;
        QStringList messages;
    } cases[] = {
        {"empty standard deviation", [](TPageEntries& e) { e.Edit1_Normal = "1"; }, {noValues}},
        {"nothing entered", [](TPageEntries&) {}, {noValues}},
        {"certificate with k 0",
         [](TPageEntries& e) {
             e.Edit1_Normal = "5";
             e.Edit2_Normal = "9";
             e.CheckBoxUseReport = true;
             e.Edit3_Normal = "0.2";
             // A 0 in this entry brings its own error, which then stands alone without the
             // empty-entry notice.
             e.Edit4_Normal = "0";
         },
         {"error: 0 is not a Real number > 0"}},
    };
    for (const Case& c : cases) {
        // A fresh project per case keeps one case's outcome out of the next.
        Project p = MakeProject({"y", "a"}, 100);
        TPageEntries e;
        c.fill(e);
        const TApplyOutcome o = ApplyPage(p, 1, DistCode::Normal, e, context);
        EXPECT_EQ(o.page.status, TPageStatus::Incomplete) << c.name;
        EXPECT_FALSE(o.committed) << c.name;
        QStringList shown;
        for (const TPageMessage& m : o.page.messages)
            shown << (m.kind == TMessageKind::Information ? "information: " : "error: ") + m.text;
        EXPECT_EQ(shown, c.messages) << c.name;
    }
}

TEST_F(InputSampling, ExperimentalRedrawKeepsItsUncertainty) {
    for (const bool student : {true, false}) {
        Project p = MakeProject({"x"}, 2000);
        TPageEntries e;
        // The memo starts with the mode tag, then three readings of mean 10.2 and deviation 0.1.
        // The applied uncertainty is 0.1/√3 ≈ 0.0577.
        e.MemoValues = "Directa\r\n10.1\r\n10.3\r\n10.2";
        e.RadioButton7 = student;
        ASSERT_TRUE(ApplyPage(p, 0, DistCode::Experimental, e, context).committed);
        const double applied = p.ParameterList[0].stddev;
        EXPECT_NEAR(applied, 0.1 / std::sqrt(3.0), 1e-12);
        EXPECT_NEAR(Mean(p.ParameterSamples[0]), 10.2, 0.05);
        EXPECT_EQ(RedrawInput(p, 0, context), "");
        // The stored uncertainty, not the deviation of the new samples, must survive the redraw
        // for both the Student and the normal choice.
        EXPECT_NEAR(p.ParameterList[0].stddev, applied, 1e-9) << student;
    }
}

// A pass over every input draws each into the array the input before it gave up: the samples
// are those of one redraw after another, and an input that fails keeps its own.
TEST_F(InputSampling, PassEqualsOneRedrawAfterAnother) {
    // 70000 trials keep the deviation check below within 0.05 of 2.
    Project pass = MakeProject({"a", "b", "c", "d"}, 70000);
    pass.ParameterList[0] = Record(DistCode::Normal, "10", "2");
    pass.ParameterList[1] = Record(DistCode::Normal, "bad", "1");
    pass.ParameterList[2] = Record(DistCode::Rectangular, "0", "1");
    pass.ParameterList[3] = Record(DistCode::Constante, "4");
    // Input 1 cannot be drawn and must keep these sevens. The pass reports it as its single
    // failure and goes on.
    pass.ParameterSamples[1].assign(70000, 7.0);
    // The copy is taken before any draw, so both projects start from the same records and arrays.
    Project single = pass;
    // One seed serves both the pass and the loop of redraws in index order. Equal arrays show that
    // the pass draws the inputs in that order from the same stream.
    SetRandSeed(5);
    ASSERT_EQ(LlenarMuestreoAleatorio(pass, context).size(), 1u);
    SetRandSeed(5);
    for (int i = 0; i < 4; ++i)
        RedrawInput(single, i, context);
    EXPECT_EQ(pass.ParameterSamples, single.ParameterSamples);
    EXPECT_EQ(pass.ParameterSamples[1], TSampleArray(70000, 7.0));
    // Each drawn input's stored deviation equals that of its samples.
    for (int i : {0, 2, 3})
        EXPECT_DOUBLE_EQ(pass.ParameterList[i].stddev, StdDev(pass.ParameterSamples[i])) << i;
    EXPECT_NEAR(pass.ParameterList[0].stddev, 2.0, 0.05);
}

TEST_F(InputSampling, TrialCountChanges) {
    Project p = MakeProject({"y", "a", "b", "c"}, 500);
    // Index 0 is the result quantity; the pass and the count changes skip it.
    p.ParameterList[0] = Record(DistCode::Resultado, "");
    p.ParameterList[1] = Record(DistCode::Rectangular, "0", "1");
    p.ParameterList[2] = Record(DistCode::Normal, "bad", "1"); // from a damaged file
    p.ParameterList[3] = Record(DistCode::Constante, "4");
    const std::vector<TRedrawFailure> pass = LlenarMuestreoAleatorio(p, context);
    // Only input 2 fails; its text comes back in the pass's list, and the input is left
    // uninitialised.
    ASSERT_EQ(pass.size(), 1u);
    EXPECT_EQ(pass[0].text, "'bad' is not a valid floating point value");
    EXPECT_FALSE(p.ParameterList[2].Inicializado);
    EXPECT_TRUE(p.ParameterList[3].Inicializado); // the pass went on
    // Marking it initialised again lets the grow try it a second time.
    p.ParameterList[2].Inicializado = true;

    // Growing redraws every input; the one that cannot be drawn becomes uninitialised.
    const TTrialCountChange grow = ChangeTrialCount(p, 600, context);
    EXPECT_TRUE(grow.changed);
    ASSERT_EQ(grow.failures.size(), 1u);
    EXPECT_EQ(grow.failures[0].index, 2);
    EXPECT_FALSE(p.ParameterList[2].Inicializado);
    EXPECT_EQ(p.SampledTrials, 600);
    // The array that MakeProject zero-filled to 500 ends empty.
    EXPECT_TRUE(p.ParameterSamples[0].empty()); // the result is never drawn
    for (size_t i = 1; i < p.ParameterSamples.size(); ++i)
        EXPECT_EQ(p.ParameterSamples[i].size(), 600u);
    // The last slot is new, so the rectangular draw must have replaced its zero.
    EXPECT_NE(p.ParameterSamples[1][599], 0.0);
    EXPECT_EQ(p.ParameterSamples[3][599], 4.0);
    int firstUninitialised = 0;
    // CheckReady also returns, through the pointer, the index of the first uninitialised input.
    EXPECT_FALSE(CheckReady(p, &firstUninitialised));
    EXPECT_EQ(firstUninitialised, 2);

    // Shrinking keeps the first samples and draws nothing.
    const TSampleArray grown = p.ParameterSamples[1];
    const double stddev = p.ParameterList[1].stddev;
    // Shrinking only truncates: the first 400 grown samples stay, and the stored deviation is not
    // recomputed.
    ChangeTrialCount(p, 400, context);
    EXPECT_EQ(p.ParameterSamples[1], TSampleArray(grown.begin(), grown.begin() + 400));
    EXPECT_EQ(p.ParameterList[1].stddev, stddev);
    EXPECT_EQ(p.SampledTrials, 400);
    // A count equal to the current one, or 0, changes nothing.
    EXPECT_FALSE(ChangeTrialCount(p, 400, context).changed);
    EXPECT_FALSE(ChangeTrialCount(p, 0, context).changed);

    p.ParameterList[2] = Record(DistCode::Constante, "1");
    EXPECT_TRUE(CheckReady(p));
    // An empty project is never ready.
    EXPECT_FALSE(CheckReady(Project{}));
}

TEST_F(InputSampling, GrowingDisconnectsTheCurve) {
    Project p = MakeProject({"r"}, 10);
    p.CurveConnected = true;
    p.ParameterList[0] = Record(DistCode::Regresion, "0", "0.1", "B0");
    // Fits cannot cover a larger count, so the grow disconnects the curve and uninitialises the
    // regression input.
    const TTrialCountChange change = ChangeTrialCount(p, 20, context);
    EXPECT_TRUE(change.curveDisconnected);
    EXPECT_FALSE(p.CurveConnected);
    EXPECT_FALSE(p.ParameterList[0].Inicializado);
}

// The rows agree with index × 270 / (rowCount − 2) cut to whole pixels, and 0 when that divisor is
// 0. For example, 150 of 301 gives 40500 / 299 ≈ 135.45 → 135, and 2 of 301 gives 1.8 → 1.
TEST_F(InputSampling, ProgressWidth) {
    struct Case {
        int index, rowCount, width;
    };
    const Case cases[] = {
        {1, 2, 0}, // one quantity: no division by zero
        {1, 3, 270},
        {1, 5, 90},
        {3, 5, 270},
        // More quantities than pixels: the bar still moves, and fills at the last row.
        {1, 301, 0},
        {2, 301, 1},
        {150, 301, 135},
        {299, 301, 270},
        {1, 5001, 0},
        {2500, 5001, 135},
        {4999, 5001, 270},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressWidth(c.index, c.rowCount), c.width) << c.index << " of " << c.rowCount;
}
