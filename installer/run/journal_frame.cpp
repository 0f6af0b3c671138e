// The journals' frame: written once, read strictly.
#include "journal_frame.hpp"

#include "escaped_field.hpp"
#include "split_text.hpp"

namespace installer {

bool isRunTag(std::string_view tag) {
    if (tag.size() != 8) return false;
    for (const char c : tag)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string journalStart(std::string_view header, std::string_view runTag) {
    std::string text(header);
    return text.append("\ntag\t").append(escapedField(runTag)).append("\n");
}

std::optional<JournalLines> journalLines(std::string_view text, std::string_view header) {
    const std::vector<std::string_view> lines = splitText(text, '\n');
    // The last line end closes "end": a journal cut short by a stopped write has none.
    if (lines.size() < 4 || lines.back() != "" || lines[lines.size() - 2] != "end" || lines[0] != header)
        return std::nullopt;
    const std::vector<std::string_view> tag = splitText(lines[1], '\t');
    if (tag.size() != 2 || tag[0] != "tag" || !isRunTag(tag[1])) return std::nullopt;
    JournalLines journal{std::string(tag[1]), {}};
    for (std::size_t i = 2; i + 2 < lines.size(); ++i) journal.entries.push_back(splitText(lines[i], '\t'));
    return journal;
}

std::optional<std::uint32_t> journalNumber(std::string_view field) {
    if (field.empty() || field.size() > 10 || (field.size() > 1 && field[0] == '0')) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

}  // namespace installer
