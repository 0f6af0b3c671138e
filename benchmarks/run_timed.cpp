// run_timed.exe PROGRAM [ARGS...]: runs PROGRAM with the rest of this command line as it was
// given (installers such as NSIS read their own "/D=" unquoted) and prints how long it took,
// from its creation to its end, and its peak memory, as
// "PROGRAM: N ms (exit code X), peak private P KiB, peak resident R KiB".
// Exit: PROGRAM's exit code, or 2 when it cannot be started.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "memory_watch.hpp"

int wmain() {
    // The command line less this program's own name, quoted or not.
    const wchar_t* rest = GetCommandLineW();
    if (*rest == L'"') {
        for (++rest; *rest && *rest != L'"'; ++rest) {
        }
        if (*rest) ++rest;
    } else {
        while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
    }
    while (*rest == L' ' || *rest == L'\t') ++rest;
    std::wstring commandLine = rest;
    if (commandLine.empty()) {
        std::printf("usage: run_timed PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::wstring program = commandLine.substr(0, commandLine.find(L' '));

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    // Suspended until its memory is watched: the clock runs from the creation all the same.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &info)) {
        std::printf("cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
        return 2;
    }
    auto memory = std::make_unique<uidriver::MemoryWatch>(info.hProcess, 5);
    ResumeThread(info.hThread);
    WaitForSingleObject(info.hProcess, INFINITE);
    QueryPerformanceCounter(&end);
    const uidriver::MemoryWatch::Peaks peaks = memory->peaks();
    memory.reset();
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    std::printf("%ls: %.1f ms (exit code %lu)", program.c_str(),
                double(end.QuadPart - begin.QuadPart) * 1000.0 / double(frequency.QuadPart), code);
    if (peaks.samples > 0)
        std::printf(", peak private %llu KiB, peak resident %llu KiB\n",
                    static_cast<unsigned long long>(peaks.privateBytes / 1024),
                    static_cast<unsigned long long>(peaks.residentBytes / 1024));
    else
        std::printf(", no memory figures\n");
    return int(code);
}
