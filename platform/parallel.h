#pragma once
// Work split into blocks over the processor's cores.
//
// Callers cut their data into blocks fixed by its size, never by the number of threads, and
// combine what the blocks give in block order: every sum then adds the same terms in the same
// order, and a result does not depend on how many threads ran it.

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
void ResizeInParallel(std::vector<double>& v, size_t n);
