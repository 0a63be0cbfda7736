#include "platform/parallel.h"

#include "platform/errors.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <vector>

// The thread library names a member "emit", a macro of Qt's.
#pragma push_macro("emit")
#undef emit
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#pragma pop_macro("emit")

namespace {

constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

std::atomic<bool> workersStarted{false};

} // namespace

bool ParallelWorkersStarted() {
    return workersStarted.load(std::memory_order_relaxed);
}

int ParallelWorkerCount() {
    const auto limit = static_cast<int>(
        tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
    return std::max(1, std::min(tbb::this_task_arena::max_concurrency(), limit));
}

struct TParallelWorkers::TLimit {
    tbb::global_control control;
};

TParallelWorkers::TParallelWorkers(int threads)
    : limit_(new TLimit{{tbb::global_control::max_allowed_parallelism,
                         static_cast<size_t>(std::max(1, threads))}}) {}

TParallelWorkers::~TParallelWorkers() = default;

void ForEachBlock(size_t count, const std::function<void(size_t)>& work) {
    if (count == 0) return;
    std::atomic<int> raised{0};
    auto one = [&](size_t b) {
        ClearFpFlags();
        work(b);
        if (const int flags = std::fetestexcept(kErrorFlags); flags != 0) {
            raised.fetch_or(flags, std::memory_order_relaxed);
            std::feclearexcept(FE_ALL_EXCEPT);
        }
    };
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    if (count == 1 || ParallelWorkerCount() <= 1) {
        for (size_t b = 0; b < count; ++b)
            one(b);
    } else {
        workersStarted.store(true, std::memory_order_relaxed);
        // A task a block: the blocks are few and of about equal work, and the workers wait
        // briefly awake between calls, so a pass costs microseconds to start, not a wake-up
        // of every thread.
        tbb::parallel_for(
            tbb::blocked_range<size_t>(0, count, 1),
            [&](const tbb::blocked_range<size_t>& range) {
                for (size_t b = range.begin(); b != range.end(); ++b)
                    one(b);
            },
            tbb::simple_partitioner());
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(before | raised.load());
}
