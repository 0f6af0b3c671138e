// The answer format shared by every lookup: a 47-byte text image in code page 1250
// (length byte, 46 characters) and a 16-bit SourceKind, plus the rule for unknown codes, and
// how a table text becomes code page 1250. Everything here is constexpr and needs no run-time
// library, so the DLL and the portable library compile the very same code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../common/cp1250.hpp"
#include "class_row.hpp"

namespace komunikaty {

inline constexpr std::size_t kTextChars = 46;
inline constexpr std::size_t kImageSize = kTextChars + 1;

struct EventText {
    std::uint8_t bytes[kImageSize];
};

// The unknown-event answer writes only these 11 bytes; the rest of the caller's buffer stays.
inline constexpr std::uint8_t kUnknownLength = 10;
struct UnknownText {
    std::uint8_t bytes[kUnknownLength + 1];
};
inline constexpr UnknownText kUnknownText = {
    {kUnknownLength, '?', '?', '?', '?', '?', '?', '?', '?', '?', '?'}};

// Reached only during constant evaluation of a bad table text: the compiler then
// reports this call, which names the fault.
void table_text_is_not_cp1250_or_longer_than_46_chars_or_has_a_question_mark();

// A table text (UTF-8) as its characters in code page 1250, without padding; gives their count.
constexpr std::size_t encodeText(const char* utf8, std::uint8_t (&chars)[kTextChars]) {
    std::size_t used = 0;
    for (std::size_t i = 0; utf8[i] != '\0';) {
        const int byte = cp1250::fromCodePoint(cp1250::decodeUtf8(utf8, i));
        if (byte < 0x20 || byte == '?' || used == kTextChars)
            table_text_is_not_cp1250_or_longer_than_46_chars_or_has_a_question_mark();
        chars[used++] = static_cast<std::uint8_t>(byte);
    }
    return used;
}

// A table text (UTF-8) as its complete image: length byte 46, the characters in
// code page 1250, spaces up to the 46th.
constexpr EventText makeImage(const char* utf8) {
    std::uint8_t chars[kTextChars]{};
    const std::size_t used = encodeText(utf8, chars);
    EventText image{};
    image.bytes[0] = static_cast<std::uint8_t>(kTextChars);
    for (std::size_t i = 0; i < kTextChars; ++i) image.bytes[1 + i] = i < used ? chars[i] : ' ';
    return image;
}

enum class Direction : std::uint8_t { NewEvent, Restore };

inline constexpr const char* textOf(const ClassRow& row, Direction d) {
    return d == Direction::NewEvent ? row.onNew : row.onRestore;
}

inline constexpr std::uint16_t kindOf(const ClassRow& row, Direction d) {
    return d == Direction::NewEvent ? row.kind : row.kindOnRestore();
}

}  // namespace komunikaty
