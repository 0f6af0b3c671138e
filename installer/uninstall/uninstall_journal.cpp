// The uninstall journal's text form and its reader, which refuses anything it did not write.
#include "uninstall_journal.hpp"

#include "escaped_field.hpp"
#include "text_format.hpp"

namespace installer {

namespace {

using Kind = UninstallJournalEntry::Kind;

constexpr std::string_view kHeader = "HOLMAR-UNINSTALL-JOURNAL 1";

struct KindName {
    Kind kind;
    std::string_view name;
};
constexpr KindName kKinds[] = {
    {Kind::Move, "move"}, {Kind::Folder, "folder"}, {Kind::LocaleValue, "value"}, {Kind::AppsEntry, "apps"}};

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool isRunTag(std::string_view tag) {
    if (tag.size() != 8) return false;
    for (const char c : tag)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A DWORD as the journal writes it: decimal digits, no sign, no leading zero.
std::optional<std::uint32_t> dword(const std::string& text) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return std::uint32_t(value);
}

// The Apps & features values follow the entry's name three fields each: name, "s" or "d", data.
std::optional<AppsEntryValues> appsValues(const std::vector<std::string>& fields) {
    if ((fields.size() - 1) % 3 != 0) return std::nullopt;
    AppsEntryValues values;
    for (std::size_t i = 1; i < fields.size(); i += 3) {
        AppsEntryValue value;
        value.name = fields[i];
        if (fields[i + 1] == "s") {
            value.text = fields[i + 2];
        } else if (fields[i + 1] == "d") {
            const auto number = dword(fields[i + 2]);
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

std::optional<UninstallJournalEntry> entryOf(const std::vector<std::string_view>& line) {
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (k.name == line[0]) kind = &k;
    if (!kind) return std::nullopt;
    std::vector<std::string> fields;
    for (std::size_t i = 1; i < line.size(); ++i) {
        auto field = unescapedField(line[i]);
        if (!field) return std::nullopt;
        fields.push_back(std::move(*field));
    }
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
    std::string text(kHeader);
    text.append("\ntag\t").append(escapedField(journal.runTag)).append("\n");
    for (const UninstallJournalEntry& e : journal.entries) {
        for (const KindName& k : kKinds)
            if (k.kind == e.kind) text += k.name;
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
                    const bool isText = value.type == AppsEntryValue::Type::String;
                    field(isText ? "s" : "d");
                    field(isText ? value.text : zeroPadded(value.number, 1));
                }
                break;
        }
        text += "\n";
    }
    return text + "end\n";
}

std::optional<UninstallJournal> parseUninstallJournal(std::string_view text) {
    const std::vector<std::string_view> lines = split(text, '\n');
    // The last line end closes "end": a journal cut short by a stopped write has none.
    if (lines.size() < 4 || lines.back() != "" || lines[lines.size() - 2] != "end" || lines[0] != kHeader)
        return std::nullopt;
    const std::vector<std::string_view> tag = split(lines[1], '\t');
    if (tag.size() != 2 || tag[0] != "tag" || !isRunTag(tag[1])) return std::nullopt;
    UninstallJournal journal;
    journal.runTag = std::string(tag[1]);
    for (std::size_t i = 2; i + 2 < lines.size(); ++i) {
        auto entry = entryOf(split(lines[i], '\t'));
        if (!entry) return std::nullopt;
        journal.entries.push_back(std::move(*entry));
    }
    return journal;
}

}  // namespace installer
