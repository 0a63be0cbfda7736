// The run over several cores: every result is the same, bit for bit, whatever the number of
// threads, because the blocks and the order in which their sums are added are fixed by M.

#include "engine/generators.h"
#include "engine/simulationrun.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/parallel.h"
#include "platform/random.h"
#include "support/gtest_qt.h"
#include "support/modelproject.h"
#include "texts/messagetable.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TRunOutput {
    std::vector<double> results;
    TSimulStatParameters stats;
    std::vector<TFrecuency> table;
    std::vector<double> chartY;
    QStringList log;
};

// One run on the given number of threads.
TRunOutput RunWithThreads(Project project, int threads) {
    const TParallelWorkers workers(threads);
    TResultTexts texts;
    ScriptedPrompts prompts;
    TRunEnvironment environment;
    environment.Seed = 7u;
    TRunOutput out;
    TRunResult result;
    try {
        result = RunSimulation(project, SnapshotOf(project), texts, prompts, environment);
    } catch (const MathError& error) {
        out.log.push_back(error.Text());
    }
    out.results = project.SimulationResults;
    out.stats = project.SimulStats;
    out.table = project.FrequencyTable;
    for (const TChartPoint& p : result.Chart.Series1)
        out.chartY.push_back(p.y);
    out.log += prompts.log;
    return out;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameRun(const TRunOutput& a, const TRunOutput& b) {
    ASSERT_EQ(a.results.size(), b.results.size());
    EXPECT_EQ(std::memcmp(a.results.data(), b.results.data(), a.results.size() * sizeof(double)),
              0);
    EXPECT_TRUE(SameBits(double(a.stats.Mean), double(b.stats.Mean)));
    EXPECT_EQ(a.stats.Mean, b.stats.Mean);
    EXPECT_EQ(a.stats.Std, b.stats.Std);
    for (auto field : {&TSimulStatParameters::Variance, &TSimulStatParameters::Skew,
                       &TSimulStatParameters::Kurtosis, &TSimulStatParameters::Median,
                       &TSimulStatParameters::MinValue, &TSimulStatParameters::MaxValue,
                       &TSimulStatParameters::Moda, &TSimulStatParameters::Intervalodesde,
                       &TSimulStatParameters::Intervalohasta, &TSimulStatParameters::JarqueVera})
        EXPECT_TRUE(SameBits(a.stats.*field, b.stats.*field));
    ASSERT_EQ(a.table.size(), b.table.size());
    for (size_t i = 0; i < a.table.size(); ++i)
        EXPECT_EQ(a.table[i].Frecuency, b.table[i].Frecuency) << i;
    EXPECT_EQ(a.chartY, b.chartY);
    EXPECT_EQ(a.log, b.log);
}

} // namespace

TEST(RunThreads, OneTwoAndEightThreadsGiveTheSameRun) {
    UseBuiltInMessages();
    // Several waves of evaluation blocks and several blocks of every sum.
    const Project project = MassCalibrationProject(300001);
    const TRunOutput one = RunWithThreads(project, 1);
    ASSERT_TRUE(one.log.isEmpty()) << one.log.join('\n').toStdString();
    for (int threads : {2, 8}) {
        SCOPED_TRACE(threads);
        ExpectSameRun(one, RunWithThreads(project, threads));
    }
}

TEST(RunThreads, AFailureInALateBlockIsTheSameFailure) {
    UseBuiltInMessages();
    Project project = MakeModelProject(
        "y=ln(a)+1/b", {{"a", DistCode::Constante, 1.0, 0.0}, {"b", DistCode::Constante, 1.0, 0.0}},
        300000);
    // ln fails in the last wave, the division in an earlier one: the earlier token of the
    // model wins, as in a run on one thread.
    project.ParameterSamples[1][299000] = -1;
    project.ParameterSamples[2][260000] = 0;
    const TRunOutput one = RunWithThreads(project, 1);
    ASSERT_EQ(one.log, QStringList{kInvalidFloatingPointOperation});
    for (int threads : {2, 8})
        EXPECT_EQ(RunWithThreads(project, threads).log, one.log) << threads;
}

// Draws across the cores: chunks of the stream reached by jump-ahead give the samples of one
// draw after another, and leave the generator where those leave it, on any number of threads.
TEST(RunThreads, SamplesAreTheSingleDrawsOnAnyNumberOfThreads) {
    const struct {
        const char* name;
        std::function<void(std::span<double>)> fill;
        std::function<double()> single;
    } kinds[] = {
        {"normal", [](std::span<double> s) { RandGDoubles(s, 5.0, 0.25); },
         [] { return RandGDouble(5.0, 0.25); }},
        {"normal input kind",
         [](std::span<double> s) { RandStudentOrNormal(s, 3, TDeviateKind::Normal, 1.5L, 2.0L); },
         [] { return double(RandStudentOrNormal(3, TDeviateKind::Normal, 1.5L, 2.0L)); }},
        {"rectangular", [](std::span<double> s) { RandRectangular(s, 8000.0L, 50.0L); },
         [] { return RandRectangular(8000.0L, 50.0L); }},
        {"triangular", [](std::span<double> s) { RandTriangular(s, -1.0L, 3.0L, 0.5L); },
         [] { return RandTriangular(-1.0L, 3.0L, 0.5L); }},
        {"trapezoidal", [](std::span<double> s) { RandTrapezoidal(s, 8, 2.0L, 1.0L); },
         [] { return RandTrapezoidal(8, 2.0L, 1.0L); }},
    };
    for (const auto& kind : kinds) {
        for (size_t size : {size_t{1}, size_t{65537}, size_t{250001}}) {
            SetRandSeed(4242);
            std::vector<double> expected(size);
            for (double& x : expected)
                x = kind.single();
            const std::uint32_t after = RandSeed();
            for (int threads : {1, 2, 3, 8}) {
                SCOPED_TRACE(testing::Message() << kind.name << " " << size << " " << threads);
                const TParallelWorkers workers(threads);
                SetRandSeed(4242);
                std::vector<double> samples(size);
                kind.fill(samples);
                EXPECT_EQ(RandSeed(), after);
                EXPECT_EQ(std::memcmp(samples.data(), expected.data(), size * sizeof(double)), 0);
            }
        }
    }
}

// An input's standard deviation and the mean of an array: sums by fixed blocks, the same bits
// on any number of threads and the value of one pass over all samples.
TEST(RunThreads, MeansAndStandardDeviationsOfSamples) {
    const Project project = MassCalibrationProject(300001);
    for (const TSampleArray& samples : project.ParameterSamples) {
        if (samples.empty()) continue;
        long double sum = 0;
        for (double x : samples)
            sum += x;
        const long double mean = sum / samples.size();
        long double squares = 0;
        for (double x : samples)
            squares += (x - mean) * (x - mean);
        const double sd = double(std::sqrt(squares / (samples.size() - 1)));
        double oneMean, oneSd;
        {
            const TParallelWorkers workers(1);
            oneMean = Mean(samples);
            oneSd = StdDev(samples);
        }
        EXPECT_NEAR(oneMean, double(mean), 1e-15 * std::fabs(double(mean)));
        EXPECT_NEAR(oneSd, sd, 1e-12 * sd);
        for (int threads : {2, 8}) {
            const TParallelWorkers workers(threads);
            EXPECT_TRUE(SameBits(Mean(samples), oneMean)) << threads;
            EXPECT_TRUE(SameBits(StdDev(samples), oneSd)) << threads;
        }
    }
}

// A large array grown with its pages touched by the cores: the values kept, the new ones zero,
// whether the storage is fresh or already reserved.
TEST(RunThreads, ResizeInParallelKeepsValuesAndZeroesNewOnes) {
    const struct {
        size_t from, to, reserved;
    } cases[] = {{0, 1, 0},           {0, 300001, 0},    {1000, 300001, 0},
                 {5, 300001, 400000}, {300001, 1000, 0}, {131071, 131072 * 3, 0}};
    for (int threads : {1, 8}) {
        const TParallelWorkers workers(threads);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << ", " << threads);
            std::vector<double> v;
            v.reserve(c.reserved);
            for (size_t i = 0; i < c.from; ++i)
                v.push_back(static_cast<double>(i) + 0.5);
            ResizeInParallel(v, c.to);
            ASSERT_EQ(v.size(), c.to);
            for (size_t i = 0; i < c.to; ++i)
                ASSERT_EQ(v[i], i < c.from ? static_cast<double>(i) + 0.5 : 0.0) << i;
        }
    }
}
