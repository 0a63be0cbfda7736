/*
 * Checks whether the machine can hold a run's sample arrays and sizes them. SampleMemoryNeed and
 * CorrelationGridNeed turn counts of quantities, trials and correlated inputs into bytes.
 * SampleMemoryRefusal compares that need with free memory plus what the project already holds, and
 * words a refusal that suggests a trial count or a smaller model. ResizeSampleArrays runs that
 * check first, then grows every sample-holding array in parallel, and puts back the old lengths if
 * an allocation throws.
 */
#include "engine/samplememory.h"

#include "engine/inputkinds.h"
#include "engine/runsnapshot.h"
#include "platform/machinememory.h"
#include "platform/parallel.h"

#include <algorithm>
#include <new>

namespace {

// Below 1024 MB it shows whole megabytes; from there on, gigabytes to one decimal. For example,
// 1536 MB gives "1.5 GB" and 500 MB gives "500 MB".
QString Size(std::uint64_t bytes) {
    const double mb = double(bytes) / (1024.0 * 1024.0);
    return mb >= 1024.0 ? QString::number(mb / 1024.0, 'f', 1) + QStringLiteral(" GB")
                        : QString::number(mb, 'f', 0) + QStringLiteral(" MB");
}

// Counts capacity, not length, because the allocated storage is what a resize can reuse without
// asking the machine for more.
std::uint64_t HeldBytes(const Project& project) {
    std::uint64_t held = 0;
    for (const TSampleArray& samples : project.ParameterSamples)
        held += samples.capacity() * sizeof(double);
    return held + project.SimulationResults.capacity() * sizeof(double);
}

// "Not enough memory: the samples ... need X at T trials, but this machine has Y available."
QString NeedText(std::size_t quantities, std::size_t gridInputs, int trials, std::uint64_t need,
                 std::uint64_t available) {
    // The wording names the correlation matrix only when there are at least two inputs.
    const QString what =
        gridInputs > 1
            ? QStringLiteral("the samples of %1 quantities, the run and the correlation matrix "
                             "of %2 inputs need")
                  .arg(quantities)
                  .arg(gridInputs)
            : QStringLiteral("the samples of %1 quantities and the run need").arg(quantities);
    return QStringLiteral("Not enough memory: %1 %2 at %3 trials, but this machine has %4 "
                          "available.")
        .arg(what, Size(need))
        .arg(trials)
        .arg(Size(available));
}

} // namespace

// Eight bytes per trial for each array. For example, 10 quantities, none correlated, at 500000
// trials take (10 + 0 + 4) * 500000 * 8 = 56000000 bytes. A negative trial count gives 0.
std::uint64_t SampleMemoryNeed(std::size_t quantities, int trials, std::size_t correlated) {
    return (std::uint64_t(quantities) + correlated + kRunArrays) *
           std::uint64_t(std::max(trials, 0)) * sizeof(double);
}

QString SampleMemoryRefusal(const Project& project, std::size_t quantities, int trials,
                            std::size_t correlated, std::size_t gridInputs) {
    // The grid is costed only when inputs are given, so the callers that leave gridInputs at 0
    // check the arrays alone.
    const std::uint64_t grid =
        gridInputs > 0 ? CorrelationGridNeed(gridInputs, correlated > 0) : 0;
    const std::uint64_t need = SampleMemoryNeed(quantities, trials, correlated) + grid;
    const std::uint64_t available = AvailableMemoryBytes() + HeldBytes(project);
    if (need <= available) return QString();
    // The advice is a count this same check accepts, and one the trials box takes.
    const std::uint64_t perTrial = SampleMemoryNeed(quantities, 1, correlated);
    // When the grid alone takes all the memory, nothing fits. Otherwise, for example, 1000000000
    // bytes at 112 bytes per trial fit 8928571 trials, advised as 8928000. Because need exceeds
    // available, the advice is always below trials.
    const std::uint64_t fits = available > grid ? (available - grid) / perTrial : 0;
    const std::uint64_t advised = fits - fits % 1000;
    const QString needs = NeedText(quantities, gridInputs, trials, need, available);
    if (trials > kMinTrials && advised >= std::uint64_t(kMinTrials))
        return needs + QStringLiteral(" Use fewer trials (at most %1 for this model).").arg(advised);
    // This branch is reached only when the grid costs something. With no grid, an advice below
    // kMinTrials means available is already less than the samples at kMinTrials.
    const int fewest = std::min(trials, kMinTrials);
    const std::uint64_t fewestSamples = SampleMemoryNeed(quantities, fewest, correlated);
    if (fewestSamples <= available)
        return QStringLiteral("Not enough memory: the correlation matrix of %1 inputs needs %2 "
                              "beside their samples, but this machine has %3 available. Use a "
                              "model of fewer inputs.")
            .arg(gridInputs)
            .arg(Size(grid))
            .arg(Size(available));
    // When trials is already at or below kMinTrials, there is no smaller count to suggest.
    if (trials > fewest)
        return needs + QStringLiteral(" Even the fewest trials (%1) need %2: use a model of "
                                      "fewer inputs.")
                           .arg(fewest)
                           .arg(Size(fewestSamples + grid));
    return needs + QStringLiteral(" Use a model of fewer inputs.");
}

std::size_t CorrelatedInputs(const Project& project) {
    // Counts the inputs of the Cholesky factor only while the correlation is connected.
    return project.CorrelationConnected ? project.CholeskyReferences.size() : 0;
}

std::uint64_t CorrelationGridNeed(std::size_t inputs, bool correlated) {
    // One extra row and column hold the headings. For example, 3 inputs give 4 * 4 = 16 cells and,
    // when correlated, 3 pairs.
    const std::uint64_t side = std::uint64_t(inputs) + 1;
    const std::uint64_t pairs = inputs > 0 ? std::uint64_t(inputs) * (inputs - 1) / 2 : 0;
    return side * side * kCorrelationCellBytes + (correlated ? pairs * kCorrelatedPairBytes : 0);
}

bool HoldsSamples(int distributionCode) {
    return !IsDerivedQuantity(distributionCode);
}

std::size_t SampleHolders(const Project& project) {
    return std::size_t(
        std::count_if(project.ParameterList.begin(), project.ParameterList.end(),
                      [](const TParameter& r) { return HoldsSamples(r.Distribucion); }));
}

QString ResizeSampleArrays(Project& project, const std::vector<bool>& holds, int trials) {
    const std::size_t count = holds.size();
    // Only the arrays that will hold samples count toward the memory check.
    const std::size_t holders = std::size_t(std::count(holds.begin(), holds.end(), true));
    if (QString refusal = SampleMemoryRefusal(project, holders, trials, CorrelatedInputs(project));
        !refusal.isEmpty())
        return refusal;
    std::vector<TSampleArray>& arrays = project.ParameterSamples;
    const std::size_t oldCount = arrays.size();
    std::vector<std::size_t> oldLengths;
    const std::size_t length = std::size_t(std::max(trials, 0));
    try {
        // Reserving inside the try also turns a failure to save the old lengths into the
        // out-of-memory result.
        oldLengths.reserve(oldCount);
        for (const TSampleArray& samples : arrays)
            oldLengths.push_back(samples.size());
        // Arrays beyond `count` go only once every kept one has its length, so a failure
        // loses nothing. The arrays are sized together, so a model of many inputs has them
        // grown by every core at once, not one array after the other.
        if (arrays.size() < count) arrays.resize(count);
        // Pointers are taken only after the outer vector has reached its final size, so no later
        // resize of it can move the arrays they point at.
        std::vector<TSampleArray*> growing;
        for (std::size_t i = 0; i < count; ++i)
            if (holds[i]) growing.push_back(&arrays[i]);
        ResizeEachInParallel(growing, length);
    } catch (const std::bad_alloc&) {
        // Shrinking allocates nothing.
        if (arrays.size() > oldCount) arrays.resize(oldCount);
        // Sets every array the project had back to the length it had before this call.
        for (std::size_t i = 0; i < oldLengths.size() && i < arrays.size(); ++i)
            arrays[i].resize(oldLengths[i]);
        return kOutOfMemory;
    }
    // Grown or kept at count; this resize drops only the arrays beyond it.
    arrays.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!holds[i]) TSampleArray().swap(arrays[i]);
    return QString();
}

QString ResizeSampleArrays(Project& project, int trials) {
    std::vector<bool> holds;
    holds.reserve(project.ParameterList.size());
    for (const TParameter& r : project.ParameterList)
        holds.push_back(HoldsSamples(r.Distribucion));
    return ResizeSampleArrays(project, holds, trials);
}
