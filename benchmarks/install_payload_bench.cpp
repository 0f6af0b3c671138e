// Time of writing the package with InstallPayload, measured inside the process (run under Wine).
// Carries the same payload resources as setup.exe.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MyTools.hpp"
#include "file_system.hpp"
#include "module_resources.hpp"

namespace {
struct NoGauge : mytools::Gauge {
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
    const std::string target = argv[1];
    CreateDirectoryA(target.c_str(), nullptr);
    NoGauge gauge;
    const mytools::ModuleResources resources(GetModuleHandleW(nullptr));
    mytools::Win32FileSystem fs;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    double best = 1e30, total = 0;
    for (int i = 0; i < rounds; ++i) {
        QueryPerformanceCounter(&start);
        if (!mytools::InstallPayload(resources, fs, gauge, target)) {
            std::fprintf(stderr, "InstallPayload failed in round %d\n", i + 1);
            return 1;
        }
        QueryPerformanceCounter(&end);
        const double ms = 1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
        best = ms < best ? ms : best;
        total += ms;
    }
    std::printf("InstallPayload: %.3f ms best, %.3f ms mean over %d rounds\n", best, total / rounds, rounds);
    return 0;
}
