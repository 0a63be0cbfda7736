#pragma once
// Work split into blocks over the processor's cores.
//
// Callers cut their data into blocks fixed by its size, never by the number of threads, and
// combine what the blocks give in block order: every sum then adds the same terms in the same
// order, and a result does not depend on how many threads ran it.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Runs work(0) .. work(count - 1), each once, on the process's worker threads (the calling
// thread takes some), and returns when all are done; an exception a block throws reaches the
// caller. Each block starts with clear floating-point flags; the invalid-operation,
// division-by-zero and overflow flags the blocks raise are raised on the calling thread
// afterwards, as if it had done the work.
void ForEachBlock(size_t count, const std::function<void(size_t)>& work);

// The most blocks that run at the same time, the calling thread included.
int ParallelWorkerCount();

// Whether work has been spread over the worker threads, so they exist and map their stacks and
// memory pools.
bool ParallelWorkersStarted();

// Limits the threads of what follows to `threads` (the calling thread included; 1 runs every
// block on it), for as long as the object lives; of several alive, the smallest holds. The
// tests and benchmarks compare 1, 2 and all.
class TParallelWorkers {
public:
    explicit TParallelWorkers(int threads);
    ~TParallelWorkers();
    TParallelWorkers(const TParallelWorkers&) = delete;
    TParallelWorkers& operator=(const TParallelWorkers&) = delete;

private:
    struct TLimit;
    std::unique_ptr<TLimit> limit_;
};

// Blocks of `blockSize` over n items: the number of blocks, and the range of block b.
inline size_t BlockCount(size_t n, size_t blockSize) {
    return (n + blockSize - 1) / blockSize;
}
struct TBlockRange {
    size_t begin, end;
};
inline TBlockRange BlockRange(size_t b, size_t n, size_t blockSize) {
    const size_t begin = b * blockSize;
    return {begin, begin + blockSize < n ? begin + blockSize : n};
}

// v.resize(n), the new values zero, where a fresh allocation has its pages first touched by
// all the cores at once: on one thread the page faults of a large new array cost more than
// everything written into it afterwards.
template <typename A> void ResizeInParallel(std::vector<double, A>& v, size_t n) {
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

// ResizeInParallel over each array: arrays enough to keep every core busy get their storage
// one after the other (so storage mapped side by side lies side by side) and are then zeroed
// one a block, each in one pass by the core that first touches it; fewer are grown one after
// the other, each over all the cores. An allocation that fails throws std::bad_alloc; the
// arrays grown by then stay grown, the others keep their values.
template <typename A>
void ResizeEachInParallel(const std::vector<std::vector<double, A>*>& arrays, size_t n) {
    if (arrays.size() < size_t(ParallelWorkerCount())) {
        for (std::vector<double, A>* v : arrays)
            ResizeInParallel(*v, n);
        return;
    }
    for (std::vector<double, A>* v : arrays)
        v->reserve(n);
    ForEachBlock(arrays.size(), [&](size_t i) { arrays[i]->resize(n); });
}
