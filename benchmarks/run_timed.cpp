// run_timed.exe PROGRAM [ARGS...]: runs PROGRAM with the rest of this command line as it was
// given (installers such as NSIS read their own "/D=" unquoted) and prints how long it took,
// from its creation to its end, as "PROGRAM: N ms (exit code X)". Exit: PROGRAM's exit code,
// or 2 when it cannot be started.
#include <windows.h>

#include <cstdio>
#include <string>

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
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        std::printf("cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
        return 2;
    }
    WaitForSingleObject(info.hProcess, INFINITE);
    QueryPerformanceCounter(&end);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    std::printf("%ls: %.1f ms (exit code %lu)\n", program.c_str(),
                double(end.QuadPart - begin.QuadPart) * 1000.0 / double(frequency.QuadPart), code);
    return int(code);
}
