// Lookup cost over every 16-bit code, beside a plain 47-byte copy as the floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "eventtext.hpp"

namespace {

std::uint8_t sink[47];
std::uint16_t kindSink;

void BM_Copy47(benchmark::State& state) {
    static const std::uint8_t source[47] = {46, 'x'};
    for (auto _ : state) {
        for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
            std::memcpy(sink, source, sizeof sink);
            kindSink = static_cast<std::uint16_t>(code);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * 65536);
}

void BM_LookupAllCodes(benchmark::State& state) {
    const auto& info = eventtext::allLookups()[state.range(0)];
    state.SetLabel(info.exportName);
    for (auto _ : state) {
        for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
            info.fn(code, &kindSink, sink);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * 65536);
}

// Only the codes the host actually sends (0..1023), where the listed ones lie.
void BM_LookupHostCodes(benchmark::State& state) {
    const auto& info = eventtext::allLookups()[state.range(0)];
    state.SetLabel(info.exportName);
    for (auto _ : state) {
        for (std::uint32_t code = 0; code < 1024; ++code) {
            info.fn(code, &kindSink, sink);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}

BENCHMARK(BM_Copy47);
BENCHMARK(BM_LookupAllCodes)->DenseRange(0, 13);
BENCHMARK(BM_LookupHostCodes)->Arg(3)->Arg(13);  // the largest table (ZdarzK110) and ZdarzK000

}  // namespace

// Keeps the console output and adds a summary: ns per lookup, the ratio to the copy, the DLL's size.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double perItem = run.GetAdjustedRealTime() / perIteration(run.benchmark_name());
            if (run.benchmark_name().rfind("BM_Copy47", 0) == 0) floor_ = perItem;
            else if (run.benchmark_name().rfind("BM_LookupAllCodes", 0) == 0) {
                worst_ = std::max(worst_, perItem);
                sum_ += perItem;
                ++count_;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (floor_ > 0 && count_ > 0) {
            const double mean = sum_ / count_;
            std::printf("\n47-byte copy (floor):        %.2f ns\n", floor_);
            std::printf("lookup, all 65536 codes:     %.2f ns mean over 14 lookups, %.2f ns worst\n", mean, worst_);
            std::printf("ratio to the floor:          %.2fx mean, %.2fx worst (goal: within 2x)\n", mean / floor_,
                        worst_ / floor_);
        }
    }

private:
    static double perIteration(const std::string& name) {
        return name.rfind("BM_LookupHostCodes", 0) == 0 ? 1024.0 : 65536.0;
    }
    double floor_ = 0, worst_ = 0, sum_ = 0;
    int count_ = 0;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The shipped file, when the path is given (the build passes it).
    if (const char* dll = std::getenv("HALVERY_DLL")) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(dll, ec);
        if (ec) std::printf("Halvery.cz: cannot read %s\n", dll);
        else std::printf("Halvery.cz size:             %ju bytes (goal: at most 24576)\n", std::uintmax_t(size));
    }
    return 0;
}
