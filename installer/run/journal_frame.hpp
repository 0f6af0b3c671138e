// What setup's journal and the uninstaller's share: a header line, the run's tag, one line an
// entry of tab-separated fields, and a last line "end", so that a journal cut short by a stopped
// write is not taken for a whole one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// Eight small hexadecimal digits, as runTagOf writes them.
bool isRunTag(std::string_view tag);

// A journal's first two lines: its header and its run's tag.
std::string journalStart(std::string_view header, std::string_view runTag);
// Its last line.
inline constexpr std::string_view kJournalEnd = "end\n";

struct JournalLines {
    std::string runTag;
    std::vector<std::vector<std::string_view>> entries;  // each entry's fields, as they stand
};

// The tag and the entries of a text that journalStart began under this header and kJournalEnd
// closed; nothing for any other text.
std::optional<JournalLines> journalLines(std::string_view text, std::string_view header);

// The journal of type Journal (a runTag and its entries) whose entries entryOf reads from their
// fields; nothing when the frame or any entry is not as its writer writes it.
template <class Journal, class EntryOf>
std::optional<Journal> parseFramedJournal(std::string_view text, std::string_view header, EntryOf entryOf) {
    const std::optional<JournalLines> lines = journalLines(text, header);
    if (!lines) return std::nullopt;
    Journal journal;
    journal.runTag = lines->runTag;
    for (const std::vector<std::string_view>& fields : lines->entries) {
        auto entry = entryOf(fields);
        if (!entry) return std::nullopt;
        journal.entries.push_back(std::move(*entry));
    }
    return journal;
}

// A number as a journal writes it: decimal digits, no sign, no leading zero, within 32 bits.
std::optional<std::uint32_t> journalNumber(std::string_view field);

}  // namespace installer
