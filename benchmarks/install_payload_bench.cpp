// Time of writing the package with InstallPayload, measured inside the process (run under Wine):
// the copy alone, without a process start, a window or a licence. Carries the same payload
// resources as setup.exe of its tree.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MyTools.hpp"
#include "file_system.hpp"
#include "module_resources.hpp"
#include "wide_text.hpp"

namespace {
struct NoGauge : mytools::Gauge {
    void setMaximum(int) override {}
    void setProgress(int) override {}
};

// Empties and removes a folder the payload was written into (its files and sub-folders).
void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(path);
            else DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    if (argc < 2 || rounds <= 0) {
        std::fprintf(stderr, "usage: install_payload_bench TARGET_FOLDER [ROUNDS]\n");
        return 2;
    }
    // Each round writes into a fresh folder, as an installation does, and one round more
    // goes first to warm the caches.
    const std::string target = argv[1];
    NoGauge gauge;
    const mytools::ModuleResources resources(GetModuleHandleW(nullptr));
    mytools::Win32FileSystem fs;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i <= rounds; ++i) {
        removeTree(win::wide(target));
        CreateDirectoryW(win::wide(target).c_str(), nullptr);
        QueryPerformanceCounter(&start);
        if (!mytools::InstallPayload(resources, fs, gauge, target)) {
            std::fprintf(stderr, "InstallPayload failed in round %d\n", i);
            return 1;
        }
        QueryPerformanceCounter(&end);
        if (i > 0) times.push_back(1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    }
    removeTree(win::wide(target));
    std::sort(times.begin(), times.end());
    const double median = rounds % 2 ? times[rounds / 2] : (times[rounds / 2 - 1] + times[rounds / 2]) / 2;
    std::printf("InstallPayload: %.3f ms median, %.3f ms least, %.3f ms most over %d rounds\n", median, times.front(),
                times.back(), rounds);
    return 0;
}
