// MemoryWatch: a thread that samples another process's memory counters until it ends.
#include "memory_watch.hpp"

#include <psapi.h>

#include <algorithm>

namespace uidriver {

MemoryWatch::MemoryWatch(HANDLE process, DWORD intervalMs) : process_(process), intervalMs_(intervalMs) {
    InitializeCriticalSection(&lock_);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop_) thread_ = CreateThread(nullptr, 0, &MemoryWatch::run, this, 0, nullptr);
}

MemoryWatch::~MemoryWatch() {
    if (thread_) {
        SetEvent(stop_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (stop_) CloseHandle(stop_);
    DeleteCriticalSection(&lock_);
}

MemoryWatch::Peaks MemoryWatch::peaks() const {
    EnterCriticalSection(&lock_);
    const Peaks copy = peaks_;
    LeaveCriticalSection(&lock_);
    return copy;
}

void MemoryWatch::sample() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    // Once the process has ended there is nothing left to ask about.
    if (!GetProcessMemoryInfo(process_, &counters, sizeof counters) || counters.PeakWorkingSetSize == 0) return;
    EnterCriticalSection(&lock_);
    peaks_.privateBytes = std::max<std::uint64_t>(peaks_.privateBytes, counters.PagefileUsage);
    peaks_.residentBytes = std::max<std::uint64_t>(peaks_.residentBytes, counters.PeakWorkingSetSize);
    ++peaks_.samples;
    LeaveCriticalSection(&lock_);
}

DWORD WINAPI MemoryWatch::run(void* self) {
    auto* watch = static_cast<MemoryWatch*>(self);
    const HANDLE waitFor[] = {watch->process_, watch->stop_};
    do {
        watch->sample();
    } while (WaitForMultipleObjects(2, waitFor, FALSE, watch->intervalMs_) == WAIT_TIMEOUT);
    return 0;
}

}  // namespace uidriver
