// The built Halvery.cz run natively under a CPU emulator: every lookup is called through its
// export as the host calls it, for every code, and each call is checked against the
// contract and the tables. Planted faults show that the check finds what it must.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "contract_check.hpp"
#include "eventtext.hpp"
#include "machine.hpp"
#include "x86_code.hpp"

namespace {

using emulated::Code;
using emulated::Fault;

// The image is loaded away from its preferred base, so its relocations are exercised too.
std::uint32_t loadBaseFor(const pe::Image& image) {
    return image.imageBase() == 0x10000000 ? 0x20000000 : 0x10000000;
}

// Halvery.cz mapped into a fresh machine. Faults are planted between the steps: in the
// laid-out bytes and the export map before the image goes into the machine.
struct Dll {
    pe::Image image = pe::Image::load(HALVERY_CZ);
    std::uint32_t base = loadBaseFor(image);
    std::vector<std::uint8_t> mapped = image.mapAt(base);
    std::map<std::string, std::uint32_t> exports = emulated::exportAddresses(image, base);
    emulated::Machine machine;

    void load() { machine.mapImage(mapped, base, image.sections()); }

    // Points the export at code built around the real lookup, written into the machine.
    void wrap(const std::string& name, const std::function<void(Code&, std::uint32_t real)>& build) {
        Code code(machine.nextCode());
        build(code, exports.at(name));
        exports[name] = machine.addCode(code.bytes());
    }
};

TEST(EmulatedHalvery, EveryLookupKeepsTheContractForEveryCodeAndUpperHalf) {
    Dll dll;
    dll.load();
    ASSERT_EQ(dll.exports.size(), 14u);
    const emulated::Sweep sweep;  // every code, four upper halves
    const auto started = std::chrono::steady_clock::now();
    const emulated::Report report = emulated::checkLookups(dll.machine, dll.exports, sweep);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("%llu emulated calls in %.1f s (%.2f us per call)\n",
                static_cast<unsigned long long>(report.calls), took.count(), took.count() * 1e6 / report.calls);

    EXPECT_EQ(report.calls, 14u * 65536u * sweep.upperHalves.size());
    EXPECT_TRUE(report.findings.empty()) << emulated::describe(report);
}

// ---------------------------------------------------------------------------------------
// Planted faults: each must be found, in the lookup it was planted in, and nothing else.

struct Planted {
    const char* label;
    const char* lookup;
    Fault fault;
    const char* detail;  // part of the first finding's detail
    std::function<void(Dll&, const char* lookup)> plant;
};

void PrintTo(const Planted& p, std::ostream* os) { *os << p.label; }

// A wrapper that calls the real lookup and then does one wrong thing; with an output's
// register saved around the call, since the lookup need not keep ECX or EDX.
std::function<void(Dll&, const char*)> after(std::function<void(Code&)> fault,
                                             std::optional<emulated::Reg> saved = {}) {
    return [fault, saved](Dll& dll, const char* lookup) {
        dll.wrap(lookup, [&](Code& c, std::uint32_t real) {
            if (saved) c.push(*saved);
            c.call(real);
            if (saved) c.pop(*saved);
            fault(c);
        });
    };
}

// Changes one character of the first text of the lookup that lies once in the whole DLL. The
// DLL may keep its texts without the padding spaces, and either as they are or each character
// XOR a blank (so that masking leaves the padding), so both forms of the characters up to the
// last non-blank one are looked for.
void wrongImageByte(Dll& dll, const char* lookup) {
    const eventtext::LookupInfo* info = nullptr;
    for (const auto& l : eventtext::allLookups())
        if (std::string(l.exportName) == lookup) info = &l;
    ASSERT_NE(info, nullptr);
    for (std::uint16_t code : eventtext::listedCodes(*info)) {
        const auto image = eventtext::lookup(info->eventClass, info->direction, code).image;
        std::size_t length = image.size() - 1;
        while (length > 0 && image[length] == ' ') --length;
        if (length <= 4) continue;
        for (const std::uint8_t stored : {0x00, 0x20}) {
            std::vector<std::uint8_t> text(image.begin() + 1, image.begin() + 1 + static_cast<std::ptrdiff_t>(length));
            for (auto& c : text) c ^= stored;
            const auto first = std::search(dll.mapped.begin(), dll.mapped.end(), text.begin(), text.end());
            if (first == dll.mapped.end()) continue;
            if (std::search(first + 1, dll.mapped.end(), text.begin(), text.end()) != dll.mapped.end()) continue;
            first[4] ^= 0x20;  // byte 5 of the image
            return;
        }
    }
    FAIL() << "no image of " << lookup << " lies once in the DLL";
}

using namespace emulated;  // registers and faults in the table below

const Planted kPlanted[] = {
    {"ebx_clobbered", "ZdarzK000", Fault::KeptRegister, "EBX is 0x0badf00d",
     after([](Code& c) { c.movImm(EBX, 0x0BADF00D).ret(); })},
    {"esi_clobbered", "ZdaRe010", Fault::KeptRegister, "ESI", after([](Code& c) { c.movImm(ESI, 0).ret(); })},
    {"edi_clobbered", "ZdarzK101", Fault::KeptRegister, "EDI", after([](Code& c) { c.movImm(EDI, 1).ret(); })},
    {"ebp_clobbered", "ZdaRe111", Fault::KeptRegister, "EBP", after([](Code& c) { c.movImm(EBP, 2).ret(); })},
    {"ret_4", "ZdaRe000", Fault::StackPointer, "entry ESP + 8", after([](Code& c) { c.retPop(4); })},
    {"direction_flag_left_set", "ZdarzK110", Fault::DirectionFlag, "EFLAGS",
     after([](Code& c) { c.setDirection().ret(); })},
    {"wrong_byte_in_one_image", "ZdarzK000", Fault::WrongText, "byte 5", wrongImageByte},
    {"missing_export", "ZdaRe101", Fault::MissingExport, "not in the export table",
     [](Dll& dll, const char* lookup) { dll.exports.erase(lookup); }},
    {"endless_loop", "ZdarzK011", Fault::NoReturn, "after 4096 instructions",
     [](Dll& dll, const char* lookup) { dll.wrap(lookup, [](Code& c, std::uint32_t) { c.jumpToSelf(); }); }},
    {"writes_past_the_buffer", "ZdarzK100", Fault::OutsideText, "byte 47 is 0x00",
     after([](Code& c) { c.storeByte(ECX, 47, 0).ret(); }, ECX)},
    {"writes_before_the_source_kind", "ZdaRe100", Fault::OutsideKind, "byte -1 is 0x00",
     after([](Code& c) { c.storeByte(EDX, -1, 0).ret(); }, EDX)},
    {"writes_the_callers_stack", "ZdaRe011", Fault::CallerStack, "ESP + 4: byte 0 is 0x00",
     after([](Code& c) { c.storeByte(ESP, 4, 0).ret(); })},
    // Only where the unknown-event rule applies, so that no other finding can hide it.
    {"unknown_code_touches_byte_20", "ZdarzK111", Fault::UnknownTail, "byte 20 is 0x00",
     after([](Code& c) { c.compareByte(ECX, 10).jumpIfNotEqual(4).storeByte(ECX, 20, 0).ret(); }, ECX)},
    {"wrong_source_kind", "ZdaRe110", Fault::WrongKind, "33", after([](Code& c) { c.storeWord(EDX, 33).ret(); }, EDX)},
    {"writes_its_own_code", "ZdarzK010", Fault::Crash, "UC_ERR_WRITE_PROT",
     [](Dll& dll, const char* lookup) {
         dll.wrap(lookup, [](Code& c, std::uint32_t real) { c.storeByteAt(real, 0xC3).call(real).ret(); });
     }},
};

class PlantedFault : public testing::TestWithParam<Planted> {};

TEST_P(PlantedFault, IsFoundInItsLookupAndNothingElseIs) {
    const Planted& p = GetParam();
    Dll dll;
    p.plant(dll, p.lookup);
    if (HasFatalFailure()) return;
    dll.load();
    // Every listed code lies below 1024; two upper halves show that AX alone was the code.
    emulated::Sweep sweep;
    sweep.lastCode = 1100;
    sweep.upperHalves = {0x0000, 0xFFFF};
    const emulated::Report report = emulated::checkLookups(dll.machine, dll.exports, sweep);

    ASSERT_EQ(report.findings.size(), 1u) << emulated::describe(report);
    const emulated::Finding& f = report.findings.front();
    EXPECT_EQ(f.fault, p.fault) << emulated::describe(report);
    EXPECT_EQ(f.lookup, p.lookup);
    EXPECT_NE(f.detail.find(p.detail), std::string::npos) << f.detail;
    std::printf("%s: %s", p.label, emulated::describe(report).c_str());
}

INSTANTIATE_TEST_SUITE_P(Faults, PlantedFault, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<Planted>& info) { return info.param.label; });

}  // namespace
