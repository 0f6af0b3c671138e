// The stand-in host's reading of events: the input lines it accepts and the line it prints
// for each answer of Halvery. Portable, so the native tests exercise it without Wine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace holmar {

// What Halvery writes: a length byte and at most 46 code page 1250 characters.
inline constexpr std::size_t kTextImageSize = 47;
inline constexpr std::size_t kMaxTextChars = kTextImageSize - 1;

struct Event {
    int eventClass;  // 0..7
    bool restore;
    std::uint32_t code;

    bool operator==(const Event&) const = default;
};

// The class whose pair of lookups answers: there is no class 1 table, class 0 serves it.
constexpr int lookupClass(int eventClass) { return eventClass == 1 ? 0 : eventClass; }

// An events file line with nothing to decode: empty, only blanks, or a '#' comment.
bool isBlankOrComment(std::string_view line);

// "CLASS RESTORE CODE": class 0..7, restore flag 0 or 1, decimal code that fits 32 bits.
// Anything else, extra words included, is not an event.
std::optional<Event> parseEvent(std::string_view line);

// Lines of a file as written on either system: "\n" or "\r\n".
std::vector<std::string_view> splitLines(std::string_view text);

// Halvery marks a code it does not know by question marks in place of a text.
bool isUnknownText(const std::uint8_t* image);

// The text of an image as UTF-8, without the blanks that pad it to full length.
std::string textToUtf8(const std::uint8_t* image);

// A short word for what the event's source numbers refer to.
std::string sourceKindLabel(std::uint16_t kind);

// The output line for one event and what the lookup answered, without line end.
std::string formatEventLine(const Event& event, std::uint16_t kind, const std::uint8_t* image);

// What the program decodes when no events file is given.
std::span<const Event> builtInSample();

}  // namespace holmar
