#include "platform/parallel.h"

#include "platform/errors.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <cfenv>
#include <numeric>
#include <vector>

namespace {

constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

} // namespace

int ParallelWorkerCount() {
    return QThreadPool::globalInstance()->maxThreadCount() + 1;
}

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
    if (count == 1 || QThreadPool::globalInstance()->maxThreadCount() <= 1) {
        for (size_t b = 0; b < count; ++b)
            one(b);
    } else {
        std::vector<size_t> blocks(count);
        std::iota(blocks.begin(), blocks.end(), size_t{0});
        QtConcurrent::blockingMap(blocks, [&](size_t b) { one(b); });
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(before | raised.load());
}

void ResizeInParallel(std::vector<double>& v, size_t n) {
    // Values a block zeroes: 512 KB, enough to make a block worth a thread.
    constexpr size_t kTouchBlock = size_t{1} << 16;
    const size_t from = v.size();
    if (n <= from || n <= v.capacity() || n - from < 2 * kTouchBlock) {
        v.resize(n);
        return;
    }
    v.reserve(n);
    // The storage beyond the size is the vector's own: zeroing it there faults the pages in,
    // and the resize then writes to memory already in place.
    double* const fresh = v.data() + from;
    const size_t count = n - from;
    ForEachBlock(BlockCount(count, kTouchBlock), [&](size_t b) {
        const TBlockRange range = BlockRange(b, count, kTouchBlock);
        std::fill(fresh + range.begin, fresh + range.end, 0.0);
    });
    v.resize(n);
}
