/*
 * Finds the limits of the coverage interval as two order statistics of the simulation results and
 * writes them, with the half-width and the centred result, into the project's statistics and the
 * result texts. Selection first sorts the wanted ranks. It then runs introselect on one copy of
 * the values or, for large inputs, spreads the values over classes in parallel passes and recurses
 * into only the classes that hold a wanted rank. Counts and candidate order are fixed per block,
 * so the answer does not depend on the number of threads.
 */
#include "engine/coverageinterval.h"

#include "engine/formatresult.h"
#include "engine/inputkinds.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/parallel.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

struct TCoverageRow {
    int64_t lowThousandths;  // P_low in thousandths of a percent
    int64_t highThousandths; // P_high
    const char* text;
};

// One row per coverage-probability index, with P_high equal to 100000 minus P_low in every row.
// For m = 10000 at index 2 the ranks are 10000 * 2500 / 100000 = 250 and 9750.
constexpr std::array<TCoverageRow, CoverageProbabilityCount> kCoverageRows{{
    {15865, 84135, " (p = 68,27%): [ "},
    {5000, 95000, " (p = 90%): [ "},
    {2500, 97500, " (p = 95%): [ "},
    {2275, 97725, " (p = 95,45%): [ "},
    {500, 99500, " (p = 99%): [ "},
    {135, 99865, " (p = 99,73%): [ "},
}};

// An index outside 0..CoverageProbabilityCount-1 takes the nearest row, so any stored index still
// yields ranks and a text.
const TCoverageRow& Row(int coverageIndex) {
    return kCoverageRows[std::clamp(coverageIndex, 0, CoverageProbabilityCount - 1)];
}

// With n of 0 or less the range is just 1, so std::clamp never gets a lower bound above its upper
// one.
int64_t ClampRank(int64_t k, int64_t n) {
    return std::clamp<int64_t>(k, 1, std::max<int64_t>(n, 1));
}

// Below this many candidates a plain introselect is cheaper than another bucket pass.
constexpr size_t kDirectSelection = 1u << 14;
constexpr size_t kBucketCount = 4096;

void SelectInPlace(std::vector<double>& work, std::span<const int64_t> ranks, std::span<double> out,
                   bool tryBuckets);

// One counting pass spreads the values over kBucketCount classes of equal width by a monotone
// map, so every value of a class is <= every value of a later one; a second pass gathers only
// the classes that hold a wanted rank. Refuses (false) when the values do not spread, so that
// every level at least halves the work and the recursion stays shallow.
// Ranks are 0-based and ascending.
// Values per block of the passes over all outputs, which the cores share.
constexpr size_t kPassBlock = size_t{1} << 16;

std::span<const double> PassBlock(std::span<const double> values, size_t b) {
    const TBlockRange range = BlockRange(b, values.size(), kPassBlock);
    return values.subspan(range.begin, range.end - range.begin);
}

// The minimum and maximum are taken per block, possibly on several cores, and then over the block
// results. Values must not be empty, as block[0] is read.
void MinMax(std::span<const double> values, double& lo, double& hi) {
    const size_t blocks = BlockCount(values.size(), kPassBlock);
    std::vector<double> los(blocks), his(blocks);
    ForEachBlock(blocks, [&](size_t b) {
        const std::span<const double> block = PassBlock(values, b);
        double l = block[0], h = block[0];
        for (double v : block) { // branch-free: the outputs come in random order
            l = std::min(l, v);
            h = std::max(h, v);
        }
        los[b] = l;
        his[b] = h;
    });
    lo = *std::min_element(los.begin(), los.end());
    hi = *std::max_element(his.begin(), his.end());
}

// lo and hi must be the minimum and maximum of values, and ranks must be 0-based and ascending;
// out gets one value per rank. When all values are equal, every rank takes that value without a
// counting pass.
bool SelectByBuckets(std::span<const double> values, std::span<const int64_t> ranks,
                     std::span<double> out, double lo, double hi) {
    if (lo == hi) {
        std::fill(out.begin(), out.end(), lo);
        return true;
    }
    // Infinite or NaN limits give no finite class width, so the caller selects directly.
    if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
    // Halves keep the difference finite over the whole double range.
    const double base = lo * 0.5;
    const double width = hi * 0.5 - base;
    // A width below 1e-290, or a NaN width, would make the scale overflow; such values go to
    // direct selection.
    if (!(width >= 1e-290)) return false;
    const double scale = static_cast<double>(kBucketCount) / width;
    // Maps lo to class 0 and hi to kBucketCount, which the min folds into the last class. The map
    // only grows with v, so the classes keep the values' order. With lo 0 and hi 8, the width is 4
    // and the scale 1024, so v = 3 gives 1.5 * 1024 = 1536.
    auto bucketOf = [&](double v) {
        const double t = (v * 0.5 - base) * scale;
        return std::min(static_cast<size_t>(t), kBucketCount - 1);
    };

    // Counts per block, added afterwards: integers, so the same on any number of threads.
    const size_t blocks = BlockCount(values.size(), kPassBlock);
    std::vector<int64_t> blockCounts(blocks * kBucketCount, 0);
    ForEachBlock(blocks, [&](size_t k) {
        int64_t* c = blockCounts.data() + k * kBucketCount;
        for (double v : PassBlock(values, k))
            ++c[bucketOf(v)];
    });
    std::vector<int64_t> counts(kBucketCount, 0);
    for (size_t k = 0; k < blocks; ++k)
        for (size_t i = 0; i < kBucketCount; ++i)
            counts[i] += blockCounts[k * kBucketCount + i];

    // A wanted rank whose class holds more than half the values refuses the pass, so each level of
    // recursion at least halves the candidates.
    const int64_t half = static_cast<int64_t>(values.size() / 2);
    std::vector<size_t> bucketOfRank(ranks.size());
    std::vector<int64_t> rankInBucket(ranks.size());
    std::vector<int> slotOfBucket(kBucketCount, -1);
    std::vector<size_t> bucketOfSlot;
    size_t b = 0;
    int64_t below = 0;
    // Walks the classes once as the ranks ascend, with below holding the count of the classes
    // before b. Ranks below the number of values keep b within the classes. With counts 249 and
    // 300 in classes 0 and 1, rank 249 falls in class 1 at rank 0, and rank 250 falls there at
    // rank 1.
    for (size_t i = 0; i < ranks.size(); ++i) {
        while (below + counts[b] <= ranks[i])
            below += counts[b++];
        if (counts[b] > half) return false;
        bucketOfRank[i] = b;
        rankInBucket[i] = ranks[i] - below;
        // Each class that a rank reaches gets one slot, numbered in the order reached; -1 in
        // slotOfBucket marks classes that no rank needs.
        if (slotOfBucket[b] < 0) {
            slotOfBucket[b] = static_cast<int>(bucketOfSlot.size());
            bucketOfSlot.push_back(b);
        }
    }

    // Each block writes its candidates where those of the blocks before it end, known from
    // the counts: the candidates stand in the values' order on any number of threads.
    const size_t slotCount = bucketOfSlot.size();
    std::vector<std::vector<double>> candidates(slotCount);
    // cursors[k * slotCount + slot] is where block k starts writing into the slot's candidates:
    // the sum of that class's counts in blocks 0..k-1.
    std::vector<size_t> cursors(blocks * slotCount);
    for (size_t slot = 0; slot < slotCount; ++slot) {
        const size_t bucket = bucketOfSlot[slot];
        candidates[slot].resize(static_cast<size_t>(counts[bucket]));
        size_t at = 0;
        for (size_t k = 0; k < blocks; ++k) {
            cursors[k * slotCount + slot] = at;
            at += static_cast<size_t>(blockCounts[k * kBucketCount + bucket]);
        }
    }
    // Second pass over all values: only values of wanted classes are copied, and each block
    // advances its own cursors, so no two blocks write the same element.
    ForEachBlock(blocks, [&](size_t k) {
        size_t* at = cursors.data() + k * slotCount;
        for (double v : PassBlock(values, k)) {
            const int slot = slotOfBucket[bucketOf(v)];
            if (slot >= 0) candidates[slot][at[slot]++] = v;
        }
    });
    // Each rank recurses into its class's candidates with its rank within the class. Two ranks of
    // one class share a vector, which the first call reorders but which still holds the same
    // values.
    for (size_t i = 0; i < ranks.size(); ++i) {
        SelectInPlace(candidates[slotOfBucket[bucketOfRank[i]]],
                      std::span<const int64_t>(&rankInBucket[i], 1), out.subspan(i, 1), true);
    }
    return true;
}

// work is reordered; ranks must be 0-based, ascending and below work.size().
void SelectInPlace(std::vector<double>& work, std::span<const int64_t> ranks, std::span<double> out,
                   bool tryBuckets) {
    // Large inputs try another class pass first and fall back to introselect when it refuses.
    if (tryBuckets && work.size() > kDirectSelection) {
        double lo, hi;
        MinMax(work, lo, hi);
        if (SelectByBuckets(work, ranks, out, lo, hi)) return;
    }
    // Introselect: linear on average, never quadratic, indifferent to ties.
    auto first = work.begin();
    // After nth_element no value past nth is smaller, so the next, larger rank is searched only
    // from nth + 1. A repeated rank has nth below first; that value is already in place and is
    // read without another selection.
    for (size_t i = 0; i < ranks.size(); ++i) {
        const auto nth = work.begin() + ranks[i];
        if (nth >= first) std::nth_element(first, nth, work.end());
        out[i] = *nth;
        first = nth + 1;
    }
}

} // namespace

// The integer division truncates: m = 1000 at index 5 gives 1000 * 135 / 100000 = 1, and m = 100
// gives 0, which ClampRank lifts to 1.
TCoverageRanks CoverageRanks(int64_t m, int coverageIndex) {
    const TCoverageRow& row = Row(coverageIndex);
    return {ClampRank(m * row.lowThousandths / 100000, m),
            ClampRank(m * row.highThousandths / 100000, m)};
}

QString CoverageIntervalText(int coverageIndex) {
    return QString::fromLatin1(Row(coverageIndex).text);
}

// Nothing is written for empty values.
void SelectOrderStatistics(std::span<const double> values, std::span<const int64_t> ranks,
                           std::span<double> out) {
    if (values.empty()) return;
    double lo, hi;
    MinMax(values, lo, hi);
    SelectOrderStatistics(values, ranks, out, lo, hi);
}

void SelectOrderStatistics(std::span<const double> values, std::span<const int64_t> ranks,
                           std::span<double> out, double minimum, double maximum) {
    // Ranks outside 1..n are clamped into it, and out needs one element per rank.
    if (values.empty() || ranks.empty()) return;
    const int64_t n = static_cast<int64_t>(values.size());
    // Ascending 0-based ranks, remembering where each answer goes.
    std::vector<std::pair<int64_t, size_t>> order(ranks.size());
    // Each pair holds a 0-based rank and its output index. Sorting puts the ranks into the
    // ascending order the selection needs, and the index carries each answer back.
    for (size_t i = 0; i < ranks.size(); ++i)
        order[i] = {ClampRank(ranks[i], n) - 1, i};
    std::sort(order.begin(), order.end());
    std::vector<int64_t> sortedRanks(order.size());
    std::vector<double> sortedOut(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        sortedRanks[i] = order[i].first;

    // The bucket pass reads the values without copying them; the copy is only made for
    // introselect when the values do not spread.
    if (values.size() <= kDirectSelection ||
        !SelectByBuckets(values, sortedRanks, sortedOut, minimum, maximum)) {
        // Small inputs and refused class passes both select on one copy, without a further class
        // pass.
        std::vector<double> work(values.begin(), values.end());
        SelectInPlace(work, sortedRanks, sortedOut, false);
    }
    // Puts each answer back at the position of its rank in the caller's order, repeated ranks
    // included.
    for (size_t i = 0; i < order.size(); ++i)
        out[order[i].second] = sortedOut[i];
}

// Clamping hi lets a too-large hi read all the values and a negative one read only the first;
// SelectOrderStatistics then clamps k into 1..hi+1.
double PercentileBySplit(std::span<const double> values, int64_t hi, int64_t k) {
    if (values.empty()) return 0.0;
    hi = std::clamp<int64_t>(hi, 0, static_cast<int64_t>(values.size()) - 1);
    double result = 0.0;
    SelectOrderStatistics(values.first(hi + 1), std::span<const int64_t>(&k, 1),
                          std::span<double>(&result, 1));
    return result;
}

namespace {
// Values above 1e7, or of magnitude below 0.01 (zero included), take the exponent pattern, and all
// others take the fixed one.
QString LimitText(double v, double u) {
    return FormatResolved((v > 10000000.0 || std::fabs(v) < 0.01) ? QStringLiteral("0.00000e-0")
                                                                  : QStringLiteral("####0.#####"),
                          v, u);
}
} // namespace

void ComputeCoverageInterval(Project& project, const TRunSnapshot& snapshot, TResultTexts& texts) {
    ComputeCoverageInterval(project, snapshot, texts,
                            ComputeOutputMoments(project.SimulationResults));
}

void ComputeCoverageInterval(Project& project, const TRunSnapshot& snapshot, TResultTexts& texts,
                             const TOutputMoments& moments) {
    // Takes the units of the first output-role parameter, with a leading blank. They are set
    // before the empty check, so they change even when there are no results.
    for (const TParameter& p : project.ParameterList) {
        if (RoleOf(p.Distribucion) == TQuantityRole::Output) {
            texts.ResultUnits = QStringLiteral(" ") + p.Unidades;
            break;
        }
    }
    const std::span<const double> values(project.SimulationResults);
    if (values.empty()) return;

    // For example, 10000 values at index 2 give ranks 250 and 9750, which are selected in one call
    // using the known minimum and maximum.
    const TCoverageRanks ranks =
        CoverageRanks(static_cast<int64_t>(values.size()), snapshot.CoverageIndex);
    const std::array<int64_t, 2> wanted{ranks.Low, ranks.High};
    std::array<double, 2> limits{};
    SelectOrderStatistics(values, wanted, limits, moments.Min, moments.Max);
    const double L = limits[0], U = limits[1];

    // The guard is checked before any statistic or text is stored.
    FpGuard guard;
    // L = 9.8 and U = 10.2 give a half-width of 0.2 and a centre of 10.
    const double halfWidth = (U - L) / 2;
    const double centre = (U + L) / 2;
    // The root of moments.M2 is the u with which LimitText resolves both limits.
    const double stdDev = static_cast<double>(std::sqrt(moments.M2));
    guard.Check();

    const QString lowText = LimitText(L, stdDev);
    const QString highText = LimitText(U, stdDev);
    texts.Label_semiintervalo = FormatFloat(QStringLiteral("0.000e-0"), halfWidth);

    TSimulStatParameters& stats = project.SimulStats;
    stats.Intervalodesde = L;
    stats.Intervalohasta = U;
    stats.Incertidumbre = halfWidth;

    const QString head =
        Msg(kSlotConfidenceInterval) + CoverageIntervalText(snapshot.CoverageIndex);
    // Label15, Label60 and IntervaloDeConfianza all hold the same full line: the caption, the
    // probability text and [ low , high ].
    texts.CoverageIntervalLabel = head;
    texts.Label15 = head + lowText + QStringLiteral(" , ") + highText + QStringLiteral(" ]");
    texts.Label60 = texts.Label15;
    stats.IntervaloDeConfianza = texts.Label15;

    // Label28 wraps the result in parentheses before the units only when there are real units
    // rather than the lone blank. GumFormat always puts the units after one blank.
    const QString formatted = FormatResult(QStringLiteral("complete"), centre, halfWidth);
    const QString& units = texts.ResultUnits;
    if (!units.isEmpty() && units != QStringLiteral(" "))
        texts.Label28 = Msg(kSlotCenteredNotation) + QStringLiteral(": (") + formatted +
                        QStringLiteral(") ") + units;
    else
        texts.Label28 = Msg(kSlotCenteredNotation) + QStringLiteral(": ") + formatted;
    stats.GumFormat =
        Msg(kSlotCenteredNotation) + QStringLiteral(": ") + formatted + QStringLiteral(" ") + units;
}
