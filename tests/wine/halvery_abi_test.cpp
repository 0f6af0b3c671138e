// Binds to Halvery.dll through an import library of the fourteen names, as the host does,
// and calls every lookup for every code through the register convention, checking each
// answer against the portable tables and everything the call must leave alone.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "eventtext.hpp"

#define HALVERY_IMPORT(name) extern "C" void name();
HALVERY_IMPORT(ZdaRe111) HALVERY_IMPORT(ZdarzK111) HALVERY_IMPORT(ZdaRe110) HALVERY_IMPORT(ZdarzK110)
HALVERY_IMPORT(ZdaRe101) HALVERY_IMPORT(ZdarzK101) HALVERY_IMPORT(ZdaRe100) HALVERY_IMPORT(ZdarzK100)
HALVERY_IMPORT(ZdaRe011) HALVERY_IMPORT(ZdarzK011) HALVERY_IMPORT(ZdaRe010) HALVERY_IMPORT(ZdarzK010)
HALVERY_IMPORT(ZdaRe000) HALVERY_IMPORT(ZdarzK000)

extern "C" void call_lookup(void (*fn)(), std::uint32_t code, std::uint16_t* kind,
                            std::uint8_t* text, std::uint32_t seen[5]);

namespace {

struct Import {
    const char* name;
    void (*fn)();
};
// In ordinal order, like the portable table it is checked against.
const Import kImports[] = {
    {"ZdaRe111", ZdaRe111},   {"ZdarzK111", ZdarzK111}, {"ZdaRe110", ZdaRe110},
    {"ZdarzK110", ZdarzK110}, {"ZdaRe101", ZdaRe101},   {"ZdarzK101", ZdarzK101},
    {"ZdaRe100", ZdaRe100},   {"ZdarzK100", ZdarzK100}, {"ZdaRe011", ZdaRe011},
    {"ZdarzK011", ZdarzK011}, {"ZdaRe010", ZdaRe010},   {"ZdarzK010", ZdarzK010},
    {"ZdaRe000", ZdaRe000},   {"ZdarzK000", ZdarzK000},
};

constexpr std::size_t kGuard = 16;
constexpr std::uint8_t kCanary = 0xC5;
constexpr std::uint32_t kSentinels[4] = {0xB1B2B3B4, 0x51525354, 0xD1D2D3D4, 0xE1E2E3E4};
const char* const kRegisterNames[4] = {"EBX", "ESI", "EDI", "EBP"};

int failures = 0;
long checks = 0;

void fail(const char* lookup, std::uint32_t code, const char* what) {
    if (++failures <= 20) std::printf("FAIL %s code 0x%08lx: %s\n", lookup, (unsigned long)code, what);
}

// One call with canaries around both output places and sentinels in the kept registers.
void checkCall(const Import& import, const eventtext::LookupInfo& info, std::uint32_t code) {
    std::uint8_t text[kGuard + komunikaty::kImageSize + kGuard];
    std::uint8_t kindPlace[kGuard + 2 + kGuard];
    std::memset(text, kCanary, sizeof text);
    std::memset(kindPlace, kCanary, sizeof kindPlace);
    // The old contents of the buffer: a pattern that differs per byte, so a partial write shows.
    for (std::size_t i = 0; i < komunikaty::kImageSize; ++i) text[kGuard + i] = std::uint8_t(0x40 + i);
    auto* kind = reinterpret_cast<std::uint16_t*>(kindPlace + kGuard);
    *kind = 0x7777;

    std::uint32_t seen[5];
    call_lookup(import.fn, code, kind, text + kGuard, seen);
    ++checks;

    for (int r = 0; r < 4; ++r)
        if (seen[r] != kSentinels[r]) fail(import.name, code, kRegisterNames[r]);
    if (seen[4] != 0) fail(import.name, code, "ESP moved (stack not balanced by a plain return)");
    for (std::size_t i = 0; i < kGuard; ++i) {
        if (text[i] != kCanary || text[kGuard + komunikaty::kImageSize + i] != kCanary)
            fail(import.name, code, "wrote outside the 47-byte buffer");
        if (kindPlace[i] != kCanary || kindPlace[kGuard + 2 + i] != kCanary)
            fail(import.name, code, "wrote outside the SourceKind");
    }

    eventtext::Answer expected{};
    info.fn(code, &expected.sourceKind, expected.image.data());
    if (*kind != expected.sourceKind) fail(import.name, code, "SourceKind differs from the tables");
    const std::size_t written = expected.known() ? komunikaty::kImageSize : komunikaty::kUnknownLength + 1u;
    if (std::memcmp(text + kGuard, expected.image.data(), written) != 0)
        fail(import.name, code, "text differs from the tables");
    for (std::size_t i = written; i < komunikaty::kImageSize; ++i)
        if (text[kGuard + i] != std::uint8_t(0x40 + i)) {
            fail(import.name, code, "unknown-event answer touched bytes 11..46");
            break;
        }
}

}  // namespace

int main() {
    const auto lookups = eventtext::allLookups();
    if (lookups.size() != sizeof kImports / sizeof kImports[0]) {
        std::printf("FAIL import list and tables disagree\n");
        return 1;
    }
    for (std::size_t l = 0; l < lookups.size(); ++l) {
        const Import& import = kImports[l];
        if (std::strcmp(import.name, lookups[l].exportName) != 0) {
            std::printf("FAIL import %s vs table %s\n", import.name, lookups[l].exportName);
            return 1;
        }
        for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
            checkCall(import, lookups[l], code);
            // Only AX is the code: whatever the upper half holds must not matter.
            checkCall(import, lookups[l], code | 0xA5C30000u);
        }
    }
    std::printf("%ld calls checked through the register convention\n", checks);
    std::printf("%d faults found\n", failures);
    return failures == 0 ? 0 : 1;
}
