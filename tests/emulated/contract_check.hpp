// The lookups' calling contract checked call by call on the emulated DLL: what each call
// must keep, what it must write, and what it must leave alone. Findings are returned, not
// asserted, so a test can also show that a planted fault is found.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machine.hpp"
#include "pe_image.hpp"

namespace emulated {

enum class Fault {
    MissingExport,   // a lookup's name is not exported
    Crash,           // the engine stopped on an error (bad memory access, bad instruction)
    NoReturn,        // no return to the caller within the instruction budget
    KeptRegister,    // EBX, ESI, EDI or EBP changed
    StackPointer,    // ESP not back at its entry value plus 4: not a plain ret
    DirectionFlag,   // DF set on return
    OutsideText,     // a byte next to the 47-byte buffer changed
    OutsideKind,     // a byte next to the 2-byte SourceKind changed
    CallerStack,     // the caller's stack above the return address changed
    UnknownTail,     // an unknown code changed bytes 11..46 of the buffer
    WrongText,       // the written text differs from the tables (or from the unknown-event text)
    WrongKind,       // the SourceKind differs from the tables (0 for an unknown code)
};
const char* faultName(Fault fault);

// All calls with the same fault in the same lookup make one finding.
struct Finding {
    Fault fault;
    std::string lookup;
    std::uint32_t firstEax = 0;  // the first call that showed it
    std::uint64_t calls = 0;     // how many calls showed it
    std::string detail;          // what the first call showed
};

struct Sweep {
    std::uint32_t lastCode = 0xFFFF;  // codes 0..lastCode
    // The upper 16 bits of EAX each code is called with; only AX may matter.
    std::vector<std::uint16_t> upperHalves = {0x0000, 0xFFFF, 0x8000, 0x1234};
    std::uint64_t maxInstructions = 4096;  // per call; an endless loop ends as NoReturn
};

struct Report {
    std::vector<Finding> findings;  // ordered by lookup (table order), then fault
    std::uint64_t calls = 0;
};

// Export name -> address in the machine, for an image mapped at base.
std::map<std::string, std::uint32_t> exportAddresses(const pe::Image& image, std::uint32_t base);

// Calls every lookup of the tables through its export, for every code and upper half of the
// sweep, and checks each call.
Report checkLookups(Machine& machine, const std::map<std::string, std::uint32_t>& exports, const Sweep& sweep);

// One line per finding, for a failure message.
std::string describe(const Report& report);

}  // namespace emulated
