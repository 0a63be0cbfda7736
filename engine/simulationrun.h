#pragma once
// The simulation run: the stored samples of the inputs through the model over all trials, the
// Monte Carlo coverage interval, the GUM budget, the Monte Carlo contributions, the histogram
// and the summary statistics, in this fixed order, without a window. The window draws its
// progress bar from the callbacks and shows the results step when the run has completed.

#include "engine/evaluate.h"
#include "engine/histogram.h"
#include "engine/project.h"
#include "engine/resulttexts.h"
#include "engine/runsnapshot.h"
#include "platform/prompts.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

inline const QString kOutputHasNoSpread = QStringLiteral(
    "Cannot complete the simulation. The output quantity has no spread: all its values are equal");

// The width of the progress track in pixels; the bar grows over it.
inline constexpr int ProgressTrackWidth = 260;

// The window's progress bar.
struct TRunProgress {
    std::function<void()> Show;             // the track shown, the bar 1 pixel wide
    std::function<void(int width)> Advance; // the bar's width after a token or an input
    std::function<void()> Hide;             // the track and the bar hidden
};

// What the run needs beyond the project and the snapshot of the widgets.
struct TRunEnvironment {
    const TCurveData* Curve = nullptr; // the connected calibration curve, if any
    // Adapts every sample array to a new trial count (the exit of the iterations box); called
    // when M differs from the count the samples were drawn for.
    std::function<void(int trials)> ChangeTrialCount;
    TRunProgress Progress;
    // The generator is reseeded from the clock at the start of every run; tests and the
    // benchmark fix the seed here.
    std::optional<std::uint32_t> Seed;
};

enum class TRunOutcome {
    Refused,   // a run is already in progress: nothing changed
    NotReady,  // not every quantity is initialised: kSlotIncompleteInit shown
    Stopped,   // ended with a message (a name without a quantity, a postfix error, no spread)
    Completed, // every step done: the results step can be shown
};

struct TRunResult {
    TRunOutcome Outcome = TRunOutcome::Refused;
    int SelectRow = -1;            // NotReady: the row of the quantity grid to select
    TDensityChart Chart;           // the density chart and histogram of a completed run
    int CalibrationModelOrder = 0; // the curve order of the last calibration function, 0: none
};

// The readiness check: the sample arrays adapted to M when it changed (a count the machine's
// memory cannot hold, or that the run's own arrays would not fit beside, is refused with its
// message), then true when every quantity is initialised. Otherwise kSlotIncompleteInit is shown,
// `selectRow` := the grid row (index + 1) of the first quantity that is not, and false is returned.
bool CheckBeforeRun(Project& project, const TRunSnapshot& snapshot, Prompts& prompts,
                    const TRunEnvironment& environment, int& selectRow);

// The run's initialisation: the generator reseeded, every field of SimulStats and Contributors
// that a run computes reset, ResultsAvailableFlag cleared, the hidden result texts set to
// "Unknown", SimulationRunning set, the units and descriptions of the grids copied into the
// quantities. Returns the moment the run started.
std::chrono::steady_clock::time_point InitRun(Project& project, const TRunSnapshot& snapshot,
                                              TResultTexts& texts,
                                              const TRunEnvironment& environment);

// Results belong to the run of the model that produced them. Once another model is shown (a
// new, opened or updated one) they are dropped: no results available, no report page, no
// output values or histogram to export.
void DiscardResults(Project& project);

// The run. A numerical failure or a conversion error propagates as MathError / ConvertError
// after SimulationRunning is cleared and the progress bar hidden; what the steps before it
// wrote stays. The GUM budget of a run stopped for an output without spread stays available.
TRunResult RunSimulation(Project& project, const TRunSnapshot& snapshot, TResultTexts& texts,
                         Prompts& prompts, const TRunEnvironment& environment = {});
