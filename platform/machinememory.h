#pragma once
// The memory the machine can give, so that arrays sized by the user's choices (trials times
// quantities) are refused with a message instead of ending the program.

#include <cstdint>
#include <optional>

// Bytes available now: MemAvailable of /proc/meminfo, else the physical memory, and never
// more than AddressSpaceLeft. A figure set by OverrideAvailableMemory stands in for the
// machine's.
std::uint64_t AvailableMemoryBytes();
// Bytes the process may still map under its own address-space limit (ulimit -v): the limit
// less what it maps now and what its worker threads will map once started; the largest figure
// when it has none.
std::uint64_t AddressSpaceLeft();
// For tests and the benchmark driver: a fixed figure, or the machine's again (nullopt).
void OverrideAvailableMemory(std::optional<std::uint64_t> bytes);

// The most memory the process has held so far (resident), in megabytes.
double PeakMemoryMegabytes();
