#include "platform/machinememory.h"

#include "platform/parallel.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> overridden{0}; // 0: none

std::uint64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? std::uint64_t(pages) * std::uint64_t(size) : 0;
}

// The figure of a "Key:   12345678 kB" line of a /proc file, in bytes.
std::optional<std::uint64_t> ProcKilobytes(const QString& path, const QByteArray& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        if (!line.startsWith(key)) continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const qulonglong kilobytes = fields.value(1).toULongLong(&ok);
        if (ok) return std::uint64_t(kilobytes) * 1024u;
    }
    return std::nullopt;
}

constexpr std::uint64_t kWorkerAddressSpace = (8 + 64) * 1024 * 1024;

} // namespace

std::uint64_t AddressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    std::uint64_t used = ProcKilobytes(QStringLiteral("/proc/self/status"), "VmSize:").value_or(0);
    // Worker threads not yet started each map a stack and an allocator pool (64 MB reserved on
    // 64-bit) on their first work, which the draw of the samples gives them.
    if (!ParallelWorkersStarted())
        used += std::uint64_t(ParallelWorkerCount() - 1) * kWorkerAddressSpace;
    return limit.rlim_cur > used ? std::uint64_t(limit.rlim_cur) - used : 0;
}

std::uint64_t AvailableMemoryBytes() {
    std::uint64_t free = overridden.load();
    if (free == 0)
        free = ProcKilobytes(QStringLiteral("/proc/meminfo"), "MemAvailable:")
                   .value_or(PhysicalMemory());
    // Under ulimit -v an allocation fails at the process's limit, however much the machine has.
    return std::min(free, AddressSpaceLeft());
}

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

void OverrideAvailableMemory(std::optional<std::uint64_t> bytes) {
    overridden.store(bytes.value_or(0));
}
