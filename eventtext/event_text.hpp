// The answer format shared by every lookup: a 47-byte text image in code page 1250
// (length byte, 46 characters) and a 16-bit SourceKind, plus the rule for unknown codes.
// Everything here is constexpr or inline and needs no run-time library, so the DLL and the
// portable library compile the very same code.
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

// A table text (UTF-8) as its complete image: length byte 46, the characters in
// code page 1250, spaces up to the 46th.
constexpr EventText makeImage(const char* utf8) {
    EventText image{};
    image.bytes[0] = static_cast<std::uint8_t>(kTextChars);
    std::size_t used = 0;
    for (std::size_t i = 0; utf8[i] != '\0';) {
        const int byte = cp1250::fromCodePoint(cp1250::decodeUtf8(utf8, i));
        if (byte < 0x20 || byte == '?' || used == kTextChars)
            table_text_is_not_cp1250_or_longer_than_46_chars_or_has_a_question_mark();
        image.bytes[1 + used++] = static_cast<std::uint8_t>(byte);
    }
    while (used < kTextChars) image.bytes[1 + used++] = ' ';
    return image;
}

enum class Direction : std::uint8_t { NewEvent, Restore };

struct Entry {
    std::uint16_t kind;
    EventText text;
};

// One lookup's column of a class table: the codes it knows, ascending, and their answers.
template <std::size_t N>
struct Column {
    std::uint16_t codes[N];
    Entry entries[N];
    static constexpr std::size_t size = N;
};

inline constexpr const char* textOf(const ClassRow& row, Direction d) {
    return d == Direction::NewEvent ? row.onNew : row.onRestore;
}

template <std::size_t R>
constexpr std::size_t columnSize(const ClassRow (&rows)[R], Direction d) {
    std::size_t n = 0;
    for (const ClassRow& row : rows)
        if (textOf(row, d) != nullptr) ++n;
    return n;
}

void class_table_codes_must_ascend();

template <std::size_t N, std::size_t R>
constexpr Column<N> makeColumn(const ClassRow (&rows)[R], Direction d) {
    Column<N> column{};
    std::size_t n = 0;
    for (std::size_t r = 0; r < R; ++r) {
        if (r > 0 && rows[r].code <= rows[r - 1].code) class_table_codes_must_ascend();
        const char* text = textOf(rows[r], d);
        if (text == nullptr) continue;
        column.codes[n] = rows[r].code;
        column.entries[n].kind = d == Direction::NewEvent ? rows[r].kind : rows[r].kindOnRestore();
        column.entries[n].text = makeImage(text);
        ++n;
    }
    return column;
}

// The lookup itself: exact match on the low 16 bits of the code, then one whole-image copy.
template <std::size_t N>
inline void answer(const Column<N>& column, std::uint32_t code32, std::uint16_t* kind,
                   std::uint8_t* text) {
    const auto code = static_cast<std::uint16_t>(code32);
    if (code >= column.codes[0] && code <= column.codes[N - 1]) {
        std::size_t lo = 0, len = N;
        while (len > 1) {  // lower bound over the ascending codes
            const std::size_t half = len / 2;
            if (column.codes[lo + half] <= code) lo += half;
            len -= half;
        }
        if (column.codes[lo] == code) {
            *reinterpret_cast<EventText*>(text) = column.entries[lo].text;
            *kind = column.entries[lo].kind;
            return;
        }
    }
    *reinterpret_cast<UnknownText*>(text) = kUnknownText;
    *kind = 0;
}

}  // namespace komunikaty
