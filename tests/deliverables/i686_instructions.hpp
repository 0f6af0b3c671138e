// Finds instructions a plain i686 (Pentium Pro) lacks in machine code: SIMD of any kind,
// POPCNT, MOVBE and the bit-manipulation sets.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace i686 {

struct Finding {
    std::uint32_t address;
    std::string instruction;  // mnemonic and operands
};

// Disassembles code laid at address from start to end; bytes that decode to nothing are skipped
// one at a time (padding between functions may hold them).
std::vector<Finding> instructionsBeyondI686(std::span<const std::uint8_t> code, std::uint32_t address);

}  // namespace i686
