// The package check on a 60 MiB package (its whole start-up cost, table included) beside
// zlib's crc32 and a CRC one byte a step over the same bytes, and a plain read as the floor.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "package_check.hpp"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kPackageBytes = 60 * kMiB;

class Resources : public installer::TypedResources {
public:
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> data;
    std::optional<installer::Bytes> find(const std::string& type, const std::string& name) const override {
        const auto it = data.find({type, name});
        if (it == data.end()) return std::nullopt;
        return installer::Bytes(it->second);
    }
};

// A package like a release: six large files and the small resources setup reads besides,
// 60 MiB in all, and its digest table.
const Resources& package60() {
    static const Resources resources = [] {
        Resources r;
        std::vector<installer::Digest> digests;
        std::mt19937 random(15);
        const installer::Crc32 crc;
        const std::pair<const char*, std::size_t> files[] = {
            {"FILE_LST", 95},           {"HALVERY_CZ", 6 * 1024},          {"LICENCJA_PL", 4 * 1024},
            {"LICENCJA_EN", 4 * 1024},  {"SIDE_PICTURE", 12 * 1024}};
        std::size_t left = kPackageBytes;
        auto add = [&](const std::string& name, std::size_t size) {
            auto& bytes = r.data[{installer::kRcdata, name}];
            bytes.resize(size);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
            digests.push_back({installer::kRcdata, name, size, crc(bytes), name});
            left -= size;
        };
        for (const auto& [name, size] : files) add(name, size);
        for (int i = 0; i < 5; ++i) add("PAYLOAD_" + std::to_string(i), left / (6 - i));
        add("PAYLOAD_5", left);
        const std::string table = installer::digestTable(digests);
        r.data[{installer::kDigestType, installer::kDigestName}].assign(table.begin(), table.end());
        return r;
    }();
    return resources;
}

template <typename Each>
void overPayload(benchmark::State& state, Each each) {
    const Resources& r = package60();
    for (auto _ : state)
        for (const auto& [key, bytes] : r.data) each(installer::Bytes(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPackageBytes));
}

void BM_PackageCheck60MiB(benchmark::State& state) {
    const Resources& r = package60();
    for (auto _ : state) {
        const auto damaged = installer::firstDamaged(r, "setup.exe");
        if (damaged) state.SkipWithError(("the intact package reads as damaged: " + *damaged).c_str());
        benchmark::DoNotOptimize(damaged);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPackageBytes));
}

void BM_ZlibCrc32(benchmark::State& state) {
    overPayload(state, [](installer::Bytes b) {
        benchmark::DoNotOptimize(crc32(0, b.data(), static_cast<uInt>(b.size())));
    });
}

void BM_CrcOneByteAStep(benchmark::State& state) {
    std::uint32_t table[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    overPayload(state, [&](installer::Bytes b) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const std::uint8_t byte : b) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
        benchmark::DoNotOptimize(crc);
    });
}

// Every byte read once and summed: what no check over all of them can beat.
void BM_ReadEveryByte(benchmark::State& state) {
    overPayload(state, [](installer::Bytes b) {
        benchmark::DoNotOptimize(std::accumulate(b.begin(), b.end(), std::uint64_t(0)));
    });
}

}  // namespace

BENCHMARK(BM_PackageCheck60MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrcOneByteAStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryByte)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
