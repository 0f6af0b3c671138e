// The journal's text form and its reader, which refuses anything it did not write.
#include "journal.hpp"

#include "escaped_field.hpp"
#include "journal_frame.hpp"

namespace installer {

namespace {

constexpr std::string_view kHeader = "HOLMAR-SETUP-JOURNAL 1";

struct KindName {
    JournalEntry::Kind kind;
    std::string_view name;
};
constexpr KindName kKinds[] = {
    {JournalEntry::Kind::Stage, "stage"},   {JournalEntry::Kind::Place, "place"},
    {JournalEntry::Kind::Remove, "remove"}, {JournalEntry::Kind::Rename, "rename"},
    {JournalEntry::Kind::LocaleValue, "locale"}, {JournalEntry::Kind::AppsKey, "appskey"},
    {JournalEntry::Kind::AppsValue, "appsvalue"},
};

std::optional<bool> flag(std::string_view field) {
    if (field == "0") return false;
    if (field == "1") return true;
    return std::nullopt;
}

// How many fields follow the kind, and what they are, per kind.
std::optional<JournalEntry> entryOf(const std::vector<std::string_view>& fields) {
    JournalEntry entry;
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (k.name == fields[0]) kind = &k;
    if (!kind) return std::nullopt;
    entry.kind = kind->kind;
    std::vector<std::string> values;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        auto value = unescapedField(fields[i]);
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    const auto nonEmpty = [](const std::string& s) { return !s.empty(); };
    switch (entry.kind) {
        case JournalEntry::Kind::Stage:
        case JournalEntry::Kind::Remove:
            if (values.size() != 1 || !nonEmpty(values[0])) return std::nullopt;
            entry.name = values[0];
            return entry;
        case JournalEntry::Kind::Place: {
            const auto existed = values.size() == 2 ? flag(values[0]) : std::nullopt;
            if (!existed || !nonEmpty(values[1])) return std::nullopt;
            entry.existed = *existed;
            entry.name = values[1];
            return entry;
        }
        case JournalEntry::Kind::Rename: {
            const auto existed = values.size() == 3 ? flag(values[0]) : std::nullopt;
            if (!existed || !nonEmpty(values[1]) || !nonEmpty(values[2])) return std::nullopt;
            entry.existed = *existed;
            entry.name = values[1];
            entry.to = values[2];
            return entry;
        }
        case JournalEntry::Kind::LocaleValue: {
            const auto existed = values.size() == 4 ? flag(values[2]) : std::nullopt;
            if (!existed || !nonEmpty(values[0])) return std::nullopt;
            entry.to = values[0];
            entry.name = values[1];
            entry.existed = *existed;
            entry.oldData = values[3];
            return entry;
        }
        case JournalEntry::Kind::AppsKey: {
            const auto existed = values.size() == 2 ? flag(values[1]) : std::nullopt;
            if (!existed || !nonEmpty(values[0])) return std::nullopt;
            entry.to = values[0];
            entry.existed = *existed;
            return entry;
        }
        case JournalEntry::Kind::AppsValue: {
            // key, name, existed, then "s" and the old text or "d" and the old number
            const auto existed = values.size() == 5 ? flag(values[2]) : std::nullopt;
            if (!existed || !nonEmpty(values[0]) || !nonEmpty(values[1])) return std::nullopt;
            entry.to = values[0];
            entry.name = values[1];
            entry.existed = *existed;
            if (values[3] == "s") {
                entry.oldData = values[4];
            } else if (values[3] == "d") {
                const auto old = journalNumber(values[4]);
                if (!old) return std::nullopt;
                entry.oldType = RegistryValue::Type::Dword;
                entry.oldNumber = *old;
            } else {
                return std::nullopt;
            }
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string journalText(const Journal& journal) {
    std::string text = journalStart(kHeader, journal.runTag);
    for (const JournalEntry& e : journal.entries) {
        std::string_view kind;
        for (const KindName& k : kKinds)
            if (k.kind == e.kind) kind = k.name;
        text += kind;
        const auto field = [&text](std::string_view value) { text.append("\t").append(escapedField(value)); };
        switch (e.kind) {
            case JournalEntry::Kind::Stage:
            case JournalEntry::Kind::Remove: field(e.name); break;
            case JournalEntry::Kind::Place:
                field(e.existed ? "1" : "0");
                field(e.name);
                break;
            case JournalEntry::Kind::Rename:
                field(e.existed ? "1" : "0");
                field(e.name);
                field(e.to);
                break;
            case JournalEntry::Kind::LocaleValue:
                field(e.to);
                field(e.name);
                field(e.existed ? "1" : "0");
                field(e.oldData);
                break;
            case JournalEntry::Kind::AppsKey:
                field(e.to);
                field(e.existed ? "1" : "0");
                break;
            case JournalEntry::Kind::AppsValue: {
                const bool dword = e.oldType == RegistryValue::Type::Dword;
                field(e.to);
                field(e.name);
                field(e.existed ? "1" : "0");
                field(dword ? "d" : "s");
                field(dword ? std::to_string(e.oldNumber) : e.oldData);
                break;
            }
        }
        text += "\n";
    }
    return text.append(kJournalEnd);
}

std::optional<Journal> parseJournal(std::string_view text) {
    return parseFramedJournal<Journal>(text, kHeader, entryOf);
}

}  // namespace installer
