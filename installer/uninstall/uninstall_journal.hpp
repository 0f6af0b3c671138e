// The uninstall run's journal: every change it will make, with what is needed to undo it,
// written before the first change, so that a run stopped part way is undone by the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uninstall_ports.hpp"

namespace installer {

struct UninstallJournalEntry {
    enum class Kind {
        Move,         // a file or link moved aside: path -> aside
        Folder,       // an empty folder removed: path
        LocaleValue,  // a value removed: path is its name, under key of the account sid, that held data
        AppsEntry,    // the Apps & features entry removed: path is its name, values what it held
    };
    Kind kind = Kind::Move;
    std::string path;
    std::string aside;
    std::string sid;
    std::string key;
    std::string data;
    AppsEntryValues values;
    friend bool operator==(const UninstallJournalEntry&, const UninstallJournalEntry&) = default;
};

struct UninstallJournal {
    std::string runTag;
    std::vector<UninstallJournalEntry> entries;  // in the order the run carries them out
    friend bool operator==(const UninstallJournal&, const UninstallJournal&) = default;
};

// "~uninstall.TAG.journal": apart from setup's journals, which another program undoes.
std::string uninstallJournalNameFor(std::string_view runTag);
inline constexpr std::string_view kUninstallJournalPrefix = "~uninstall.";

// One line an entry, tab between fields, fields written as escapedField writes them, and a last
// line "end" so that a journal cut short by a stopped write is not taken for a whole one.
std::string uninstallJournalText(const UninstallJournal& journal);

// The journal uninstallJournalText wrote; nothing for any other text.
std::optional<UninstallJournal> parseUninstallJournal(std::string_view text);

}  // namespace installer
