/*
 * Turns lines of text into events, and the bytes a lookup wrote for an event into one printable
 * UTF-8 line. On the way in, text is cut into lines, each line into words, and the words are
 * checked as numbers. The pieces are views into the caller's text, so that text must outlive them.
 * On the way out, each reader of an image takes its length from the same clamped helper, and the
 * characters start at index 1, after the length byte.
 */
#include "event_lines.hpp"

#include <algorithm>
#include <charconv>

#include "cp1250.hpp"
#include "utf8.hpp"

namespace holmar {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Trailing blanks end the scan with an empty word. Dropping it keeps every returned word
        // non-empty, which isBlankOrComment relies on when it reads the first character.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be the number; from_chars alone would accept "12abc".
template <typename T>
std::optional<T> parseNumber(std::string_view word) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A value too large for T arrives here as an error code, so 4294967296 is refused for a 32-bit
    // code.
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// A length byte beyond the buffer would be a broken library; never read past the image.
std::size_t textLength(const std::uint8_t* image) {
    return std::min<std::size_t>(image[0], kMaxTextChars);
}

struct KindLabel {
    std::uint16_t kind;
    const char* label;
};

constexpr KindLabel kKindLabels[] = {
    {0, "panel"},         {1, "zone"},           {2, "user"},        {3, "module user"},
    {4, "device"},        {5, "partition"},      {6, "keypad user"}, {7, "lone user"},
    {8, "card reader"},   {9, "phone list"},     {10, "phone relay"}, {11, "bus"},
    {12, "power output"}, {13, "door"},          {30, "network"},    {31, "IP address"},
    {32, "wireless device"},
};

// Every class and both directions, class 1 through the class-0 pair, and codes the
// library does not know, so the sample shows each kind of line the host prints.
constexpr Event kSample[] = {
    {0, false, 130}, {1, false, 99}, {0, true, 99},  {2, true, 441}, {3, false, 570},
    {4, false, 73},  {5, false, 88}, {5, true, 95},  {6, false, 2},  {6, false, 43},
    {7, false, 79},  {7, true, 611},
};

}  // namespace

bool isBlankOrComment(std::string_view line) {
    const auto w = words(line);
    return w.empty() || w.front().front() == '#';
}

std::optional<Event> parseEvent(std::string_view line) {
    const auto w = words(line);
    if (w.size() != 3) return std::nullopt;
    const auto eventClass = parseNumber<unsigned>(w[0]);
    const auto restore = parseNumber<unsigned>(w[1]);
    const auto code = parseNumber<std::uint32_t>(w[2]);
    if (!eventClass || *eventClass > 7 || !restore || *restore > 1 || !code) return std::nullopt;
    return Event{static_cast<int>(*eventClass), *restore == 1, *code};
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // On the last line end is npos, and npos + 1 wraps to 0: without this break nothing would
        // be removed and the loop would never finish. Empty lines are kept, so "a\n\nb\n" gives
        // "a", "" and "b", and a caller can count line numbers.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool isUnknownText(const std::uint8_t* image) {
    const std::string_view text(reinterpret_cast<const char*>(image + 1), textLength(image));
    return text.find("????") != std::string_view::npos;
}

std::string textToUtf8(const std::uint8_t* image) {
    // The length is also the index of the last character. A length byte of 5 over "AB" and three
    // blanks shrinks to 2, and the loop below then reads indexes 1 and 2.
    std::size_t length = textLength(image);
    while (length > 0 && (image[length] == ' ' || image[length] == 0)) --length;
    std::string out;
    out.reserve(length + length / 2);
    for (std::size_t i = 1; i <= length; ++i) {
        const char32_t cp = cp1250::toCodePoint(image[i]);
        // The code page leaves a few bytes undefined; show them as such rather than drop them.
        utf8::append(out, cp == 0 && image[i] != 0 ? char32_t(0xFFFD) : cp);
    }
    return out;
}

std::string sourceKindLabel(std::uint16_t kind) {
    for (const KindLabel& k : kKindLabels)
        if (k.kind == kind) return k.label;
    // Kinds outside the table, such as 14, still print their number.
    return "source kind " + std::to_string(kind);
}

std::string formatEventLine(const Event& event, std::uint16_t kind, const std::uint8_t* image) {
    std::string line = "class " + std::to_string(event.eventClass) +
                       (event.restore ? " restore " : " new ") + std::to_string(event.code) + ": ";
    // Tested before the kind is used, so an unknown code prints neither its text nor a source
    // label.
    if (isUnknownText(image)) return line + "unknown event";
    return line + textToUtf8(image) + " [" + sourceKindLabel(kind) + "]";
}

std::span<const Event> builtInSample() { return kSample; }

}  // namespace holmar
