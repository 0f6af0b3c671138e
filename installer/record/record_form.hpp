// What the install record's writer and reader share: its header, its lines and their fields,
// and the forms of its numbers.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "hex_digits.hpp"
#include "install_record.hpp"

namespace installer::record_form {

inline constexpr std::string_view kHeaderPrefix = "HOLMAR-INSTALL-RECORD ";
inline constexpr std::string_view kCheck = "check\t";
inline constexpr std::size_t kDigestDigits = 64;

// The lines between the first and the check, in the order the record writes them.
enum class LineKind { Package, Variant, Folder, User, Locale, File };
struct LineForm {
    LineKind kind;
    std::string_view keyword;
    std::size_t fields;  // after the keyword
    bool required;
    bool repeats;
};
inline constexpr std::array<LineForm, 6> kLines{{
    {LineKind::Package, "package", 2, true, false},
    {LineKind::Variant, "variant", 1, true, false},
    {LineKind::Folder, "folder", 1, true, false},
    {LineKind::User, "user", 2, true, false},
    {LineKind::Locale, "locale", 3, false, false},
    {LineKind::File, "file", 3, false, true},
}};

// Without the C library's formatted printing, which setup.exe leaves out.
template <typename Number>
inline std::string decimalText(Number value) {
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

inline std::string hex8(std::uint32_t value) { return hexDigits(value, 8, HexLetters::Small); }

inline Bytes bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace installer::record_form
