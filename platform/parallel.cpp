#include "platform/parallel.h"

#include "platform/errors.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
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
