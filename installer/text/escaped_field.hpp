// Fields of the line-and-tab text files the installer writes and reads back (the journal, the
// install record): the bytes that could end a field or a line written %XX, and only those.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace installer {

// Control bytes, DEL and "%" become "%XX" (capital hexadecimal digits); every other byte,
// UTF-8 included, stays as it is.
std::string escapedField(std::string_view field);

// The bytes escapedField was given; nothing for a field it could not have written: a raw
// control byte, an escape cut short or in small letters, or an escape of a byte it leaves plain.
// A reader that takes only that reads every field back the one way it was written.
std::optional<std::string> unescapedField(std::string_view field);

}  // namespace installer
