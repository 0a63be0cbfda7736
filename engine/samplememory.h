#pragma once
// Sizing the sample arrays within the machine's memory: a count of trials the machine cannot
// hold is refused with a message that names the need, and an allocation that fails anyway
// leaves the arrays as they were.

#include "engine/project.h"

#include <QString>
#include <cstdint>
#include <vector>

inline const QString kOutOfMemory = QStringLiteral("Out of memory");

// Arrays of M doubles a run holds beside the samples: the results, their sorted copy, a work
// copy for the coverage interval and the contributions' results.
constexpr int kRunArrays = 4;

// Bytes that the sample arrays of `quantities` quantities and a run's own arrays take at
// `trials` trials. Each of `correlated` inputs mixed through the correlation factor gets its
// correlated values in one more array of the run.
std::uint64_t SampleMemoryNeed(std::size_t quantities, int trials, std::size_t correlated = 0);

// Empty when the machine can hold the sample arrays of `quantities` quantities at `trials`
// trials with a run's own arrays (`correlated` as above) and, for `gridInputs` inputs, the
// correlation grid about to be built (CorrelationGridNeed, a coefficient per pair held when
// `correlated`); else the message that refuses them, naming the need and what would fit: at
// most so many trials (never fewer than kMinTrials, and accepted by this same check), or a
// model of fewer inputs when even the fewest trials do not fit. The arrays the project holds
// now count as free: they are reused (before a run, the samples already sized, this is whether
// the run's own arrays fit).
QString SampleMemoryRefusal(const Project& project, std::size_t quantities, int trials,
                            std::size_t correlated = 0, std::size_t gridInputs = 0);

// The inputs a run of the project mixes through the correlation factor: those of the
// connected correlation, none without it.
std::size_t CorrelatedInputs(const Project& project);

// Bytes a cell of the correlation grid takes: its text here, the window grid's slot (a cell
// holds an item of its own only once a coefficient is typed into it) and, once the inputs are
// correlated, its element of the matrix and of the matrix's factor.
constexpr std::uint64_t kCorrelationCellBytes =
    sizeof(QString) + sizeof(void*) + 2 * sizeof(double);

// Bytes a pair of correlated inputs takes beyond its cells: its coefficient as the file's line
// (held while the model opens) and as the window's record of the saved model (to tell whether
// it changed). A coefficient of 0 shares one text.
constexpr std::uint64_t kCorrelatedPairBytes = sizeof(QString);

// Bytes of the correlation grid of `inputs` inputs: a row and a column of headings and a cell
// per pair, and for `correlated` inputs each pair's coefficient held beyond its cell.
std::uint64_t CorrelationGridNeed(std::size_t inputs, bool correlated);

// Whether a quantity of this distribution code holds samples: the result and the
// intermediate quantities are never drawn (the model is evaluated through its inputs), so a
// model of many intermediate lines costs memory for its inputs only.
bool HoldsSamples(int distributionCode);

// The number of the project's quantities that hold samples.
std::size_t SampleHolders(const Project& project);

// One sample array per element of `holds`: `trials` samples (first samples kept) where it is
// true, none where it is false; or nothing changed: refused beyond the machine's memory, and
// an allocation failure restores the former sizes. Returns the message of a refusal, empty on
// success. SampledTrials is the caller's to set.
QString ResizeSampleArrays(Project& project, const std::vector<bool>& holds, int trials);
// The same for the project's quantities as they stand.
QString ResizeSampleArrays(Project& project, int trials);
