/*
 * Draws the samples of the input quantities and keeps each record's stddev in step with them.
 * ApplyPage checks a page, draws into a fresh buffer and commits record and samples together.
 * Redraw draws a stored record into a spare array and swaps it in, and LlenarMuestreoAleatorio
 * runs Redraw over every quantity, passing one spare along. ChangeTrialCount resizes the arrays
 * and, when the count grows, redraws them through that same pass. Errors thrown by a draw become
 * message text through FailureOf.
 */
#include "projectedits/inputsampling.h"

#include "engine/inputkinds.h"
#include "engine/samplememory.h"
#include "platform/errors.h"
#include "platform/parallel.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <new>

namespace {

bool Draw(const Project* project, const TInputKind& kind, std::span<double> out,
          const TInputContext& context) {
    const TDrawContext drawContext{project, context.curve.CurveB0StdError,
                                   context.curve.CurveB1StdError, context.CheckBoxResiduals};
    // The guard spans only the kind's draw; Check afterwards raises any floating-point fault the
    // draw left behind.
    FpGuard guard;
    const bool drawn = kind.Draw(out, drawContext);
    guard.Check();
    return drawn;
}

// The text of a draw's failure, its own error or running out of memory; empty on success.
template <typename F> QString FailureOf(F&& draw) {
    try {
        draw();
    } catch (const VelmoraError& error) {
        return error.Text();
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes a message instead of propagating, so the caller can leave
        // the input as it was.
        return kOutOfMemory;
    }
    return QString();
}

// The index must be valid in both lists, because a record and its samples are always addressed
// together.
bool ValidIndex(const Project& project, int index) {
    return index >= 0 && static_cast<size_t>(index) < project.ParameterList.size() &&
           static_cast<size_t>(index) < project.ParameterSamples.size();
}

} // namespace

bool DrawSamples(const TParameter& record, std::span<double> samples,
                 const TInputContext& context) {
    return Draw(nullptr, *ReadInput(record), samples, context);
}

double InputStdDev(const TParameter& record, std::span<const double> samples) {
    return ReadInput(record)->RunStdDev(samples);
}

TApplyOutcome ApplyPage(Project& project, int index, int page, TPageEntries& entries,
                        const TInputContext& context) {
    TApplyOutcome outcome;
    if (!ValidIndex(project, index)) return outcome;
    TCurveStatistics curve = context.curve;
    curve.connected = project.CurveConnected;
    // The curve statistics take the project's connection state, not the one passed in the context.
    outcome.page = CheckPage(page, entries, project.ParameterList[index], curve);
    // A page with an empty required entry says so, unless it said why already.
    if (outcome.page.status == TPageStatus::Incomplete && outcome.page.messages.empty())
        outcome.page.messages.push_back({TMessageKind::Information, Msg(kSlotNoValues)});
    if (outcome.page.status != TPageStatus::Accepted) return outcome;

    TParameter record = outcome.page.record;
    TSampleArray buffer;
    const QString failure = FailureOf([&] {
        const auto kind = ReadInput(record);
        // The buffer takes the length of the stored samples, so applying a page never changes the
        // trial count.
        buffer.resize(project.ParameterSamples[index].size());
        const bool drawn = Draw(&project, *kind, buffer, context);
        // A kind that draws nothing keeps the stored samples, so the commit below does not replace
        // them with an unfilled buffer.
        if (!drawn) buffer = project.ParameterSamples[index];
        // A record whose page already set stddev keeps it; every other record takes the spread of
        // the new samples.
        if (!kind->PageGivesStdDev()) record.stddev = kind->RunStdDev(buffer);
    });
    if (!failure.isEmpty()) {
        outcome.page.status = TPageStatus::Rejected;
        outcome.page.messages.push_back({TMessageKind::Error, failure});
        return outcome;
    }
    // This point is reached only when both the check and the draw succeeded.
    project.ParameterList[index] = std::move(record);
    project.ParameterSamples[index] = std::move(buffer);
    outcome.committed = true;
    return outcome;
}

namespace {

// The redraw of one input, drawn aside into `spare` and swapped in: a failure leaves the
// samples as they were. The array swapped out becomes the spare of the next redraw, so a pass
// over every input reuses memory already in use instead of allocating and clearing an array
// per input.
QString Redraw(Project& project, int index, const TInputContext& context, TSampleArray& spare) {
    if (!ValidIndex(project, index)) return QString();
    TParameter& record = project.ParameterList[index];
    if (!record.Inicializado) return QString();
    const TQuantityRole role = RoleOf(record.Distribucion);
    // Intermediate quantities and the output have no draws of their own, so their stddev is reset
    // to 0.
    if (role == TQuantityRole::Intermediate || role == TQuantityRole::Output) {
        record.stddev = 0.0;
        return QString();
    }
    if (role != TQuantityRole::Input) return QString();
    const auto kind = ReadInput(record);
    // A kind that needs the curve cannot draw while none is connected, so it is marked for another
    // apply instead of returning an error.
    if (kind->NeedsCurve() && !project.CurveConnected) {
        record.Inicializado = false;
        return QString();
    }
    const QString failure = FailureOf([&] {
        TSampleArray& samples = project.ParameterSamples[index];
        // A spare too small for the new length is released first, so the resize allocates afresh
        // instead of copying values that are about to be overwritten.
        if (spare.capacity() < samples.size()) TSampleArray().swap(spare);
        ResizeInParallel(spare, samples.size());
        // A kind that draws nothing leaves both samples and stddev as they were.
        if (!Draw(&project, *kind, spare, context)) return;
        // stddev is worked out before the swap, so a throw here leaves the record and its samples
        // unchanged.
        const double stddev = kind->RunStdDev(spare);
        samples.swap(spare);
        record.stddev = stddev;
    });
    // Its samples no longer match the trial count: the input must be applied again.
    if (!failure.isEmpty()) record.Inicializado = false;
    return failure;
}

} // namespace

QString RedrawInput(Project& project, int index, const TInputContext& context) {
    // A single redraw gets its own empty spare, so no memory is shared with other calls.
    TSampleArray spare;
    return Redraw(project, index, context, spare);
}

std::vector<TRedrawFailure>
LlenarMuestreoAleatorio(Project& project, const TInputContext& context,
                        const std::function<void(int index, int count)>& progress) {
    std::vector<TRedrawFailure> failures;
    TSampleArray spare;
    const int count = static_cast<int>(project.ParameterList.size());
    for (int i = 0; i < count; ++i) {
        if (progress) progress(i, count);
        const QString text = Redraw(project, i, context, spare);
        if (!text.isEmpty()) failures.push_back({i, text});
    }
    return failures;
}

int ProgressWidth(int index, int rowCount) {
    // The product is taken in 64 bits so that large indices cannot overflow. For example, with
    // rowCount 12 the last quantity has index 10, giving 270 * 10 / 10 = 270.
    return rowCount > 2 ? static_cast<int>(270LL * index / (rowCount - 2)) : 0;
}

TTrialCountChange ChangeTrialCount(Project& project, int trials, const TInputContext& context) {
    TTrialCountChange change;
    // A count below 1, or one equal to the current count, returns with changed still false.
    if (trials < 1 || trials == project.SampledTrials) return change;
    change.refusal = ResizeSampleArrays(project, trials);
    if (!change.refusal.isEmpty()) return change;
    change.changed = true;
    // Only growth redraws: a shrink keeps each array's first samples, and those are still valid
    // draws.
    if (trials > project.SampledTrials) {
        if (project.CurveConnected) {
            // With the curve disconnected, inputs that need it become uninitialised during the
            // pass below.
            project.CurveConnected = false;
            change.curveDisconnected = true;
        }
        // SampledTrials already holds the new count while the inputs are redrawn.
        project.SampledTrials = trials;
        change.failures = LlenarMuestreoAleatorio(project, context);
    }
    project.SampledTrials = trials;
    return change;
}

bool CheckReady(const Project& project, int* firstUninitialised) {
    // The output is set to -1 first, so it ends as -1 whenever no uninitialised record is found.
    if (firstUninitialised) *firstUninitialised = -1;
    for (size_t i = 0; i < project.ParameterList.size(); ++i) {
        if (!project.ParameterList[i].Inicializado) {
            if (firstUninitialised) *firstUninitialised = static_cast<int>(i);
            return false;
        }
    }
    // An empty list is not ready, even though none of its records is uninitialised.
    return !project.ParameterList.empty();
}

int NextRow(int currentRow, int rowCount) {
    // Row 0 is the heading, so the selection wraps to row 1. For example, with 5 rows, row 4 leads
    // back to row 1.
    return currentRow >= rowCount - 1 ? 1 : currentRow + 1;
}
