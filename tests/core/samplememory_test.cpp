// Sample arrays sized within the machine's memory: a model and trial count whose arrays the
// machine cannot hold is refused with a message on every path that sizes them (open, update,
// change of M, run), and nothing changes.

#include "engine/samplememory.h"
#include "engine/simulationrun.h"
#include "files/modelcommands.h"
#include "platform/machinememory.h"
#include "platform/parallel.h"
#include "platform/random.h"
#include "projectedits/inputsampling.h"
#include "projectedits/updateparameters.h"
#include "support/enginefixture.h"
#include "support/gtest_qt.h"
#include "support/modelproject.h"
#include "support/scriptedprompts.h"
#include "support/smallmodelfile.h"
#include "texts/messagetable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kMB = 1024 * 1024;

// Lowers the process's address-space limit to what it maps now and `headroom` more, as
// ulimit -v would, until the end of the scope.
class TAddressSpaceLimit {
public:
    explicit TAddressSpaceLimit(std::uint64_t headroom) {
        getrlimit(RLIMIT_AS, &old_);
        QFile status("/proc/self/status");
        std::uint64_t mapped = 0;
        if (status.open(QIODevice::ReadOnly))
            for (QByteArray l = status.readLine(); !l.isEmpty(); l = status.readLine())
                if (l.startsWith("VmSize:"))
                    mapped = l.simplified().split(' ').value(1).toULongLong() * 1024;
        rlimit lowered = old_;
        lowered.rlim_cur = mapped + headroom;
        EXPECT_EQ(setrlimit(RLIMIT_AS, &lowered), 0);
    }
    ~TAddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }

private:
    rlimit old_{};
};

class SampleMemory : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        SetRandSeed(3);
        OverrideAvailableMemory(64 * kMB);
    }
    void TearDown() override { OverrideAvailableMemory(std::nullopt); }

    ScriptedPrompts prompts;
    TInputContext context;
};

TEST_F(SampleMemory, TheNeedCountsEveryQuantityAndTheRunsArrays) {
    EXPECT_EQ(SampleMemoryNeed(301, 2000000), std::uint64_t(301 + kRunArrays) * 2000000u * 8u);
    Project empty;
    EXPECT_TRUE(SampleMemoryRefusal(empty, 3, 100000).isEmpty()); // 5.6 MB
    EXPECT_EQ(SampleMemoryRefusal(empty, 301, 2000000),
              "Not enough memory: the samples of 301 quantities and the run need 4.5 GB at "
              "2000000 trials, but this machine has 64 MB available. Even the fewest trials "
              "(100000) need 233 MB: use a model of fewer inputs.");
    // Arrays the project holds are reused, so they count as available.
    Project holding;
    holding.ParameterSamples.assign(10, TSampleArray(1000000));
    EXPECT_FALSE(SampleMemoryRefusal(empty, 10, 1000000).isEmpty());
    EXPECT_TRUE(SampleMemoryRefusal(holding, 10, 1000000).isEmpty());
}

// A 1.4 KB file of 300 inputs at 2,000,000 trials asks for 4.5 GB. It opens all the same, its
// inputs defined and nothing drawn, so that its trials can be lowered; the run says what fits:
// at most so many trials, a count the run then takes, or a model of fewer inputs when not even
// the fewest trials fit.
TEST_F(SampleMemory, AFileBeyondTheMachineOpensAndItsRunSaysWhatFits) {
    QTemporaryDir dir;
    const struct {
        int inputs;
        const char* refusal;
        int advised; // 0: none
    } cases[] = {
        {20,
         "error: Not enough memory: the samples of 20 quantities and the run need 366 MB at "
         "2000000 trials, but this machine has 64 MB available. Use fewer trials (at most 349000 "
         "for this model).",
         349000},
        {300,
         "error: Not enough memory: the samples of 300 quantities and the run need 4.5 GB at "
         "2000000 trials, but this machine has 64 MB available. Even the fewest trials (100000) "
         "need 232 MB: use a model of fewer inputs.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs);
        prompts.log.clear();
        const QString path = dir.filePath("wide.vmd");
        ASSERT_TRUE(SaveModelFile(path, SumOfInputsModel(c.inputs, 2000000), TInnerTagOrder::SaveAs));
        Project project;
        TOpenInput input;
        const std::optional<TOpenResult> opened =
            OpenModelPath(project, path, TModelFileReader::Full, input, context, prompts);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(prompts.log.isEmpty()) << prompts.log.join('|').toStdString();
        EXPECT_EQ(project.ModelFileName, path);
        EXPECT_EQ(opened->trials, 2000000);
        EXPECT_TRUE(opened->ready);
        ASSERT_EQ(project.ParameterList.size(), size_t(c.inputs + 1));
        EXPECT_EQ(project.SampledTrials, 0);
        for (const TSampleArray& samples : project.ParameterSamples)
            EXPECT_TRUE(samples.empty());

        TRunSnapshot snapshot = RunSnapshotOf(*opened, project);
        TRunEnvironment environment;
        environment.Seed = 1u;
        environment.ChangeTrialCount = [&](int trials) {
            const TTrialCountChange change = ChangeTrialCount(project, trials, context);
            if (!change.refusal.isEmpty())
                prompts.ShowMessage(TMessageKind::Error, change.refusal);
        };
        TResultTexts texts;
        EXPECT_EQ(RunSimulation(project, snapshot, texts, prompts, environment).Outcome,
                  TRunOutcome::NotReady);
        ASSERT_EQ(prompts.log.size(), 1);
        EXPECT_EQ(prompts.log[0], c.refusal);
        if (c.advised == 0) continue;
        snapshot.M = c.advised;
        EXPECT_EQ(RunSimulation(project, snapshot, texts, prompts, environment).Outcome,
                  TRunOutcome::Completed);
        EXPECT_EQ(prompts.log.size(), 1);
        EXPECT_EQ(project.SampledTrials, c.advised);
    }
}

// The advice of a refusal counts all that the check counts, the correlation matrix of the
// inputs included, so the check accepts the count it advises; it never advises fewer trials
// than the box takes, and says so when not even those fit. The fault seen: 1,000 correlated
// inputs at 200,000 trials were advised 127,000 trials, which the matrix then refused.
TEST_F(SampleMemory, TheAdviceIsACountTheCheckAccepts) {
    const struct {
        size_t quantities, correlated, gridInputs;
        int trials;
        std::uint64_t available;
        const char* refusal;
        int advised; // 0: none
    } cases[] = {
        {1000, 1000, 1000, 200000, 127500u * 2004u * 8u,
         "Not enough memory: the samples of 1000 quantities, the run and the correlation matrix "
         "of 1000 inputs need 3.0 GB at 200000 trials, but this machine has 1.9 GB available. "
         "Use fewer trials (at most 123000 for this model).",
         123000},
        {20, 0, 0, 2000000, 64 * kMB,
         "Not enough memory: the samples of 20 quantities and the run need 366 MB at 2000000 "
         "trials, but this machine has 64 MB available. Use fewer trials (at most 349000 for "
         "this model).",
         349000},
        // The samples fit at 100,000 trials, the matrix beside them does not.
        {1000, 0, 1000, 200000, 790 * kMB,
         "Not enough memory: the correlation matrix of 1000 inputs needs 46 MB beside their "
         "samples, but this machine has 790 MB available. Use a model of fewer inputs.",
         0},
        {301, 0, 0, 100000, 64 * kMB,
         "Not enough memory: the samples of 301 quantities and the run need 233 MB at 100000 "
         "trials, but this machine has 64 MB available. Use a model of fewer inputs.",
         0},
    };
    const Project empty;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        OverrideAvailableMemory(c.available);
        EXPECT_EQ(SampleMemoryRefusal(empty, c.quantities, c.trials, c.correlated, c.gridInputs),
                  c.refusal);
        if (c.advised == 0) continue;
        EXPECT_EQ(SampleMemoryRefusal(empty, c.quantities, c.advised, c.correlated, c.gridInputs),
                  "");
        EXPECT_NE(SampleMemoryRefusal(empty, c.quantities, c.advised + 1000, c.correlated,
                                      c.gridInputs),
                  "");
    }

    // Update parameters of such a model gives the same advice.
    OverrideAvailableMemory(cases[0].available);
    Project project;
    TUpdateInput update;
    update.modelText = SumOfInputsModel(1000, 200000).Modelo.join("\r\n");
    update.trials = 200000;
    update.correlated = true;
    EXPECT_FALSE(UpdateParameters(project, update, context, prompts).updated);
    ASSERT_EQ(prompts.log.size(), 1);
    EXPECT_EQ(prompts.log[0], QString("error: ") + cases[0].refusal);
    EXPECT_TRUE(project.ParameterList.empty());
}

// The correlation grid holds the square of the number of inputs in cells: 1,000 inputs at
// 100,000 trials need 766 MB of samples and a grid of 46 MB, which 790 MB do not hold. Inputs
// to be correlated hold a coefficient per pair beside it (another 11 MB).
TEST_F(SampleMemory, AModelWhoseCorrelationGridDoesNotFitIsRefused) {
    OverrideAvailableMemory(790 * kMB);
    EXPECT_TRUE(SampleMemoryRefusal(Project(), 100, 100000, 100, 100).isEmpty());
    // Correlated inputs hold their correlated values too: more memory is needed to reach the
    // matrix.
    const struct {
        bool correlated;
        std::uint64_t available;
        std::uint64_t need;
        const char* figures;
    } cases[] = {
        {false, 790 * kMB, 1001u * 1001u * kCorrelationCellBytes, "46 MB beside their samples, "
                                                                   "but this machine has 790 MB"},
        {true, 1560 * kMB, 1001u * 1001u * kCorrelationCellBytes + 499500u * sizeof(QString),
         "57 MB beside their samples, but this machine has 1.5 GB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.correlated);
        OverrideAvailableMemory(c.available);
        EXPECT_EQ(CorrelationGridNeed(1000, c.correlated), c.need);
        EXPECT_EQ(SampleMemoryRefusal(Project(), 1000, 100000, c.correlated ? 1000 : 0, 1000),
                  QString("Not enough memory: the correlation matrix of 1000 inputs needs %1 "
                          "available. Use a model of fewer inputs.")
                      .arg(c.figures));
    }
    OverrideAvailableMemory(790 * kMB);
    EXPECT_EQ(CorrelationGridNeed(0, true), kCorrelationCellBytes);
    EXPECT_EQ(CorrelationGridNeed(1, true), 4 * kCorrelationCellBytes);
    Project project;
    TUpdateInput update;
    update.modelText = SumOfInputsModel(1000, 100000).Modelo.join("\r\n");
    update.trials = 100000;
    EXPECT_FALSE(UpdateParameters(project, update, context, prompts).updated);
    ASSERT_EQ(prompts.log.size(), 1);
    EXPECT_TRUE(prompts.log[0].startsWith("error: Not enough memory: the correlation matrix of "
                                          "1000 inputs"))
        << prompts.log[0].toStdString();
    EXPECT_TRUE(project.ParameterList.empty());
    EXPECT_TRUE(project.ParameterSamples.empty());
}

// A file that asks for correlated inputs holds their coefficients while it opens, and its run
// gives each correlated input one more array of M values. Memory that does not hold the matrix
// refuses the file before anything changes; memory that holds it opens the model, and its run
// counts the correlated values.
TEST_F(SampleMemory, AFileOfCorrelatedInputsCountsItsCoefficientsAndCorrelatedValues) {
    QTemporaryDir dir;
    TModelFileContent c = SumOfInputsModel(300, 100000);
    c.Correlated = true;
    c.CorrelWidth = 301;
    c.CorrelMatrix = QStringList(300 * 299 / 2, QStringLiteral("0"));
    // Undrawn, the inputs are connected through the deviations the file keeps.
    for (TParameter& p : c.Records)
        if (p.Distribucion == DistCode::Normal) p.stddev = 0.1;
    const QString path = dir.filePath("correlated.vmd");
    ASSERT_TRUE(SaveModelFile(path, c, TInnerTagOrder::SaveAs));
    const struct {
        std::uint64_t available;
        bool opens;
        const char* message;
    } cases[] = {
        {CorrelationGridNeed(300, true) - 1, false,
         "error: Not enough memory: the correlation matrix of 300 inputs needs 5 MB beside their "
         "samples, but this machine has 5 MB available. Use a model of fewer inputs."},
        {SampleMemoryNeed(300, 100000) + CorrelationGridNeed(300, true), true,
         "error: Not enough memory: the samples of 300 quantities and the run need 461 MB at "
         "100000 trials, but this machine has 237 MB available. Use a model of fewer inputs."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        OverrideAvailableMemory(k.available);
        prompts.log.clear();
        Project project;
        TOpenInput input;
        const std::optional<TOpenResult> opened =
            OpenModelPath(project, path, TModelFileReader::Full, input, context, prompts);
        ASSERT_EQ(bool(opened), k.opens);
        if (!k.opens) {
            ASSERT_EQ(prompts.log.size(), 1);
            EXPECT_EQ(prompts.log[0], k.message);
            EXPECT_TRUE(project.ParameterList.empty());
            EXPECT_TRUE(project.ParameterSamples.empty());
            continue;
        }
        EXPECT_TRUE(prompts.log.isEmpty()) << prompts.log.join('|').toStdString();
        EXPECT_TRUE(project.CorrelationConnected);
        EXPECT_EQ(project.SampledTrials, 0);
        TRunEnvironment environment;
        environment.ChangeTrialCount = [&](int trials) {
            const TTrialCountChange change = ChangeTrialCount(project, trials, context);
            if (!change.refusal.isEmpty())
                prompts.ShowMessage(TMessageKind::Error, change.refusal);
        };
        TResultTexts texts;
        EXPECT_EQ(
            RunSimulation(project, RunSnapshotOf(*opened, project), texts, prompts, environment)
                .Outcome,
            TRunOutcome::NotReady);
        ASSERT_EQ(prompts.log.size(), 1);
        EXPECT_EQ(prompts.log[0], k.message);
    }
}

// The run of a connected correlation holds the samples, its own arrays and the correlated
// values of every input in the grid.
TEST_F(SampleMemory, ARunOfCorrelatedInputsCountsTheirCorrelatedValues) {
    OverrideAvailableMemory(std::nullopt);
    TModelFileContent c = SumOfInputsModel(3, 1000000);
    c.Correlated = true;
    c.CorrelWidth = 4;
    c.CorrelMatrix = {"0.5", "0", "0"};
    QTemporaryDir dir;
    const QString path = dir.filePath("three.vmd");
    ASSERT_TRUE(SaveModelFile(path, c, TInnerTagOrder::SaveAs));
    Project project;
    TOpenInput input;
    ASSERT_TRUE(OpenModelPath(project, path, TModelFileReader::Full, input, context, prompts));
    ASSERT_TRUE(project.CorrelationConnected);
    // The samples held are reused by the run; the correlated values are as large again.
    const std::uint64_t correlatedValues = 3u * 1000000u * sizeof(double);
    const std::uint64_t runArrays = SampleMemoryNeed(3, 1000000) - correlatedValues;
    const struct {
        std::uint64_t available;
        bool runs;
    } cases[] = {{runArrays + kMB, false}, {runArrays + correlatedValues, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.available);
        OverrideAvailableMemory(k.available);
        prompts.log.clear();
        TResultTexts texts;
        TRunEnvironment environment;
        environment.Seed = 1u;
        const TRunResult result =
            RunSimulation(project, SnapshotOf(project), texts, prompts, environment);
        EXPECT_EQ(result.Outcome, k.runs ? TRunOutcome::Completed : TRunOutcome::NotReady);
        EXPECT_EQ(project.ResultsAvailableFlag, k.runs);
        if (!k.runs) {
            ASSERT_EQ(prompts.log.size(), 1);
            EXPECT_TRUE(prompts.log[0].startsWith(
                "error: Not enough memory: the samples of 3 quantities and the run need 76 MB"))
                << prompts.log[0].toStdString();
        }
    }
}

// Under the process's own address-space limit (ulimit -v) an allocation fails however much
// the machine has free: the samples of a file that the limit cannot hold are refused with the
// memory they need before anything is drawn.
TEST_F(SampleMemory, TheProcessLimitBoundsWhatIsAvailable) {
    OverrideAvailableMemory(std::nullopt);
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.vmd");
    ASSERT_TRUE(SaveModelFile(path, SumOfInputsModel(20, 1000000), TInnerTagOrder::SaveAs));
    const std::uint64_t headroom = 64 * kMB; // the samples alone need 152 MB
    Project project;
    {
        const TAddressSpaceLimit limit(headroom);
        EXPECT_LE(AvailableMemoryBytes(), headroom);
        TOpenInput input;
        const std::optional<TOpenResult> opened =
            OpenModelPath(project, path, TModelFileReader::Full, input, context, prompts);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(prompts.log.isEmpty());
        EXPECT_EQ(project.SampledTrials, 0);
        TRunEnvironment environment;
        environment.ChangeTrialCount = [&](int trials) {
            prompts.ShowMessage(TMessageKind::Error,
                                ChangeTrialCount(project, trials, context).refusal);
        };
        TResultTexts texts;
        EXPECT_EQ(
            RunSimulation(project, RunSnapshotOf(*opened, project), texts, prompts, environment)
                .Outcome,
            TRunOutcome::NotReady);
    }
    ASSERT_EQ(prompts.log.size(), 1);
    EXPECT_TRUE(prompts.log[0].startsWith("error: Not enough memory: the samples of 20 quantities "
                                          "and the run need 183 MB at 1000000 trials"))
        << prompts.log[0].toStdString();
    EXPECT_TRUE(prompts.log[0].contains("Use fewer trials (at most ")) << prompts.log[0].toStdString();
    for (const TSampleArray& samples : project.ParameterSamples)
        EXPECT_TRUE(samples.empty());
}

TEST_F(SampleMemory, UpdateAndAChangeOfTrialsBeyondTheMachineChangeNothing) {
    Project project;
    TUpdateInput update;
    update.modelText = "y=a+b";
    update.trials = 100000;
    ASSERT_TRUE(UpdateParameters(project, update, context, prompts).updated);
    project.ParameterList[1] = Quantity("a", DistCode::Normal, "1", "0.1");
    ASSERT_TRUE(RedrawInput(project, 1, context).isEmpty());
    const TSampleArray drawn = project.ParameterSamples[1];

    // The two inputs at 2,000,000 trials need 96 MB (the result holds no samples).
    const TTrialCountChange change = ChangeTrialCount(project, 2000000, context);
    EXPECT_FALSE(change.changed);
    EXPECT_TRUE(change.refusal.startsWith("Not enough memory")) << change.refusal.toStdString();
    EXPECT_EQ(project.SampledTrials, 100000);
    EXPECT_EQ(project.ParameterSamples[1], drawn);

    const QStringList postfix = project.PostfixModel;
    update.modelText = "y=a+b+c+d+e+f+g+h";
    update.trials = 2000000;
    EXPECT_FALSE(UpdateParameters(project, update, context, prompts).updated);
    EXPECT_TRUE(prompts.log.last().startsWith("error: Not enough memory"))
        << prompts.log.last().toStdString();
    EXPECT_EQ(project.ParameterList.size(), 3u);
    EXPECT_EQ(project.PostfixModel, postfix); // still y=a+b's
    EXPECT_EQ(project.SampledTrials, 100000);
    EXPECT_EQ(project.ParameterSamples[1], drawn);
}

// A model of many inputs holds gigabytes of samples, and the first touch of each small page
// cost more than the draws into it: arrays of 128 KB and more get pages of their own, which the
// system may back with large pages. Sized together over the cores or one after the other,
// every array holds its first values and zeros after them, also when it grows again after
// shrinking.
TEST_F(SampleMemory, ArraysAreSizedTogetherInPagesOfTheirOwn) {
    OverrideAvailableMemory(std::nullopt);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const struct {
        size_t arrays;
        int threads;
    } cases[] = {{20, 1}, {20, 8}, {3, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arrays << " arrays, " << c.threads << " threads");
        const TParallelWorkers workers(c.threads);
        std::vector<bool> holds(c.arrays, true);
        holds[1] = false;
        Project project;
        ASSERT_TRUE(ResizeSampleArrays(project, holds, 1000).isEmpty());
        project.ParameterSamples[2].assign(1000, 2.5);
        // Each step's trials, and how many of the first values stand.
        const std::pair<int, int> steps[] = {{40000, 1000}, {10, 10}, {40000, 10}};
        for (const auto& [trials, kept] : steps) {
            ASSERT_TRUE(ResizeSampleArrays(project, holds, trials).isEmpty());
            ASSERT_EQ(project.ParameterSamples.size(), c.arrays);
            for (size_t i = 0; i < c.arrays; ++i) {
                const TSampleArray& samples = project.ParameterSamples[i];
                ASSERT_EQ(samples.size(), holds[i] ? size_t(trials) : 0u) << i;
                for (size_t j = 0; j < samples.size(); ++j)
                    ASSERT_EQ(samples[j], i == 2 && j < size_t(kept) ? 2.5 : 0.0) << i;
                if (samples.capacity() * sizeof(double) >= kMappedSampleBytes) {
                    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(samples.data()) % page, 0u) << i;
                }
            }
        }
    }
}

TEST_F(SampleMemory, ARunWhoseOwnArraysDoNotFitIsRefused) {
    OverrideAvailableMemory(std::nullopt);
    Project project = MakeModelProject("y=a", {{"a", DistCode::Normal, 0, 1}}, 1000000);
    // The samples fit; the run's four arrays of 8 MB do not.
    OverrideAvailableMemory(16 * kMB);
    TResultTexts texts;
    TRunEnvironment environment;
    environment.Seed = 1u;
    const TRunResult result =
        RunSimulation(project, SnapshotOf(project), texts, prompts, environment);
    EXPECT_EQ(result.Outcome, TRunOutcome::NotReady);
    ASSERT_EQ(prompts.log.size(), 1);
    EXPECT_TRUE(prompts.log[0].startsWith("error: Not enough memory"))
        << prompts.log[0].toStdString();
    EXPECT_FALSE(project.ResultsAvailableFlag);
}

} // namespace
