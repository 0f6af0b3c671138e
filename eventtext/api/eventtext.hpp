// Portable C++ view of the event-text tables: the same lookups the DLL exports,
// addressed by event class (0..7), direction and code.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "../Komunikaty.hpp"

namespace eventtext {

using komunikaty::Direction;
using komunikaty::LookupInfo;
using Image = std::array<std::uint8_t, komunikaty::kImageSize>;

inline constexpr int kClassCount = 8;

struct Answer {
    std::uint16_t sourceKind = 0;
    Image image{};  // bytes the lookup did not write stay 0

    bool known() const { return image[0] == komunikaty::kTextChars; }
    std::string utf8() const;  // the text by its length byte, converted from code page 1250
};

constexpr bool isValidClass(int eventClass) { return eventClass >= 0 && eventClass < kClassCount; }

// The lookup that serves a class and direction; class 1 is served by the class-0 pair.
// Precondition: isValidClass(eventClass).
const LookupInfo& lookupFor(int eventClass, Direction direction);

// All fourteen, in ordinal order.
std::span<const LookupInfo> allLookups();

// What the DLL answers for the code, into a buffer that starts zeroed.
Answer lookup(int eventClass, Direction direction, std::uint32_t code);

// The codes the lookup knows, ascending.
std::span<const std::uint16_t> listedCodes(const LookupInfo& lookup);

// Code page 1250 bytes to UTF-8.
std::string cp1250ToUtf8(const std::uint8_t* bytes, std::size_t count);

const char* directionName(Direction direction);  // "new" or "restore"

}  // namespace eventtext
