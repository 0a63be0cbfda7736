#include "platform/samplestorage.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t WholePages(std::size_t bytes) {
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

void* MapSampleStorage(std::size_t bytes) {
    const std::size_t length = WholePages(bytes);
    void* storage =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (storage == MAP_FAILED) throw std::bad_alloc();
    // Only a hint: a system without such pages maps 4 KB pages as before.
    madvise(storage, length, MADV_HUGEPAGE);
    return storage;
}

void UnmapSampleStorage(void* storage, std::size_t bytes) noexcept {
    munmap(storage, WholePages(bytes));
}
