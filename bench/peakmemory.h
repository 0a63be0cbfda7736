#pragma once
// The peak resident memory of one benchmark case: the kernel's high-water mark, reset before
// the case so that each case measures its own.

#include <fstream>
#include <string>

inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double PeakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}
