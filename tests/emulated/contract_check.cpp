// Calling each lookup under the emulator and collecting what breaks the contract.
#include "contract_check.hpp"

#include <array>
#include <cstdio>
#include <cstring>

#include "eventtext.hpp"

namespace emulated {
namespace {

// Calls each lookup in the emulated machine and compares registers, stack and output memory with
// what the contract allows. checkLookups walks lookups, codes and upper halves and gets each
// expected answer from the tables; Checker resets the memory, runs the call and inspects what is
// left. Failures pass through one recording function that merges them by lookup and fault, and the
// merged findings become the report. The layout constants below are shared by the reset and the
// inspection, so both must change together.
constexpr std::size_t kImage = komunikaty::kImageSize;
constexpr std::size_t kUnknownWritten = komunikaty::kUnknownLength + 1u;

// Where the outputs lie in the output page, each with canaries on both sides.
constexpr std::size_t kGuard = 16;
constexpr std::uint8_t kCanary = 0xC5;
constexpr std::size_t kKindAt = 0x100;
constexpr std::size_t kTextAt = 0x200;
// The window runs from the guard before the SourceKind to the guard after the text: 0xF0 up to,
// not including, 0x23F for a 47-byte image.
constexpr std::size_t kWindowFrom = kKindAt - kGuard;
constexpr std::size_t kWindowTo = kTextAt + kImage + kGuard;
// A SourceKind the lookups never write, so one that is not written shows.
constexpr std::uint16_t kKindBefore = 0x7777;

// The caller's side of the stack: the entry ESP points at the return address; above it lie
// bytes the callee must not touch.
constexpr std::uint32_t kEntryEsp = Machine::kStack + 0x800;
constexpr std::size_t kCallerBytes = 64;
constexpr std::uint32_t kFlagDirection = 0x400;
constexpr std::uint32_t kEflagsOnEntry = 0x2;  // DF clear, as the platform's callers leave it

// The member pointer lets one table drive both loading the sentinels and checking them after the
// return. EAX, ECX and EDX are not listed, so a lookup may change them.
struct Kept {
    const char* name;
    std::uint32_t sentinel;
    std::uint32_t Registers::*reg;
};
constexpr Kept kKept[] = {{"EBX", 0xB1B2B3B4, &Registers::ebx},
                          {"ESI", 0x51525354, &Registers::esi},
                          {"EDI", 0xD1D2D3D4, &Registers::edi},
                          {"EBP", 0xE1E2E3E4, &Registers::ebp}};

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

std::string hexByte(std::uint8_t v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02x", v);
    return buf;
}

// The first differing byte, numbered from `first` (an offset relative to an output).
std::string firstDifference(const std::uint8_t* got, const std::uint8_t* want, std::size_t n,
                            std::ptrdiff_t first = 0) {
    for (std::size_t i = 0; i < n; ++i)
        if (got[i] != want[i])
            return "byte " + std::to_string(first + static_cast<std::ptrdiff_t>(i)) + " is " + hexByte(got[i]) +
                   ", expected " + hexByte(want[i]);
    return "no difference";
}

// Holds references to the machine and the sweep, so both must outlive it. One instance serves the
// whole run and gathers the findings of all lookups.
class Checker {
public:
    Checker(Machine& machine, const Sweep& sweep) : machine_(machine), sweep_(sweep) {
        // The canaries go in first over the whole window; the two outputs are then laid on top,
        // which leaves canaries around them.
        fresh_.fill(kCanary);
        std::memcpy(fresh_.data() + (kKindAt - kWindowFrom), &kKindBefore, 2);
        // The buffer's old contents differ byte by byte, so a partial write shows.
        for (std::size_t i = 0; i < kImage; ++i) fresh_[kTextAt - kWindowFrom + i] = static_cast<std::uint8_t>(0x40 + i);
        // The 64 values all differ and none is zero, so a stored zero shows at any position.
        for (std::size_t i = 0; i < kCallerBytes; ++i) caller_[i] = static_cast<std::uint8_t>(0x90 ^ i);
    }

    // Counts as one finding but not as a call, since nothing was run.
    void missing(std::size_t lookup, const char* name) {
        note(lookup, name, Fault::MissingExport, 0, [] { return std::string("not in the export table"); });
    }

    // Every call starts from the same memory and registers, so what one call leaves in these areas
    // cannot affect the next. After a normal return the checks run on past a failure, so one call
    // can add to several findings.
    void call(std::size_t lookup, const char* name, std::uint32_t entry, std::uint32_t eax,
              const eventtext::Answer& expected) {
        ++calls_;
        std::uint8_t* data = machine_.data().data();
        // Skips the four bytes at the entry ESP, which hold the return address; only what lies
        // above belongs to the caller.
        std::uint8_t* callerStack = machine_.stack().data() + (kEntryEsp + 4 - Machine::kStack);
        std::memcpy(data + kWindowFrom, fresh_.data(), fresh_.size());
        std::memcpy(callerStack, caller_.data(), caller_.size());

        Registers in;
        in.eax = eax;
        in.ecx = Machine::kData + kTextAt;
        in.edx = Machine::kData + kKindAt;
        in.esp = kEntryEsp;
        in.eflags = kEflagsOnEntry;
        for (const Kept& k : kKept) in.*k.reg = k.sentinel;

        const Outcome out = machine_.call(entry, in, sweep_.maxInstructions);
        if (out.stop == Stop::Fault) {
            note(lookup, name, Fault::Crash, eax, [&] { return out.error + " at EIP " + hex(out.eip); });
            // The lookup did not return, so its registers and outputs are in no final state and
            // checking them would only add misleading findings.
            return;
        }
        if (out.stop == Stop::OutOfSteps) {
            note(lookup, name, Fault::NoReturn, eax, [&] {
                return "still running at EIP " + hex(out.eip) + " after " +
                       std::to_string(sweep_.maxInstructions) + " instructions";
            });
            return;
        }

        for (const Kept& k : kKept)
            if (out.after.*k.reg != k.sentinel)
                note(lookup, name, Fault::KeptRegister, eax, [&] {
                    return std::string(k.name) + " is " + hex(out.after.*k.reg) + ", was " + hex(k.sentinel);
                });
        // A plain ret pops just the return address, 4 bytes. A callee ending in ret 4 would show
        // as entry ESP + 8.
        if (out.after.esp != kEntryEsp + 4)
            note(lookup, name, Fault::StackPointer, eax, [&] {
                // Widened to signed 64 bits so that an ESP below the entry value prints as a
                // negative number instead of wrapping.
                return "ESP is entry ESP + " + std::to_string(std::int64_t{out.after.esp} - kEntryEsp) + ", expected + 4";
            });
        if (out.after.eflags & kFlagDirection)
            note(lookup, name, Fault::DirectionFlag, eax, [&] { return "EFLAGS " + hex(out.after.eflags); });

        const std::uint8_t* window = data + kWindowFrom;
        const std::uint8_t* text = data + kTextAt;
        std::uint16_t kind;
        // Copied out as two bytes, so reading it depends on neither alignment nor the type of the
        // underlying memory.
        std::memcpy(&kind, data + kKindAt, 2);
        checkGuard(lookup, name, Fault::OutsideKind, eax, kKindAt, kKindAt - kGuard, window);
        checkGuard(lookup, name, Fault::OutsideKind, eax, kKindAt, kKindAt + 2, window);
        checkGuard(lookup, name, Fault::OutsideText, eax, kTextAt, kTextAt - kGuard, window);
        checkGuard(lookup, name, Fault::OutsideText, eax, kTextAt, kTextAt + kImage, window);
        if (std::memcmp(callerStack, caller_.data(), kCallerBytes) != 0)
            note(lookup, name, Fault::CallerStack, eax, [&] {
                return "from ESP + 4: " + firstDifference(callerStack, caller_.data(), kCallerBytes);
            });

        // For a known code all of the image must match, padding included. A SourceKind left
        // unwritten fails as 30583, which is 0x7777.
        if (expected.known()) {
            if (std::memcmp(text, expected.image.data(), kImage) != 0)
                note(lookup, name, Fault::WrongText, eax,
                     [&] { return firstDifference(text, expected.image.data(), kImage); });
            if (kind != expected.sourceKind)
                note(lookup, name, Fault::WrongKind, eax, [&] {
                    return std::to_string(kind) + ", expected " + std::to_string(expected.sourceKind);
                });
            return;
        }
        // The unknown-event rule, written out here rather than taken from the tables.
        static constexpr std::uint8_t kUnknown[kUnknownWritten] = {10, '?', '?', '?', '?', '?', '?', '?', '?', '?', '?'};
        // None of these bytes occurs in the buffer's old contents, 0x40 to 0x6E, so text that was
        // not written cannot pass as the unknown-event text.
        if (std::memcmp(text, kUnknown, kUnknownWritten) != 0)
            note(lookup, name, Fault::WrongText, eax, [&] {
                return "unknown code: " + firstDifference(text, kUnknown, kUnknownWritten);
            });
        // The tail is compared with the contents laid down before the call: byte 11 must still be
        // 0x40 + 11 = 0x4B. Passing kUnknownWritten as the first number makes the message count
        // from the start of the buffer.
        const std::uint8_t* tailBefore = fresh_.data() + (kTextAt - kWindowFrom) + kUnknownWritten;
        if (std::memcmp(text + kUnknownWritten, tailBefore, kImage - kUnknownWritten) != 0)
            note(lookup, name, Fault::UnknownTail, eax, [&] {
                return "unknown code: " + firstDifference(text + kUnknownWritten, tailBefore, kImage - kUnknownWritten,
                                                          kUnknownWritten);
            });
        if (kind != 0)
            note(lookup, name, Fault::WrongKind, eax, [&] { return "unknown code: " + std::to_string(kind) + ", expected 0"; });
    }

    // Callable only on an rvalue because it moves the findings out and leaves the checker spent.
    // The map's key order, lookup index and then fault, becomes the order of the report.
    Report report() && {
        Report r;
        r.calls = calls_;
        for (auto& [key, finding] : found_) r.findings.push_back(std::move(finding));
        return r;
    }

private:
    template <typename Detail>
    void note(std::size_t lookup, const char* name, Fault fault, std::uint32_t eax, Detail&& detail) {
        // try_emplace leaves an existing entry alone, so the EAX and detail of the first failing
        // call are kept while the count grows.
        auto [it, fresh] = found_.try_emplace({lookup, fault}, Finding{fault, name, eax, 0, {}});
        // The detail arrives as a callable and is built only here. A fault in every call of a full
        // sweep, 65536 codes times 4 upper halves, still formats one string.
        if (fresh) it->second.detail = detail();
        ++it->second.calls;
    }

    // One guard of kGuard canary bytes at `at`; a finding names the byte by its offset from
    // the output (negative before it).
    void checkGuard(std::size_t lookup, const char* name, Fault fault, std::uint32_t eax, std::size_t output,
                    std::size_t at, const std::uint8_t* window) {
        // Both pointers use the same offset into the window, so the guard is compared with exactly
        // what was copied there before the call.
        const std::uint8_t* got = window + (at - kWindowFrom);
        const std::uint8_t* want = fresh_.data() + (at - kWindowFrom);
        if (std::memcmp(got, want, kGuard) != 0)
            note(lookup, name, fault, eax, [&] {
                // Subtracted as signed values, because a guard before the output would wrap in
                // size_t. The guard before the SourceKind starts at -16, and its last byte is
                // reported as byte -1.
                const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(at) - static_cast<std::ptrdiff_t>(output);
                return "outside the output: " + firstDifference(got, want, kGuard, from);
            });
    }

    Machine& machine_;
    const Sweep& sweep_;
    std::array<std::uint8_t, kWindowTo - kWindowFrom> fresh_;
    std::array<std::uint8_t, kCallerBytes> caller_;
    std::map<std::pair<std::size_t, Fault>, Finding> found_;
    std::uint64_t calls_ = 0;
};

}  // namespace

// The switch has no default, so compilers that warn about unhandled enumerators can point out a
// new Fault without a name here.
const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::MissingExport: return "missing export";
        case Fault::Crash: return "crash";
        case Fault::NoReturn: return "no return";
        case Fault::KeptRegister: return "kept register changed";
        case Fault::StackPointer: return "stack pointer";
        case Fault::DirectionFlag: return "direction flag set";
        case Fault::OutsideText: return "wrote next to the text buffer";
        case Fault::OutsideKind: return "wrote next to the SourceKind";
        case Fault::CallerStack: return "wrote the caller's stack";
        case Fault::UnknownTail: return "unknown code touched bytes 11..46";
        case Fault::WrongText: return "wrong text";
        case Fault::WrongKind: return "wrong SourceKind";
    }
    return "?";
}

// Skips exports without a name, which cannot be looked up here, and forwarders, whose RVA leads to
// a string and not to code. An image with no export directory gives an empty map, and checkLookups
// then reports every lookup as missing.
std::map<std::string, std::uint32_t> exportAddresses(const pe::Image& image, std::uint32_t base) {
    std::map<std::string, std::uint32_t> out;
    if (const auto dir = image.exports())
        for (const pe::Export& e : dir->exports)
            if (!e.name.empty() && e.forwarder.empty()) out[e.name] = base + e.rva;
    return out;
}

Report checkLookups(Machine& machine, const std::map<std::string, std::uint32_t>& exports, const Sweep& sweep) {
    Checker checker(machine, sweep);
    const auto lookups = eventtext::allLookups();
    for (std::size_t l = 0; l < lookups.size(); ++l) {
        const eventtext::LookupInfo& info = lookups[l];
        const auto entry = exports.find(info.exportName);
        if (entry == exports.end()) {
            checker.missing(l, info.exportName);
            continue;
        }
        // The counter is wider than 16 bits so that the loop can pass 0xFFFF and end. lastCode
        // must not exceed 0xFFFF, or the code would run into the upper half of EAX.
        for (std::uint32_t code = 0; code <= sweep.lastCode; ++code) {
            // Looked up once per code, outside the inner loop, because the answer may not depend
            // on the upper half.
            const eventtext::Answer expected = eventtext::lookup(info.eventClass, info.direction, code);
            for (std::uint16_t upper : sweep.upperHalves)
                checker.call(l, info.exportName, entry->second, std::uint32_t{upper} << 16 | code, expected);
        }
    }
    return std::move(checker).report();
}

// Returns an empty string when there are no findings; otherwise each line ends in a newline, the
// last one too.
std::string describe(const Report& report) {
    std::string out;
    for (const Finding& f : report.findings)
        out += f.lookup + ": " + faultName(f.fault) + " in " + std::to_string(f.calls) + " calls, first EAX " +
               hex(f.firstEax) + ": " + f.detail + "\n";
    return out;
}

}  // namespace emulated
