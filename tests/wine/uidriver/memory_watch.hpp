// MemoryWatch: the peak memory of another process, sampled on a thread of its own while it runs.
#pragma once

#include <windows.h>

#include <cstdint>

namespace uidriver {

// Windows keeps the peak of a process's working set but not of its private memory (the
// commit the system would have to page out: under Wine the anonymous pages, not those of
// mapped files), so a thread samples both until the process ends. The last sample before
// the end stands for it; the figures are then final.
class MemoryWatch {
public:
    struct Peaks {
        std::uint64_t privateBytes = 0;   // the largest private memory seen
        std::uint64_t residentBytes = 0;  // the system's own peak of the working set
        int samples = 0;                  // 0: the system gave no figures for the process
    };

    // Watches PROCESS (a handle with PROCESS_QUERY_INFORMATION and SYNCHRONIZE), every
    // INTERVAL_MS milliseconds; the handle must stay open while the watch lives.
    MemoryWatch(HANDLE process, DWORD intervalMs);
    ~MemoryWatch();
    MemoryWatch(const MemoryWatch&) = delete;
    MemoryWatch& operator=(const MemoryWatch&) = delete;

    Peaks peaks() const;

private:
    static DWORD WINAPI run(void* self);
    void sample();

    HANDLE process_;
    DWORD intervalMs_;
    HANDLE stop_ = nullptr, thread_ = nullptr;
    mutable CRITICAL_SECTION lock_;
    Peaks peaks_;
};

}  // namespace uidriver
