#include "engine/samplememory.h"

#include "engine/inputkinds.h"
#include "platform/machinememory.h"
#include "platform/parallel.h"

#include <algorithm>
#include <new>

namespace {

QString Size(std::uint64_t bytes) {
    const double mb = double(bytes) / (1024.0 * 1024.0);
    return mb >= 1024.0 ? QString::number(mb / 1024.0, 'f', 1) + QStringLiteral(" GB")
                        : QString::number(mb, 'f', 0) + QStringLiteral(" MB");
}

std::uint64_t HeldBytes(const Project& project) {
    std::uint64_t held = 0;
    for (const TSampleArray& samples : project.ParameterSamples)
        held += samples.capacity() * sizeof(double);
    return held + project.SimulationResults.capacity() * sizeof(double);
}

QString Refusal(std::size_t quantities, int trials, std::size_t correlated, std::uint64_t need,
                std::uint64_t available) {
    const std::uint64_t perTrial = SampleMemoryNeed(quantities, 1, correlated);
    const std::uint64_t fits = available / perTrial;
    QString text = QStringLiteral("Not enough memory: the samples of %1 quantities and the run "
                                  "need %2 at %3 trials, but this machine has %4 available. Use "
                                  "fewer trials")
                       .arg(quantities)
                       .arg(Size(need))
                       .arg(trials)
                       .arg(Size(available));
    if (fits > 0 && fits < std::uint64_t(trials))
        text += QStringLiteral(" (at most %1 for this model)")
                    .arg(fits >= 1000 ? fits - fits % 1000 : fits);
    return text + u'.';
}

} // namespace

std::uint64_t SampleMemoryNeed(std::size_t quantities, int trials, std::size_t correlated) {
    return (std::uint64_t(quantities) + correlated + kRunArrays) *
           std::uint64_t(std::max(trials, 0)) * sizeof(double);
}

QString SampleMemoryRefusal(const Project& project, std::size_t quantities, int trials,
                            std::size_t correlated) {
    const std::uint64_t need = SampleMemoryNeed(quantities, trials, correlated);
    const std::uint64_t available = AvailableMemoryBytes() + HeldBytes(project);
    if (need <= available) return QString();
    return Refusal(quantities, trials, correlated, need, available);
}

std::size_t CorrelatedInputs(const Project& project) {
    return project.CorrelationConnected ? project.CholeskyReferences.size() : 0;
}

std::uint64_t CorrelationGridNeed(std::size_t inputs, bool correlated) {
    const std::uint64_t side = std::uint64_t(inputs) + 1;
    const std::uint64_t pairs = inputs > 0 ? std::uint64_t(inputs) * (inputs - 1) / 2 : 0;
    return side * side * kCorrelationCellBytes + (correlated ? pairs * kCorrelatedPairBytes : 0);
}

QString CorrelationGridRefusal(const Project& project, std::size_t inputs, std::size_t quantities,
                               int trials, bool correlated) {
    const std::uint64_t grid = CorrelationGridNeed(inputs, correlated);
    const std::uint64_t need = SampleMemoryNeed(quantities, trials, correlated ? inputs : 0) + grid;
    const std::uint64_t available = AvailableMemoryBytes() + HeldBytes(project);
    if (need <= available) return QString();
    return QStringLiteral("Not enough memory: the correlation matrix of %1 inputs needs %2 "
                          "beside their samples, but this machine has %3 available. Use a "
                          "model of fewer inputs.")
        .arg(inputs)
        .arg(Size(grid))
        .arg(Size(available));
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
    const std::size_t holders = std::size_t(std::count(holds.begin(), holds.end(), true));
    if (QString refusal = SampleMemoryRefusal(project, holders, trials, CorrelatedInputs(project));
        !refusal.isEmpty())
        return refusal;
    std::vector<TSampleArray>& arrays = project.ParameterSamples;
    const std::size_t oldCount = arrays.size();
    std::vector<std::size_t> oldLengths;
    const std::size_t length = std::size_t(std::max(trials, 0));
    try {
        oldLengths.reserve(oldCount);
        for (const TSampleArray& samples : arrays)
            oldLengths.push_back(samples.size());
        // Arrays beyond `count` go only once every kept one has its length, so a failure
        // loses nothing. The arrays are sized together, so a model of many inputs has them
        // grown by every core at once, not one array after the other.
        if (arrays.size() < count) arrays.resize(count);
        std::vector<TSampleArray*> growing;
        for (std::size_t i = 0; i < count; ++i)
            if (holds[i]) growing.push_back(&arrays[i]);
        ResizeEachInParallel(growing, length);
    } catch (const std::bad_alloc&) {
        // Shrinking allocates nothing.
        if (arrays.size() > oldCount) arrays.resize(oldCount);
        for (std::size_t i = 0; i < oldLengths.size() && i < arrays.size(); ++i)
            arrays[i].resize(oldLengths[i]);
        return kOutOfMemory;
    }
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
