// The uninstall journal's text form and its reader, which refuses anything it did not write.
#include "uninstall_journal.hpp"

#include "escaped_field.hpp"
#include "journal_frame.hpp"
#include "text_format.hpp"

namespace installer {

namespace {

using Kind = UninstallJournalEntry::Kind;

// The writer and the reader both pass this one constant, so the two cannot disagree about the
// first line.
constexpr std::string_view kHeader = "HOLMAR-UNINSTALL-JOURNAL 1";

struct KindName {
    Kind kind;
    std::string_view name;
};
// Read in both directions: the writer looks up the word by kind, entryOf the kind by word. A kind
// without a row would be written with no word, and entryOf would then refuse the line.
constexpr KindName kKinds[] = {
    {Kind::Move, "move"}, {Kind::Folder, "folder"}, {Kind::LocaleValue, "value"}, {Kind::AppsEntry, "apps"}};

// The Apps & features values follow the entry's name three fields each: name, "s" or "d", data.
std::optional<AppsEntryValues> appsValues(const std::vector<std::string>& fields) {
    // Needs at least the entry's name in fields, or the subtraction would wrap round; entryOf
    // makes sure of that. Seven fields are a name and two values (6 % 3 = 0), while six are
    // refused (5 % 3 = 2). A name alone gives an empty list, which is accepted.
    if ((fields.size() - 1) % 3 != 0) return std::nullopt;
    AppsEntryValues values;
    for (std::size_t i = 1; i < fields.size(); i += 3) {
        AppsEntryValue value;
        value.name = fields[i];
        if (fields[i + 1] == "s") {
            value.text = fields[i + 2];
        } else if (fields[i + 1] == "d") {
            const auto number = journalNumber(fields[i + 2]);
            // One bad number refuses the whole entry rather than dropping that value, since an
            // undo from a partial list would put back less than was removed.
            if (!number) return std::nullopt;
            value.type = AppsEntryValue::Type::Dword;
            value.number = *number;
        } else {
            return std::nullopt;
        }
        values.push_back(std::move(value));
    }
    return values;
}

// Turns one split line into an entry, or nothing if any part of it is wrong. The line must have at
// least one part, as line[0] is read without a check.
std::optional<UninstallJournalEntry> entryOf(const std::vector<std::string_view>& line) {
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (k.name == line[0]) kind = &k;
    if (!kind) return std::nullopt;
    std::vector<std::string> fields;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // Unescaping comes after the split, so whatever characters a field turns out to hold, the
        // number of fields stays the same.
        auto field = unescapedField(line[i]);
        if (!field) return std::nullopt;
        fields.push_back(std::move(*field));
    }
    // Every kind needs its first field: the sid for a locale value, the path for the others. This
    // also guards the subtraction in appsValues.
    if (fields.empty() || fields[0].empty()) return std::nullopt;
    UninstallJournalEntry entry;
    entry.kind = kind->kind;
    switch (entry.kind) {
        case Kind::Move:
            if (fields.size() != 2 || fields[1].empty()) return std::nullopt;
            entry.path = fields[0];
            entry.aside = fields[1];
            return entry;
        case Kind::Folder:
            if (fields.size() != 1) return std::nullopt;
            entry.path = fields[0];
            return entry;
        case Kind::LocaleValue:
            // The data may be empty, because a value that held an empty string must still be put
            // back. The order sid, key, path, data has to match the one in uninstallJournalText.
            if (fields.size() != 4 || fields[1].empty() || fields[2].empty()) return std::nullopt;
            entry.sid = fields[0];
            entry.key = fields[1];
            entry.path = fields[2];
            entry.data = fields[3];
            return entry;
        case Kind::AppsEntry: {
            auto values = appsValues(fields);
            if (!values) return std::nullopt;
            entry.path = fields[0];
            entry.values = std::move(*values);
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string uninstallJournalNameFor(std::string_view runTag) {
    return std::string(kUninstallJournalPrefix) + std::string(runTag) + ".journal";
}

std::string uninstallJournalText(const UninstallJournal& journal) {
    std::string text = journalStart(kHeader, journal.runTag);
    for (const UninstallJournalEntry& e : journal.entries) {
        for (const KindName& k : kKinds)
            if (k.kind == e.kind) text += k.name;
        // The tab goes before each field, so the kind's word comes first and no tab trails at the
        // end of the line.
        const auto field = [&text](std::string_view value) { text.append("\t").append(escapedField(value)); };
        switch (e.kind) {
            case Kind::Move:
                field(e.path);
                field(e.aside);
                break;
            case Kind::Folder: field(e.path); break;
            case Kind::LocaleValue:
                field(e.sid);
                field(e.key);
                field(e.path);
                field(e.data);
                break;
            case Kind::AppsEntry:
                field(e.path);
                for (const AppsEntryValue& value : e.values) {
                    field(value.name);
                    // This mark decides which member the reader fills, text or number, so the mark
                    // and the data after it must be chosen by the same test.
                    const bool isText = value.type == AppsEntryValue::Type::String;
                    field(isText ? "s" : "d");
                    field(isText ? value.text : zeroPadded(value.number, 1));
                }
                break;
        }
        text += "\n";
    }
    return text.append(kJournalEnd);
}

// Checks on a single entry's fields belong in entryOf, which is handed over here to judge the
// entries.
std::optional<UninstallJournal> parseUninstallJournal(std::string_view text) {
    return parseFramedJournal<UninstallJournal>(text, kHeader, entryOf);
}

}  // namespace installer
