// A run's journal: what the run changes in the target folder and the registry, written before
// it changes anything, so that whatever a stopped run left can be undone by the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports.hpp"

namespace installer {

struct JournalEntry {
    // AppsKey and AppsValue: the Apps & features entry, a machine-wide key and its values.
    enum class Kind { Stage, Place, Remove, Rename, LocaleValue, AppsKey, AppsValue };
    Kind kind = Kind::Stage;
    std::string name;  // relative to the folder; the value's name for LocaleValue and AppsValue
    std::string to;    // Rename: the new name; LocaleValue, AppsKey, AppsValue: the key
    // Place: the file was there before; Rename: its destination was; LocaleValue, AppsValue: the
    // value was; AppsKey: the key was.
    bool existed = false;
    std::string oldData;  // LocaleValue, AppsValue of a string: what the value held
    // AppsValue: what the value was, so that undoing puts back a number as a number.
    RegistryValue::Type oldType = RegistryValue::Type::String;
    std::uint32_t oldNumber = 0;
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

struct Journal {
    std::string runTag;
    std::vector<JournalEntry> entries;  // in the order the run carries them out
    friend bool operator==(const Journal&, const Journal&) = default;
};

// The journal as a text of one line an entry, fields split by tabs; bytes that could split a
// field or a line are written %XX.
std::string journalText(const Journal& journal);

// A journal journalText wrote; nothing for any other text.
std::optional<Journal> parseJournal(std::string_view text);

}  // namespace installer
