#pragma once
// Storage for the sample arrays: a model of many inputs holds gigabytes of samples, and the
// first touch of each 4 KB page is what costs, not the values written into it. An array large
// enough gets pages of its own, mapped where the system may back them with 2 MB pages;
// arrays mapped one after the other lie side by side, so such pages span them too.

#include <cstddef>
#include <new>
#include <vector>

// Arrays below this size come from the ordinary heap.
constexpr std::size_t kMappedSampleBytes = std::size_t{128} << 10;

// `bytes` of fresh, zero storage mapped for the samples; throws std::bad_alloc.
void* MapSampleStorage(std::size_t bytes);
// Returns what MapSampleStorage gave for the same `bytes`.
void UnmapSampleStorage(void* storage, std::size_t bytes) noexcept;

template <typename T> struct TSampleAllocator {
    using value_type = T;
    TSampleAllocator() noexcept = default;
    template <typename U> TSampleAllocator(const TSampleAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMappedSampleBytes) return std::allocator<T>().allocate(n);
        return static_cast<T*>(MapSampleStorage(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMappedSampleBytes)
            std::allocator<T>().deallocate(p, n);
        else
            UnmapSampleStorage(p, bytes);
    }
    template <typename U> bool operator==(const TSampleAllocator<U>&) const noexcept {
        return true;
    }
};

// The M samples of one quantity.
using TSampleArray = std::vector<double, TSampleAllocator<double>>;
