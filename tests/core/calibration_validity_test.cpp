// The validity tests of the straight-line model and their report: the tests' verdicts at their
// boundaries, the critical values at both ends of each table and beyond it, the report's fixed
// lines on a noisy line, and sections that cannot be formed reading "indeterminate".

#include "calibration/validityreport.h"
#include "calibration/validitytests.h"
#include "platform/errors.h"
#include "platform/numconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace VelmoraStats;

// y = 2x + 1 with a small, irregular noise; Y kind Normal with unequal u and 3 replicates.
TEvalRegInput NoisyLine(int n) {
    TEvalRegInput in;
    for (int i = 1; i <= n; ++i) {
        in.x.push_back(i);
        in.y.push_back(2.0 * i + 1.0 + 0.05 * std::sin(1.7 * i * i));
        in.uy.push_back(0.02 + 0.002 * (i % 3));
        in.dof.push_back(2);
    }
    in.KindY = UncertaintyKind::Normal;
    return in;
}

int IndexOf(const QStringList& lines, const QString& start) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(start)) return i;
    return -1;
}

TEST(ValidityTables, CriticalValuesAtTheEndsAndBeyond) {
    // Ryan-Joiner: the table from 5 to 65, the published approximation elsewhere.
    auto approx = [](double n) {
        return static_cast<float>(1.0063 - 0.1288 / std::sqrt(n) - 0.6118 / n + 1.3505 / (n * n));
    };
    EXPECT_FLOAT_EQ(RyanJoinerCritical(4), approx(4));
    EXPECT_FLOAT_EQ(RyanJoinerCritical(5), 0.88f);
    EXPECT_FLOAT_EQ(RyanJoinerCritical(65), 0.981f);
    EXPECT_FLOAT_EQ(RyanJoinerCritical(66), approx(66));
    EXPECT_FLOAT_EQ(RyanJoinerCritical(100), approx(100));
    EXPECT_NEAR(RyanJoinerCritical(66), 0.981, 0.001); // no step where the table ends

    // Chi-square: published to 30 degrees of freedom, the exact quantile above.
    EXPECT_FLOAT_EQ(ChiSquareCritical(3), 7.815f);
    EXPECT_FLOAT_EQ(ChiSquareCritical(10), 18.31f);
    EXPECT_FLOAT_EQ(ChiSquareCritical(30), 43.77f);
    EXPECT_NEAR(ChiSquareCritical(31), 44.985, 0.001);
    EXPECT_NEAR(ChiSquareCritical(64), 83.675, 0.001);
    EXPECT_NEAR(ChiSquareCritical(99), 123.225, 0.001);

    // F: the published points to 35 denominator degrees of freedom, then the fixed values.
    EXPECT_FLOAT_EQ(FCritical(1, 1), 161.45f);
    EXPECT_FLOAT_EQ(FCritical(1, 10), 4.9646f);
    EXPECT_FLOAT_EQ(FCritical(2, 3), 9.552f);
    EXPECT_FLOAT_EQ(FCritical(3, 35), 2.874f);
    EXPECT_FLOAT_EQ(FCritical(1, 39), 4.0f);
    EXPECT_FLOAT_EQ(FCritical(2, 38), 3.2f);
    EXPECT_FLOAT_EQ(FCritical(3, 97), 2.8f);

    // Durbin-Watson: published bounds, interpolated between the fifth n beyond 40.
    const struct {
        int n;
        float dL, dU;
    } bounds[] = {{4, 0.595f, 2.009f},  {5, 0.527f, 1.544f},          {6, 0.61f, 1.4f},
                  {15, 1.077f, 1.361f}, {20, 1.201f, 1.411f}, {30, 1.352f, 1.489f},
                  {31, 1.363f, 1.496f}, {40, 1.442f, 1.544f}, {42, 1.4552f, 1.5528f},
                  {65, 1.567f, 1.629f}, {66, 1.5702f, 1.6314f}, {100, 1.654f, 1.694f},
                  {250, 1.654f, 1.694f}};
    for (const auto& b : bounds) {
        float dL = -1, dU = -1;
        DurbinWatsonBounds(b.n, dL, dU);
        EXPECT_NEAR(dL, b.dL, 1e-5) << b.n;
        EXPECT_NEAR(dU, b.dU, 1e-5) << b.n;
    }
    for (int n = 31; n <= 100; ++n) { // the bounds rise with n and dL stays below dU
        float a, b, c, d;
        DurbinWatsonBounds(n - 1, a, b);
        DurbinWatsonBounds(n, c, d);
        EXPECT_GT(c, a) << n;
        EXPECT_GT(d, b) << n;
        EXPECT_LT(c, d) << n;
    }
}

TEST(ValidityTests, VerdictsAtTheirBoundaries) {
    // Residuals at their own normal scores correlate perfectly.
    {
        TArray_de_Reales e = {-1.2, -0.5, 0.0, 0.5, 1.2};
        float r = 0, critical = 0;
        EXPECT_TRUE(RyanJoinerTest(e, r, critical));
        EXPECT_GT(r, 0.97f);
        EXPECT_FLOAT_EQ(critical, 0.88f);
        // One outlier far off the normal line.
        TArray_de_Reales skewed = {0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 10};
        EXPECT_FALSE(RyanJoinerTest(skewed, r, critical));
        TArray_de_Reales flat(6, 0.25);
        EXPECT_THROW(RyanJoinerTest(flat, r, critical), MathError);
    }
    // RESET: above 35 degrees of freedom the fixed values; an F equal to its critical passes.
    {
        std::array<double, 3> F{}, Fcrit{};
        EXPECT_TRUE(RamseyResetTest(40, {0.99, 0.99, 0.99, 0.99}, F, Fcrit));
        EXPECT_EQ(Fcrit[0], 4.0f);
        EXPECT_EQ(Fcrit[1], 3.2f);
        EXPECT_EQ(Fcrit[2], 2.8f);
        // F_1 = (0.5 - 0.46875) / (0.5 / 64) = 4 exactly, equal to its critical value: passes.
        double f = 0, fc = 0;
        EXPECT_TRUE(RamseyResetStep(65, 1, 0.46875, 0.5, f, fc));
        EXPECT_EQ(f, 4.0);
        EXPECT_EQ(fc, 4.0);
        EXPECT_FALSE(RamseyResetStep(65, 1, 0.46, 0.5, f, fc));
        EXPECT_FALSE(RamseyResetTest(40, {0.5, 0.9, 0.5, 0.5}, F, Fcrit));
        EXPECT_THROW(RamseyResetTest(10, {0.9, 1.0, 0.95, 0.95}, F, Fcrit), MathError);
    }
    // Bartlett: equal uncertainties give B = 0; no statistic without variance or replicates.
    {
        double critical = 0, B = 1;
        EXPECT_TRUE(BartlettTest({0.1, 0.1, 0.1, 0.1}, {2, 2, 2, 2}, critical, B));
        EXPECT_EQ(B, 0.0);
        EXPECT_FLOAT_EQ(critical, 7.815f);
        EXPECT_FALSE(BartlettTest({0.01, 0.01, 1, 1, 0.01}, {4, 4, 4, 4, 4}, critical, B));
        EXPECT_THROW(BartlettTest({0.1, 0.0, 0.1}, {2, 2, 2}, critical, B), MathError);
        EXPECT_THROW(BartlettTest({0.1, 0.2, 0.1}, {0, 0, 0}, critical, B), MathError);
    }
    // Durbin-Watson: alternating residuals are rejected; all zero has no statistic.
    {
        TArray_de_Reales alternating;
        for (int i = 0; i < 10; ++i) alternating.push_back(i % 2 ? -1.0 : 1.0);
        double DW, dL, dU, l4, u4;
        EXPECT_FALSE(DurbinWatsonTest(alternating, DW, dL, dU, l4, u4));
        EXPECT_DOUBLE_EQ(DW, 3.6);
        EXPECT_NEAR(u4, 4 - 1.32, 1e-6);
        EXPECT_THROW(DurbinWatsonTest(TArray_de_Reales(8, 0.0), DW, dL, dU, l4, u4), MathError);
    }
}

TEST(ValidityReport, FixedLinesOfANoisyLine) {
    const TEvalRegInput in = NoisyLine(10);
    TEvalRegValues values;
    const QStringList lines = EvalRegReport(in, &values);
    ASSERT_GE(lines.size(), 70);

    // The straight line by its closed form, independent of the solver.
    double mx = 0, my = 0;
    for (int i = 0; i < 10; ++i) mx += in.x[i] / 10, my += in.y[i] / 10;
    double sxy = 0, sxx = 0;
    for (int i = 0; i < 10; ++i) sxy += (in.x[i] - mx) * (in.y[i] - my), sxx += (in.x[i] - mx) * (in.x[i] - mx);
    const double b1 = sxy / sxx, b0 = my - b1 * mx;

    EXPECT_EQ(lines[0], "VELMORA LINEAR REGRESSION ANALYSIS");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Linear Model Coefficients: Y = B0 + B1.X");
    EXPECT_EQ(lines[3], "Intercept(B0) = " + FormatFloat("0.0000000e-0", b0));
    EXPECT_EQ(lines[4], "B1 = " + FormatFloat("0.0000000e-0", b1));
    EXPECT_NEAR(b0, 1, 0.05);
    EXPECT_NEAR(b1, 2, 0.01);
    EXPECT_EQ(lines[8], "Inv. two-tailed Student's t Dist. (significance 95%) = 2.366");
    EXPECT_TRUE(lines[9].startsWith("t-statistic = "));
    EXPECT_TRUE(lines[9].endsWith(" (Strong linear correlation)"));
    EXPECT_NEAR(values.EvalTCritical, 2.366, 5e-4);
    EXPECT_EQ(lines[11], "Second-Order Model Coefficients: Y = B0 + B1.X + B2.X^2");
    EXPECT_TRUE(lines[15].startsWith("Correlation coefficient (R)  = "));
    EXPECT_EQ(lines[32], "KEY ASSUMPTIONS OF LINENAR REGRESSION");
    EXPECT_EQ(lines[35], "---------------");
    EXPECT_EQ(lines[54], "3.- HOMOSCEDASTICITY");
    EXPECT_EQ(lines[55], "---------------------");
    // Bartlett's three lines in place of the one of a constant Y.
    EXPECT_EQ(lines[58].left(13), "Bartlett B = ");
    EXPECT_EQ(lines[64], "(Durbin\u2013Watson test for residuals autocorrelation)");
    EXPECT_EQ(lines.size(), 70);
    const QString verdict = lines.last();
    EXPECT_TRUE(verdict == "Independence assumption: SUCCESSFUL " ||
                verdict == "Independence assumption: REJECTED" ||
                verdict.startsWith("Independence assumption: indeterminate (Durbin-Watson"))
        << verdict.toStdString();
}

// Each order's standard error divides its residual sum of squares by n minus its number of
// coefficients. Nine points built from the orthogonal polynomials of 9 equally spaced x: the
// fit of order p keeps the terms up to p, so its residual sum of squares is the sum of
// c_j^2 |P_j|^2 over the terms above p.
TEST(ValidityReport, StandardErrorsUseTheResidualDegreesOfFreedomOfEachOrder) {
    const double P[5][9] = {{28, 7, -8, -17, -20, -17, -8, 7, 28},
                            {-14, 7, 13, 9, 0, -9, -13, -7, 14},
                            {14, -21, -11, 9, 18, 9, -11, -21, 14},
                            {-4, 11, -4, -9, 0, 9, 4, -11, 4},
                            {4, -17, 22, 1, -20, 1, 22, -17, 4}};
    const double norms[5] = {2772, 990, 2002, 468, 1980};
    const double c[5] = {0.01, 0.004, 0.002, 0.003, 0.001}; // of P_2 to P_6
    TEvalRegInput in = NoisyLine(9);
    for (int i = 0; i < 9; ++i) {
        in.x[i] = 1001 + i;
        in.y[i] = 2 + 0.5 * (i - 4);
        for (int j = 0; j < 5; ++j)
            in.y[i] += c[j] * P[j][i];
    }
    TEvalRegValues v;
    EvalRegReport(in, &v);
    const double got[4] = {v.EvalLinearStdError, v.EvalOrder2StdError, v.EvalOrder3StdError,
                           v.EvalOrder4StdError};
    for (int order = 1; order <= 4; ++order) {
        double ss = 0;
        for (int j = order - 1; j < 5; ++j)
            ss += c[j] * c[j] * norms[j];
        EXPECT_NEAR(got[order - 1] / std::sqrt(ss / (9 - (order + 1))), 1, 1e-9) << order;
    }
}

TEST(ValidityReport, EveryTableEndGivesAVerdict) {
    for (int n : {4, 5, 6, 30, 31, 65, 66, 100}) {
        const QStringList lines = EvalRegReport(NoisyLine(n));
        for (const char* section : {"Normality assumption: ", "Linearity assumption: ",
                                    "Homoscedasticity assumption: ", "Independence assumption: "}) {
            const int at = IndexOf(lines, section);
            ASSERT_GE(at, 0) << n << section;
            const QString v = lines[at];
            const bool decided = v.contains("SUCCESSFUL") || v.contains("REJECTED") ||
                                 v.contains("indecision zone");
            EXPECT_TRUE(decided) << n << " " << v.toStdString();
        }
        // Orders with as many terms as points are not fitted.
        const int fourth = IndexOf(lines, "Fourth-Order Model");
        EXPECT_EQ(lines[fourth + 1] == "indeterminate (no fit: too few points)", n <= 5) << n;
        const int third = IndexOf(lines, "Third-Order Model");
        EXPECT_EQ(lines[third + 1] == "indeterminate (no fit: too few points)", n <= 4) << n;
    }
}

// A linearity verdict claims only the orders whose F could be formed.
TEST(ValidityReport, LinearityVerdictNamesTheOrdersTested) {
    const struct {
        int n;
        const char* suffix;
    } cases[] = {
        {4, "(tested: second order; indeterminate: third and fourth order)"},
        {5, "(tested: second and third order; indeterminate: fourth order)"},
        {6, ""},
    };
    for (const auto& c : cases) {
        const QStringList lines = EvalRegReport(NoisyLine(c.n));
        const QString verdict = lines[IndexOf(lines, "Linearity assumption: ")];
        const QString rest = verdict.mid(verdict.indexOf(' ', 22) + 1);
        EXPECT_TRUE(verdict.startsWith("Linearity assumption: SUCCESSFUL ") ||
                    verdict.startsWith("Linearity assumption: REJECTED "))
            << verdict.toStdString();
        EXPECT_EQ(rest, QString::fromLatin1(c.suffix)) << c.n;
    }
}

TEST(ValidityReport, AnUndefinedStatisticLeavesTheRestWritten) {
    // Points exactly on a line: no residual spread, so normality and independence are
    // undefined; the fits and the homoscedasticity section are still written.
    TEvalRegInput exact = NoisyLine(8);
    for (size_t i = 0; i < exact.x.size(); ++i) exact.y[i] = 3.0 * exact.x[i] - 2.0;
    QStringList lines = EvalRegReport(exact);
    EXPECT_EQ(lines[IndexOf(lines, "Normality assumption")],
              "Normality assumption: indeterminate (undefined statistic)");
    EXPECT_EQ(lines[IndexOf(lines, "Independence assumption")],
              "Independence assumption: indeterminate (undefined statistic)");
    EXPECT_EQ(lines[IndexOf(lines, "B1 = ")], "B1 = 3.0000000e0");
    EXPECT_GE(IndexOf(lines, "Bartlett B = "), 0);

    // A single replicate: Bartlett has no degrees of freedom.
    TEvalRegInput single = NoisyLine(8);
    single.dof.assign(8, 0);
    lines = EvalRegReport(single);
    EXPECT_TRUE(lines[IndexOf(lines, "Homoscedasticity assumption")].contains("indeterminate"));
    EXPECT_FALSE(lines[IndexOf(lines, "Normality assumption")].contains("indeterminate"));
    EXPECT_GE(IndexOf(lines, "DW = "), 0);

    // Y kinds 0 and 4: the single "indeterminate" line.
    for (int kind : {UncertaintyKind::None, UncertaintyKind::Constant}) {
        TEvalRegInput in = NoisyLine(8);
        in.KindY = kind;
        lines = EvalRegReport(in);
        const int at = IndexOf(lines, "3.- HOMOSCEDASTICITY");
        EXPECT_EQ(lines[at + 4], "Homoscedasticity assumption: indeterminate (dependent variable "
                                 "with undefined variance)");
        EXPECT_EQ(lines[at + 5], "");
        EXPECT_EQ(lines[at + 6], "4.- INDEPENDENCE");
    }

    // All X equal: no line fits, every section still has its line.
    TEvalRegInput vertical = NoisyLine(6);
    vertical.x.assign(6, 2.0);
    lines = EvalRegReport(vertical);
    EXPECT_GE(IndexOf(lines, "Linear model: indeterminate"), 0);
    EXPECT_GE(IndexOf(lines, "Independence assumption: indeterminate"), 0);
    EXPECT_GE(IndexOf(lines, "Bartlett B = "), 0);
}

TEST(ValidityReport, ReadsTheGridByTheYKind) {
    TCalibrationGrid grid;
    grid.SetObservations(4);
    for (int i = 0; i < 4; ++i)
        grid.Rows[static_cast<size_t>(i)] = {QString::number(i + 1), "", QString::number(2 * i + 1), "0.3"};
    grid.Replicates = 5;
    const struct {
        int kind;
        double u;
    } kinds[] = {{UncertaintyKind::Normal, 0.3},
                 {UncertaintyKind::Rectangular, 0.3 / std::sqrt(3.0)},
                 {UncertaintyKind::Triangular, 0.3 / std::sqrt(6.0)},
                 {UncertaintyKind::Constant, 0},
                 {UncertaintyKind::None, 0}};
    for (const auto& k : kinds) {
        grid.KindY = k.kind;
        const TEvalRegInput in = ReadEvalRegInput(grid);
        ASSERT_EQ(in.x.size(), 4u);
        EXPECT_EQ(in.y[3], 7.0);
        EXPECT_DOUBLE_EQ(in.uy[0], k.u) << k.kind;
        EXPECT_EQ(in.dof[0], 4);
    }
    // A constant Y does not read its (empty) u column; a comma separator is refused.
    grid.KindY = UncertaintyKind::Constant;
    grid.Rows[0][3] = "";
    EXPECT_NO_THROW(ReadEvalRegInput(grid));
    grid.Rows[1][2] = "3,5";
    EXPECT_THROW(ReadEvalRegInput(grid), ConvertError);
}

} // namespace
