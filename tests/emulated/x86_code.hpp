// The few 32-bit x86 instructions that planted faults are written in, encoded by hand.
#pragma once

#include <cstdint>
#include <vector>

namespace emulated {

enum Reg : std::uint8_t { EAX, ECX, EDX, EBX, ESP, EBP, ESI, EDI };

class Code {
public:
    explicit Code(std::uint32_t at) : at_(at) {}  // the address the bytes will run at

    Code& call(std::uint32_t target) {
        byte(0xE8);
        return imm32(target - (at_ + static_cast<std::uint32_t>(bytes_.size()) + 4));
    }
    Code& ret() { return byte(0xC3); }
    Code& retPop(std::uint16_t n) { return byte(0xC2).imm16(n); }
    Code& setDirection() { return byte(0xFD); }                 // std
    Code& jumpToSelf() { return byte(0xEB).byte(0xFE); }        // jmp $
    Code& push(Reg r) { return byte(0x50 + r); }
    Code& pop(Reg r) { return byte(0x58 + r); }
    Code& movImm(Reg r, std::uint32_t v) { return byte(0xB8 + r).imm32(v); }
    // mov byte [base + disp8], imm8
    Code& storeByte(Reg base, std::int8_t disp, std::uint8_t v) {
        byte(0xC6).byte(0x40 | base);
        if (base == ESP) byte(0x24);  // an ESP base needs a SIB byte
        return byte(static_cast<std::uint8_t>(disp)).byte(v);
    }
    // mov byte [address], imm8
    Code& storeByteAt(std::uint32_t address, std::uint8_t v) { return byte(0xC6).byte(0x05).imm32(address).byte(v); }
    // mov word [base], imm16 (base not ESP or EBP)
    Code& storeWord(Reg base, std::uint16_t v) { return byte(0x66).byte(0xC7).byte(base).imm16(v); }
    // cmp byte [base], imm8 (base not ESP or EBP)
    Code& compareByte(Reg base, std::uint8_t v) { return byte(0x80).byte(0x38 | base).byte(v); }
    Code& jumpIfNotEqual(std::int8_t rel) { return byte(0x75).byte(static_cast<std::uint8_t>(rel)); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    Code& byte(int b) {
        bytes_.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    Code& imm16(std::uint16_t v) { return byte(v & 0xFF).byte(v >> 8); }
    Code& imm32(std::uint32_t v) { return imm16(static_cast<std::uint16_t>(v)).imm16(static_cast<std::uint16_t>(v >> 16)); }

    std::uint32_t at_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace emulated
