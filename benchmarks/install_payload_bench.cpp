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
#include "registry.hpp"
#include "module_resources.hpp"
#include "remove_tree.hpp"
#include "wide_text.hpp"

namespace {
struct NoGauge : installer::Gauge {
    void setMaximum(int) override {}
    void setProgress(int) override {}
};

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
    const win::ModuleResources resources(GetModuleHandleW(nullptr));
    win::Win32FileSystem fs;
    win::Win32Registry registry;  // untouched: the payload alone writes no value
    installer::NoLog log;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i <= rounds; ++i) {
        testfiles::removeTree(win::wide(target));
        CreateDirectoryW(win::wide(target).c_str(), nullptr);
        QueryPerformanceCounter(&start);
        if (const auto failure = installer::InstallPayload(resources, fs, registry, gauge, target, "0000bec4", log)) {
            std::fprintf(stderr, "InstallPayload failed in round %d: %s\n", i, failure->error.text.c_str());
            return 1;
        }
        QueryPerformanceCounter(&end);
        if (i > 0) times.push_back(1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    }
    testfiles::removeTree(win::wide(target));
    std::sort(times.begin(), times.end());
    const double median = rounds % 2 ? times[rounds / 2] : (times[rounds / 2 - 1] + times[rounds / 2]) / 2;
    std::printf("InstallPayload: %.3f ms median, %.3f ms least, %.3f ms most over %d rounds\n", median, times.front(),
                times.back(), rounds);
    return 0;
}
