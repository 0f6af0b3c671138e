// A run's journal: what the run changes in the target folder and the registry, written before
// it changes anything, so that whatever a stopped run left can be undone by the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

struct JournalEntry {
    enum class Kind { Stage, Place, Remove, Rename, LocaleValue };
    Kind kind = Kind::Stage;
    std::string name;  // relative to the folder; the value's name for LocaleValue
    std::string to;    // Rename: the new name; LocaleValue: the key
    // Place: the file was there before; Rename: its destination was; LocaleValue: the value was.
    bool existed = false;
    std::string oldData;  // LocaleValue: what the value held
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
