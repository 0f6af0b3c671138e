// Writing UTF-8: a code point appended, or UTF-16LE bytes converted. The one encoder of the tools,
// the libraries, the host stand-in and the fuzz targets (code-page-1250 texts, UTF-16 resource
// names shown to people, the wide text of an edit box).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace utf8 {

// Every code point of Unicode, in one to four bytes; beyond U+10FFFF, U+FFFD.
inline void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE bytes as UTF-8, as the system's own conversion gives them: an unpaired surrogate
// becomes U+FFFD, and an odd last byte is no unit.
inline std::string fromUtf16Le(std::span<const std::uint8_t> bytes) {
    const auto unit = [&](std::size_t i) -> char32_t { return char32_t(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    std::string out;
    const std::size_t n = bytes.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                append(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        append(out, (c >= 0xD800 && c < 0xE000) ? char32_t(0xFFFD) : c);
    }
    return out;
}

}  // namespace utf8
