// Numbers and bytes in hexadecimal digits, in one place for every form the installer writes:
// small letters in what it writes for itself (the record's check, run tags, digests), capitals
// where the forms it follows have them (escapes, error codes, the Apps & features key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace installer {

enum class HexLetters { Small, Capital };

inline char hexDigit(unsigned value, HexLetters letters) {
    return (letters == HexLetters::Small ? "0123456789abcdef" : "0123456789ABCDEF")[value & 0xF];
}

// The last `digits` hexadecimal digits of value, zeros before.
inline std::string hexDigits(std::uint64_t value, std::size_t digits, HexLetters letters) {
    std::string text(digits, '0');
    for (std::size_t i = digits; i-- > 0; value >>= 4) text[i] = hexDigit(static_cast<unsigned>(value & 0xF), letters);
    return text;
}

// Two digits a byte, in order.
inline std::string hexOfBytes(std::span<const unsigned char> bytes, HexLetters letters) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char b : bytes) {
        text += hexDigit(b >> 4, letters);
        text += hexDigit(b, letters);
    }
    return text;
}

}  // namespace installer
