#include "platform/machinememory.h"

#include <QFile>
#include <atomic>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> overridden{0}; // 0: none

std::uint64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? std::uint64_t(pages) * std::uint64_t(size) : 0;
}

} // namespace

std::uint64_t AvailableMemoryBytes() {
    if (const std::uint64_t fixed = overridden.load()) return fixed;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        // "MemAvailable:   12345678 kB"
        for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine()) {
            if (!line.startsWith("MemAvailable:")) continue;
            const QList<QByteArray> fields = line.simplified().split(' ');
            bool ok = false;
            const qulonglong kilobytes = fields.value(1).toULongLong(&ok);
            if (ok) return std::uint64_t(kilobytes) * 1024u;
        }
    }
    return PhysicalMemory();
}

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

void OverrideAvailableMemory(std::optional<std::uint64_t> bytes) {
    overridden.store(bytes.value_or(0));
}
