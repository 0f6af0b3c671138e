// The %XX escape of a text file's fields and its strict reverse.
#include "escaped_field.hpp"

#include "hex_digits.hpp"

namespace installer {

namespace {

// Writer and reader share this test, so the bytes refused raw are exactly those written as
// escapes. The parameter is unsigned because a plain char may be signed: the UTF-8 byte 0xC4 would
// then be negative and count as below 0x20.
bool needsEscape(unsigned char c) { return c < 0x20 || c == '%' || c == 0x7F; }

int capitalHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string escapedField(std::string_view field) {
    std::string out;
    for (const char ch : field) {
        const auto c = static_cast<unsigned char>(ch);
        if (!needsEscape(c)) {
            out += ch;
            continue;
        }
        out += '%';
        out += hexDigit(c >> 4, HexLetters::Capital);
        out += hexDigit(c, HexLetters::Capital);
    }
    return out;
}

std::optional<std::string> unescapedField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c != '%') {
            if (needsEscape(c)) return std::nullopt;
            out += field[i];
            continue;
        }
        // Both digits must be there: in "a%4", i is 1 and i + 2 equals the size, 3, so field[3] is
        // never read.
        if (i + 2 >= field.size()) return std::nullopt;
        const int high = capitalHexValue(field[i + 1]), low = capitalHexValue(field[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const auto byte = static_cast<unsigned char>(high * 16 + low);
        // "%41" would be "A", which is written plain; taking it would give one field two
        // spellings.
        if (!needsEscape(byte)) return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

}  // namespace installer
