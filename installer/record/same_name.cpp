// Case folding of UTF-8 names over the letters this package's names use.
#include "same_name.hpp"

namespace installer {

namespace {

char32_t capitalOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ but the division sign
    if (c == 0xFF) return 0x178;                                // ÿ: its capital lies in Extended-A
    // Latin Extended-A pairs its letters capital first; two runs pair them the other way round,
    // and ı, ĸ, ŉ and ſ have no capital of their own there.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t(1);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        // Only the two-byte forms: every letter folded here lies below U+0800.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string foldedName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto lead = static_cast<unsigned char>(name[i]);
        if (lead < 0x80) {
            appendUtf8(out, capitalOf(lead));
            continue;
        }
        // A two-byte sequence in its shortest form is all the letters folded here; anything else
        // (longer sequences, stray bytes) is copied, to compare byte for byte.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < name.size() &&
            (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
            const char32_t c = char32_t(lead & 0x1F) << 6 | (static_cast<unsigned char>(name[i + 1]) & 0x3F);
            appendUtf8(out, capitalOf(c));
            ++i;
            continue;
        }
        out += name[i];
    }
    return out;
}

bool sameName(std::string_view a, std::string_view b) { return foldedName(a) == foldedName(b); }

}  // namespace installer
