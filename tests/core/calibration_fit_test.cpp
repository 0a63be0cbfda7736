// The Monte Carlo curve fit: exact data, the methods, the zero-intercept option, the block
// boundaries, the seeded spread of the coefficients and the summary; the curve files.

#include "calibration/curvefile.h"
#include "calibration/curvefit.h"
#include "calibration/leastsquares.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "texts/messagetable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds fit input from two columns, with one u(X) and one u(Y) shared by every point. Both kinds
// default to 4, and with kind 4 on both axes every trial below holds the typed data's fit.
TCalibrationData Data(std::vector<double> x, std::vector<double> y, int kindX = 4, int kindY = 4,
                      double ux = 0, double uy = 0) {
    TCalibrationData d;
    d.x = std::move(x);
    d.y = std::move(y);
    d.ux.assign(d.x.size(), ux);
    d.uy.assign(d.x.size(), uy);
    d.KindX = kindX;
    d.KindY = kindY;
    return d;
}

const std::vector<double> kX{1, 2, 3, 4, 5};
const std::vector<double> kLine{3, 5, 7, 9, 11};            // y = 2x + 1
// Their line is y = 1.09 + 1.97x, from Sxy 19.7 over Sxx 10 about the means 3 and 7.
const std::vector<double> kY{3.1, 4.9, 7.2, 8.8, 11.0};     // the scattered points

TEST(CalculateFit, ExactLineInEveryTrialByEveryMethod) {
    // With exact data every one of the 1001 trials must hold y = 1 + 2x to within 1e-14, whatever
    // the method. The pass with 2 fits the straight lines, and the pass with 3 then adds the
    // second-order terms to the same trials.
    for (TFitMethod method : {TFitMethod::OLS, TFitMethod::ILS, TFitMethod::TLS}) {
        SCOPED_TRACE(static_cast<int>(method));
        TCalibrationData d = Data(kX, kLine);
        d.Method = method;
        std::vector<TRegResultados> trials;
        calculate_fit(d, 2, 1001, trials);
        calculate_fit(d, 3, 1001, trials);
        ASSERT_EQ(trials.size(), 1001u);
        for (const TRegResultados& t : trials) {
            EXPECT_NEAR(t.Term_0, 1, 1e-14);
            EXPECT_NEAR(t.Term_1, 2, 1e-14);
            EXPECT_NEAR(t.correl, 1, 1e-14);
            if (method == TFitMethod::OLS) {
                EXPECT_NEAR(t.Ord2Term_0, 1, 1e-13);
                EXPECT_NEAR(t.Ord2Term_1, 2, 1e-13);
                EXPECT_NEAR(t.Ord2Term_2, 0, 1e-14);
                EXPECT_NEAR(t.Ord2correl, 1, 1e-14);
            } else { // no second-order curve by the inverse and total methods
                // Here the second-order fields stay exactly 0, and SecondOrderFitted is true only
                // for ordinary least squares.
                EXPECT_EQ(t.Ord2Term_0, 0);
                EXPECT_EQ(t.Ord2Term_2, 0);
                EXPECT_EQ(t.Ord2correl, 0);
            }
        }
        const TCalibrationCurve c = SummariseFit(d, trials, 3);
        EXPECT_NEAR(c.CurveB0, 1, 1e-14);
        EXPECT_NEAR(c.CurveB1, 2, 1e-14);
        // Exact data give no spread, so the standard deviations are exactly 0, not merely small.
        EXPECT_EQ(c.CurveB0StdDev, 0);
        EXPECT_EQ(c.CurveB1StdDev, 0);
        EXPECT_NEAR(c.CurveR2, 1, 1e-14);
        EXPECT_EQ(c.SecondOrderFitted(), method == TFitMethod::OLS);
    }
}

TEST(CalculateFit, ZeroInterceptOnThePoints) {
    // Three trials of exact data through the origin, with trial 1 checked. Sum xy = 3.1 + 9.8 +
    // 21.6 + 35.2 + 55 = 124.7 and sum x^2 = 55, so the slope is about 2.2673.
    TCalibrationData d = Data(kX, kY);
    d.OriginForced = true;
    std::vector<TRegResultados> trials;
    calculate_fit(d, 2, 3, trials);
    calculate_fit(d, 3, 3, trials);
    const double sxy = 124.7, sx2 = 55; // the slope through the origin: sum xy / sum x^2
    EXPECT_NEAR(trials[1].Term_0, 0, 1e-14);
    EXPECT_NEAR(trials[1].Term_1, sxy / sx2, 1e-14);
    // Second order on the columns x and x^2 (exact rational solution of these doubles).
    EXPECT_EQ(trials[1].Ord2Term_0, 0);
    EXPECT_NEAR(trials[1].Ord2Term_1, 2.744968944099379, 1e-13);
    EXPECT_NEAR(trials[1].Ord2Term_2, -0.11677018633540377, 1e-13);

    // By the inverse method the intercept is 0 and the slope 1/b of x = b y.
    d.Method = TFitMethod::ILS;
    calculate_fit(d, 2, 3, trials);
    // Sum y^2 = 9.61 + 24.01 + 51.84 + 77.44 + 121 = 283.9, giving an inverse slope of 283.9 /
    // 124.7, about 2.2767.
    const double syy = 3.1 * 3.1 + 4.9 * 4.9 + 7.2 * 7.2 + 8.8 * 8.8 + 121;
    EXPECT_EQ(trials[1].Term_0, 0);
    EXPECT_NEAR(trials[1].Term_1, syy / sxy, 1e-13);
}

TEST(CalculateFit, EveryTrialAcrossBlocksIsFitted) {
    // Y is drawn (kind 1, u 0.1) over counts that reach past kFitBlockTrials, as the index below
    // requires. The trials on either side of the block boundary must differ, and the very last
    // trial must hold a fitted line, so no trial past a boundary is left unfitted.
    TCalibrationData d = Data(kX, kY, 4, 1, 0, 0.1);
    for (int iterations : {100001, 150001}) {
        std::vector<TRegResultados> trials;
        std::vector<int> progress;
        SetRandSeed(11);
        calculate_fit(d, 2, iterations, trials, [&](int p) { progress.push_back(p); });
        ASSERT_EQ(trials.size(), static_cast<size_t>(iterations));
        EXPECT_NE(trials[kFitBlockTrials - 1].Term_1, trials[kFitBlockTrials].Term_1);
        EXPECT_NE(trials.back().Term_1, 0);
        EXPECT_GT(trials.back().correl, 0.9);
        // The straight-line pass reports progress from 1 up to 50.
        EXPECT_EQ(progress.front(), 1);
        EXPECT_EQ(progress.back(), 50);
        // The second pass keeps the straight lines and reports 51..100.
        const TRegResultados first = trials[5];
        progress.clear();
        calculate_fit(d, 3, iterations, trials, [&](int p) { progress.push_back(p); });
        EXPECT_EQ(trials[5].Term_1, first.Term_1);
        EXPECT_NE(trials[5].Ord2Term_1, 0);
        EXPECT_EQ(progress.front(), 51);
        EXPECT_EQ(progress.back(), 100);
    }
}

// The coefficients' spread by the uncertainty kind of Y against the law of propagation:
// u(B1) = s / sqrt(Sxx), u(B0) = s sqrt(sum x^2 / (n Sxx)), s the standard deviation of a Y.
TEST(CalculateFit, SeededSpreadOfTheCoefficients) {
    // Kind 1 takes u as the standard deviation itself; kinds 2 and 3 take u / sqrt(3) and u /
    // sqrt(6).
    struct TCase {
        int kind;
        double u, sd; // the u column and the standard deviation it stands for
    } cases[] = {{1, 0.1, 0.1}, {2, 0.1, 0.1 / std::sqrt(3.0)}, {3, 0.1, 0.1 / std::sqrt(6.0)}};
    constexpr int kTrials = 40001;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const TCalibrationData d = Data(kX, kY, 4, c.kind, 0, c.u);
        std::vector<TRegResultados> trials;
        SetRandSeed(2024);
        calculate_fit(d, 2, kTrials, trials);
        calculate_fit(d, 3, kTrials, trials);
        const TCalibrationCurve s = SummariseFit(d, trials, 3);
        // With x = 1..5, Sxx = 10 and sum x^2 / (n Sxx) = 55 / 50, which give u1 and u0. At 40001
        // trials a mean's standard error is about u / 200.
        const double u1 = c.sd / std::sqrt(10.0), u0 = c.sd * std::sqrt(55.0 / 50);
        // Means within 4 standard errors, deviations within 3 %.
        EXPECT_NEAR(s.CurveB1, 1.97, 4 * u1 / std::sqrt(kTrials));
        EXPECT_NEAR(s.CurveB0, 1.09, 4 * u0 / std::sqrt(kTrials));
        EXPECT_NEAR(s.CurveB1StdDev / u1, 1, 0.03);
        EXPECT_NEAR(s.CurveB0StdDev / u0, 1, 0.03);
        // The typed points' B2 is 0.1 / 14 = 1/140. This comes from the orthogonal quadratic 2,
        // -1, -2, -1, 2 on x = 1..5, whose squares sum to 14; its spread per unit of Y deviation
        // is 1 / sqrt(14) = 0.2672612.
        EXPECT_NEAR(s.CurveOrd2B2, 1.0 / 140, 4 * c.sd * 0.2672612 / std::sqrt(kTrials));
        // R^2 of the reported line on the typed points.
        EXPECT_NEAR(s.CurveR2, 1 - 0.091 / 38.9, 1e-4);
    }
}

TEST(SummariseFit, FiguresOfTheScatteredPoints) {
    // Two trials of exact data are enough for the summary. SSres is 0.091, s = sqrt(0.091 / 3),
    // and Syy = 15.21 + 4.41 + 0.04 + 3.24 + 16 = 38.9.
    const TCalibrationData d = Data(kX, kY);
    std::vector<TRegResultados> trials;
    calculate_fit(d, 2, 2, trials);
    calculate_fit(d, 3, 2, trials);
    const TCalibrationCurve c = SummariseFit(d, trials, 3);
    EXPECT_EQ(c.CurvePointCount, 5);
    EXPECT_NEAR(c.CurveB0, 1.09, 1e-14);
    EXPECT_NEAR(c.CurveB1, 1.97, 1e-14);
    EXPECT_NEAR(c.CurveMeanX, 3, 1e-18);
    EXPECT_NEAR(c.CurveMeanY, 7, 1e-15);
    EXPECT_NEAR(c.CurveSxx, 10, 1e-15);
    EXPECT_NEAR(c.CurveSSResY, 0.091, 1e-14);
    EXPECT_NEAR(c.CurveResidualSd, std::sqrt(0.091 / 3), 1e-14);
    EXPECT_NEAR(c.CurveB1StdError, std::sqrt(0.091 / 3) * std::sqrt(5.0 / 50), 1e-14);
    EXPECT_NEAR(c.CurveB0StdError, std::sqrt(0.091 / 3) * std::sqrt(55.0 / 50), 1e-14);
    EXPECT_NEAR(c.CurveR2, 1 - 0.091 / 38.9, 1e-12);
    EXPECT_NEAR(c.CurveOrd2B2, 1.0 / 140, 1e-14);
    EXPECT_NEAR(c.CurveOrd2Sxx, 10, 1e-15);
    // Sxx2 = sum x^3 - sum x * sum x^2 / n = 225 - 165 = 60, and Sx2x2 = sum x^4 - (sum x^2)^2 / n
    // = 979 - 605 = 374.
    EXPECT_NEAR(c.CurveOrd2Sxx2, 225 - 15.0 * 55 / 5, 1e-12);
    EXPECT_NEAR(c.CurveOrd2Sx2x2, 979 - 55.0 * 55 / 5, 1e-12);
}

TEST(CalculateFit, FailedFitsRaiseTheirErrors) {
    // Each case raises a MathError whose text is compared. With x all 0, OLS is undetermined; with
    // y constant, TLS divides by zero. ILS fits x on y, so x all 0 gives an inverse slope of 0 to
    // divide by, and y constant leaves that fit undetermined in Y.
    struct TCase {
        const char* name;
        TFitMethod method;
        std::vector<double> x, y;
        QString message;
    } cases[] = {
        {"every x 0",
         TFitMethod::OLS,
         {0, 0, 0, 0},
         {1, 2, 3, 4},
         "The data leave the straight line undetermined: it needs 2 X values that differ in "
         "their first 12 digits"},
        {"no covariance for the axis",
         TFitMethod::TLS,
         {1, 2, 3, 4},
         {5, 5, 5, 5},
         kFloatingPointDivisionByZero},
        {"inverse slope 0",
         TFitMethod::ILS,
         {0, 0, 0, 0},
         {1, 2, 3, 4},
         kFloatingPointDivisionByZero},
        {"inverse of a flat line",
         TFitMethod::ILS,
         {1, 2, 3, 4},
         {5, 5, 5, 5},
         "The data leave the straight line undetermined: it needs 2 Y values that differ in "
         "their first 12 digits"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TCalibrationData d = Data(c.x, c.y);
        d.Method = c.method;
        std::vector<TRegResultados> trials;
        try {
            calculate_fit(d, 2, 10, trials);
            // Reached only if the fit returns instead of throwing, which is recorded as a failure.
            ADD_FAILURE() << "no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.Text(), c.message);
        }
    }
}

// A failed fit keeps its kind whether the trials are one fit copied or drawn and fitted over
// the cores: an undetermined fit stays of its own type, named for the fit; a fault keeps its
// kind.
TEST(CalculateFit, FailuresKeepTheirKindOverTheTrials) {
    const QString undetermined = "The data leave the straight line undetermined: it needs 2 X "
                                 "values that differ in their first 12 digits";
    struct TCase {
        const char* name;
        TFitMethod method;
        std::vector<double> x, y;
        bool drawX; // the other axis drawn
        bool isUndetermined;
        QString message;
    } cases[] = {
        {"every x 0", TFitMethod::OLS, {0, 0, 0, 0}, {1, 2, 3, 4}, false, true, undetermined},
        {"no covariance for the axis",
         TFitMethod::TLS,
         {1, 2, 3, 4},
         {5, 5, 5, 5},
         true,
         false,
         kFloatingPointDivisionByZero},
    };
    for (const TCase& c : cases) {
        // Each case is tried twice: with exact data, and with the case's drawn axis given Normal u
        // 0.1 over 5000 trials. The error's dynamic type must be UndeterminedFitError exactly when
        // the case is undetermined; the other case must keep the kind DivisionByZero.
        for (bool drawn : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (drawn ? ", drawn" : ", exact"));
            TCalibrationData d = Data(c.x, c.y);
            d.Method = c.method;
            if (drawn) {
                (c.drawX ? d.KindX : d.KindY) = UncertaintyKind::Normal;
                (c.drawX ? d.ux : d.uy).assign(c.x.size(), 0.1);
            }
            std::vector<TRegResultados> trials;
            try {
                calculate_fit(d, 2, 5000, trials);
                ADD_FAILURE() << "no error";
            } catch (const MathError& e) {
                EXPECT_EQ(e.Text(), c.message);
                EXPECT_EQ(dynamic_cast<const UndeterminedFitError*>(&e) != nullptr,
                          c.isUndetermined);
                if (!c.isUndetermined) {
                    EXPECT_EQ(e.Kind(), TMathErrorKind::DivisionByZero);
                }
            }
        }
    }
}

// ---- curve files ------------------------------------------------------------------------

TCalibrationGrid SampleGrid() {
    // X is kind 4 and Y kind 1, with u(Y) typed as "0,1" with a comma, which the round trip must
    // keep as typed.
    TCalibrationGrid g;
    g.KindX = 4;
    g.KindY = 1;
    for (int i = 0; i < 5; ++i)
        g.Rows[i] = {QString::number(i + 1), QString(), QString::number(kY[i]), QStringLiteral("0,1")};
    return g;
}

class CurveFile : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltInMessages(); }
    // Writes raw bytes to c.vcv in the temporary folder, truncating the previous content, so every
    // expected message begins with "c.vcv". The file is closed when `f` goes out of scope.
    QString Write(const QByteArray& bytes) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("c.vcv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Returns the VelmoraError text from reading the bytes, or an empty string when they read
    // without error.
    QString ErrorOf(const QByteArray& bytes) {
        try {
            ReadCurveFile(Write(bytes));
        } catch (const VelmoraError& e) {
            return e.Text();
        }
        return {};
    }
    QTemporaryDir dir;
};

TEST_F(CurveFile, RoundTrip) {
    const TCalibrationGrid g = SampleGrid();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("grid.vcv"));
    SaveCurveFile(path, g);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // There are 23 line ends: 3 header lines (count, kind X, kind Y), then the 4 columns of 5
    // cells one after another, x first.
    EXPECT_EQ(bytes.count("\r\n"), 23);
    EXPECT_TRUE(bytes.startsWith("5\r\n4\r\n1\r\n1\r\n2\r\n"));
    // The loaded grid starts at 10 observations and TLS. The file sets the count and the kinds but
    // leaves the method as it was.
    TCalibrationGrid loaded;
    loaded.SetObservations(10);
    loaded.Method = TFitMethod::TLS;
    ApplyCurveFile(loaded, ReadCurveFile(path));
    EXPECT_EQ(loaded.Observations, 5);
    EXPECT_EQ(loaded.KindX, 4);
    EXPECT_EQ(loaded.KindY, 1);
    EXPECT_EQ(loaded.Rows, g.Rows); // the comma stays as typed
    EXPECT_EQ(loaded.Method, TFitMethod::TLS);
}

TEST_F(CurveFile, BadFilesNameTheirLine) {
    // A valid 4-observation file: 3 header lines plus 4 columns of 4 lines, 19 in all, with both u
    // columns empty.
    QByteArray good = "4\r\n4\r\n4\r\n1\r\n2\r\n3\r\n4\r\n\r\n\r\n\r\n\r\n3\r\n5\r\n7\r\n9\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(ErrorOf(good), QString());
    struct TCase {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {QByteArray("3\r\n4\r\n4\r\n") + QByteArray("1\r\n").repeated(12),
         "c.vcv, line 1: 3 observations. Cannot connect a curve with less than 4 pairs of data"},
        {"101\r\n4\r\n4\r\n", "c.vcv, line 1: 101 observations; the grid holds at most 100"},
        {"four\r\n", "c.vcv, line 1: the observation count 'four' is not a whole number"},
        {QByteArray(good).replace(6, 1, "5"),
         "c.vcv, line 3: the kind of Y is 5; it must be 0 to 4"},
        {QByteArray(good).replace(0, 4, "4\r\n-1"),
         "c.vcv, line 2: the kind of X is -1; it must be 0 to 4"},
        {good.left(good.size() - 8), "c.vcv, line 16: the file ends; 4 observations need 19 lines"},
        {good + "1\r\n", "c.vcv, line 20: more lines than 4 observations fill"},
        {"", "c.vcv, line 1: the observation count '' is not a whole number"},
        // NULs between blanks parse as blanks, but saved again they would read as UTF-16.
        {QByteArray("4\n0\n0\n") + (QByteArray("\0 ", 2).repeated(20) + "55\n").repeated(16),
         "c.vcv, line 4: a NUL character is no part of a number"},
    };
    for (const TCase& c : cases) EXPECT_EQ(ErrorOf(c.bytes), c.message) << c.bytes.constData();
    // A missing file.
    EXPECT_THROW(ReadCurveFile(QDir(dir.path()).filePath("none.vcv")), VelmoraError);
    // The lines of a column or a cell, for the refusals of a connection made from a file.
    EXPECT_EQ(CurveFilePlace(4, 0, -1), "lines 4 to 7");
    EXPECT_EQ(CurveFilePlace(4, 2, 1), "line 13");
}

// The grid takes any text, and its file gives every cell back as it stood: numbers are the
// connection's to check.
TEST_F(CurveFile, CellsAsTheyStandReadBack) {
    // The nine texts fill rows 0..4 of column 0 and rows 0..3 of column 1, placed by i % 5 and (i
    // / 5) % 4.
    const QString cells[] = {
        "n/a", "\"1 2\"", "7;", " 3 ", "1e-310", "0,5", "'", "é…", QString(1000000, u'7') + u'x'};
    TCalibrationGrid g = SampleGrid();
    for (size_t i = 0; i < std::size(cells); ++i)
        g.Rows[i % 5][(i / 5) % 4] = cells[i];
    const QString path = QDir(dir.path()).filePath(QStringLiteral("typed.vcv"));
    SaveCurveFile(path, g);
    TCalibrationGrid loaded;
    ApplyCurveFile(loaded, ReadCurveFile(path));
    EXPECT_EQ(loaded.Rows, g.Rows);

    // A cell that is no line of text is refused by the save, named, and the old file stays.
    for (const QString& bad : {QStringLiteral("10.5\n"), QStringLiteral("1\r2"),
                               QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2")}) {
        TCalibrationGrid broken = g;
        // A text holding LF, CR or NUL cannot stay one line, so the save refuses it. Rows[3][2] is
        // named "cell Y of row 4", and re-reading the file shows the earlier save is intact.
        broken.Rows[3][2] = bad;
        try {
            SaveCurveFile(path, broken);
            ADD_FAILURE() << "saved";
        } catch (const VelmoraError& e) {
            EXPECT_TRUE(e.Text().startsWith("The cell Y of row 4 holds '"))
                << e.Text().toStdString();
        }
        TCalibrationGrid again;
        ApplyCurveFile(again, ReadCurveFile(path));
        EXPECT_EQ(again.Rows, g.Rows);
    }
}

TEST_F(CurveFile, ABadFileLeavesTheGridUntouched) {
    TCalibrationGrid grid = SampleGrid();
    const TCalibrationGrid before = grid;
    try {
        // ReadCurveFile is evaluated before ApplyCurveFile is called. A kind of X of 7 therefore
        // throws ConvertError before the grid can be touched.
        ApplyCurveFile(grid, ReadCurveFile(Write("4\r\n7\r\n4\r\n")));
        ADD_FAILURE() << "no error";
    } catch (const ConvertError&) {
    }
    EXPECT_EQ(grid.Rows, before.Rows);
    EXPECT_EQ(grid.KindX, before.KindX);
    EXPECT_EQ(grid.Observations, before.Observations);
}

TEST_F(CurveFile, SavingIntoAMissingFolderFailsAndWritesNothing) {
    // The folder "no/such" does not exist under the temporary folder, so the save must throw
    // VelmoraError.
    EXPECT_THROW(SaveCurveFile(QDir(dir.path()).filePath("no/such/grid.vcv"), SampleGrid()),
                 VelmoraError);
}

} // namespace
