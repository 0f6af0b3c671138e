// Lookup cost beside two floors: a plain 47-byte copy, and the same copy of one fixed image
// made through the lookups' own indirect call and signature (what a lookup costs at the least).
// Over every 16-bit code, and over the codes the host sends (0..1023) in a fixed random order.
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

// Aligned so that where the linker happens to put it cannot split a store across cache lines in
// one build and not in the next.
alignas(64) std::uint8_t sink[47];
std::uint16_t kindSink;

constexpr std::uint32_t kAllCodes = 65536;

// 64 shuffles of 0..1023 one after another: every host code equally often, in an order no
// branch predictor learns, and as many calls per pass as the all-codes case. The shuffle is
// written out (std::shuffle differs between libraries) so every machine runs the same sequence.
const std::vector<std::uint16_t>& hostSequence() {
    static const std::vector<std::uint16_t> sequence = [] {
        std::vector<std::uint16_t> codes;
        std::uint64_t state = 0x9E3779B97F4A7C15u;
        auto next = [&state] {  // splitmix64
            std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            return z ^ (z >> 31);
        };
        for (int pass = 0; pass < 64; ++pass) {
            const std::size_t start = codes.size();
            for (std::uint16_t code = 0; code < 1024; ++code) codes.push_back(code);
            for (std::size_t i = 1023; i > 0; --i) std::swap(codes[start + i], codes[start + next() % (i + 1)]);
        }
        return codes;
    }();
    return sequence;
}

void BM_Copy47(benchmark::State& state) {
    static const std::uint8_t source[47] = {46, 'x'};
    for (auto _ : state) {
        for (std::uint32_t code = 0; code < kAllCodes; ++code) {
            std::memcpy(sink, source, sizeof sink);
            kindSink = static_cast<std::uint16_t>(code);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kAllCodes);
}

// The floor through the call: a "lookup" that knows one answer. Not inlined, and called through
// a pointer the compiler cannot see through, as the lookups are called through their table.
[[gnu::noinline]] void copyFixedImage(std::uint32_t code, std::uint16_t* kind, std::uint8_t* text) {
    static const std::uint8_t image[47] = {46, 'x'};
    std::memcpy(text, image, sizeof image);
    *kind = static_cast<std::uint16_t>(code);
}

void BM_CallFloorAllCodes(benchmark::State& state) {
    komunikaty::LookupFn fn = &copyFixedImage;
    benchmark::DoNotOptimize(fn);
    for (auto _ : state) {
        for (std::uint32_t code = 0; code < kAllCodes; ++code) {
            fn(code, &kindSink, sink);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kAllCodes);
}

// The same over the host's codes, in the loop the host-code lookups run in.
void BM_CallFloorHostRandom(benchmark::State& state) {
    komunikaty::LookupFn fn = &copyFixedImage;
    benchmark::DoNotOptimize(fn);
    const std::vector<std::uint16_t>& codes = hostSequence();
    for (auto _ : state) {
        for (std::uint16_t code : codes) {
            fn(code, &kindSink, sink);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * codes.size());
}

void BM_LookupAllCodes(benchmark::State& state) {
    const auto& info = eventtext::allLookups()[state.range(0)];
    state.SetLabel(info.exportName);
    for (auto _ : state) {
        for (std::uint32_t code = 0; code < kAllCodes; ++code) {
            info.fn(code, &kindSink, sink);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kAllCodes);
}

// The codes the host sends, in ascending order, for the largest table and the class-0 one.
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

// Only the codes the host sends, where every listed code lies, in the fixed random order.
void BM_LookupHostRandom(benchmark::State& state) {
    const auto& info = eventtext::allLookups()[state.range(0)];
    const std::vector<std::uint16_t>& codes = hostSequence();
    state.SetLabel(info.exportName);
    for (auto _ : state) {
        for (std::uint16_t code : codes) {
            info.fn(code, &kindSink, sink);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * codes.size());
}

// Each case runs several times and the summary takes the fastest run: on a shared machine a
// slower run only shows that something else had the core, for the copy as for the lookups.
constexpr int kRepetitions = 5;
benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* b) {
    return b->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_Copy47)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_CallFloorAllCodes)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_CallFloorHostRandom)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_LookupAllCodes)->DenseRange(0, 13)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_LookupHostCodes)->Arg(3)->Arg(13);  // ZdarzK110 and ZdarzK000
BENCHMARK(BM_LookupHostRandom)->DenseRange(0, 13)->Apply([](auto* b) { repeated(b); });

}  // namespace

// Keeps the console output and adds a summary: ns per lookup and its ratio to either floor, per
// lookup and worst, for both code sets, and the DLL's size. The figures are the fastest run's
// CPU time per call: on a shared machine the wall clock also counts the time the thread waited
// for a core.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min") continue;
            const std::string name = run.benchmark_name();
            const double perCall = run.GetAdjustedCPUTime() / callsPerIteration(name);
            if (name.rfind("BM_Copy47", 0) == 0) floor_ = perCall;
            else if (name.rfind("BM_CallFloorAllCodes", 0) == 0) callFloor_.allCodes = perCall;
            else if (name.rfind("BM_CallFloorHostRandom", 0) == 0) callFloor_.hostRandom = perCall;
            else if (name.rfind("BM_LookupAllCodes", 0) == 0) figuresOf(run.report_label).allCodes = perCall;
            else if (name.rfind("BM_LookupHostRandom", 0) == 0) figuresOf(run.report_label).hostRandom = perCall;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (floor_ <= 0 || callFloor_.allCodes <= 0 || callFloor_.hostRandom <= 0) return;
        std::printf("\nfloors: 47-byte copy %.2f ns; the fixed image through the lookups' call %.2f ns (all codes), "
                    "%.2f ns (host codes)\n",
                    floor_, callFloor_.allCodes, callFloor_.hostRandom);
        std::printf("%-10s %-30s %-30s\n", "", "all 65536 codes", "host 0..1023 random");
        std::printf("%-10s %9s %9s %10s %9s %9s %10s\n", "lookup", "ns", "/copy", "/call", "ns", "/copy", "/call");
        Figures worst, sum;
        int shown = 0;
        for (std::size_t i = 0; i < eventtext::allLookups().size(); ++i) {
            const Figures& figures = byLookup_[i];
            if (figures.allCodes <= 0 && figures.hostRandom <= 0) continue;  // filtered out
            std::printf("%-10s %9.2f %8.2fx %9.2fx %9.2f %8.2fx %9.2fx\n", eventtext::allLookups()[i].exportName,
                        figures.allCodes, figures.allCodes / floor_, figures.allCodes / callFloor_.allCodes,
                        figures.hostRandom, figures.hostRandom / floor_, figures.hostRandom / callFloor_.hostRandom);
            worst.allCodes = std::max(worst.allCodes, figures.allCodes);
            worst.hostRandom = std::max(worst.hostRandom, figures.hostRandom);
            sum.allCodes += figures.allCodes;
            sum.hostRandom += figures.hostRandom;
            ++shown;
        }
        if (shown == 0) return;
        std::printf("mean:  all codes %.2fx the copy, %.2fx the call floor; host codes %.2fx the copy, %.2fx the call floor\n",
                    sum.allCodes / shown / floor_, sum.allCodes / shown / callFloor_.allCodes,
                    sum.hostRandom / shown / floor_, sum.hostRandom / shown / callFloor_.hostRandom);
        std::printf("worst: all codes %.2fx the copy, %.2fx the call floor; host codes %.2fx the copy, %.2fx the call floor\n",
                    worst.allCodes / floor_, worst.allCodes / callFloor_.allCodes, worst.hostRandom / floor_,
                    worst.hostRandom / callFloor_.hostRandom);
        std::printf("goal: within 2x the copy; the lookups' code changes only for one beyond 2x the call floor\n");
    }

private:
    struct Figures {
        double allCodes = 0, hostRandom = 0;
    };
    static double callsPerIteration(const std::string& name) {
        if (name.rfind("BM_LookupHostRandom", 0) == 0 || name.rfind("BM_CallFloorHostRandom", 0) == 0)
            return double(hostSequence().size());
        return name.rfind("BM_LookupHostCodes", 0) == 0 ? 1024.0 : double(kAllCodes);
    }
    Figures& figuresOf(const std::string& exportName) {
        std::size_t i = 0;
        while (i + 1 < eventtext::allLookups().size() && exportName != eventtext::allLookups()[i].exportName) ++i;
        return byLookup_[i];
    }
    double floor_ = 0;
    Figures callFloor_;
    Figures byLookup_[komunikaty::kLookupCount];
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
        else std::printf("Halvery.cz size: %ju bytes (goal: at most 16384)\n", std::uintmax_t(size));
    }
    return 0;
}
