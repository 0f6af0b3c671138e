/*
 * Queries go through one table of lookup descriptors: a class and direction select an entry, its
 * function fills a zeroed Answer, and the length-prefixed image is decoded to UTF-8 only on
 * request.
 */
#include "eventtext.hpp"

#include "../../common/utf8.hpp"

namespace eventtext {

const LookupInfo& lookupFor(int eventClass, Direction direction) {
    const int tableClass = eventClass == 1 ? 0 : eventClass;
    for (const LookupInfo& info : komunikaty::kLookups)
        if (info.eventClass == tableClass && info.direction == direction) return info;
    // Only an out-of-range class gets here; callers check isValidClass first.
    return komunikaty::kLookups[0];
}

std::span<const LookupInfo> allLookups() { return komunikaty::kLookups; }

// An unknown code overwrites just 11 image bytes, so the zeroed start keeps the tail defined.
Answer lookup(int eventClass, Direction direction, std::uint32_t code) {
    Answer answer;
    lookupFor(eventClass, direction).fn(code, &answer.sourceKind, answer.image.data());
    return answer;
}

std::span<const std::uint16_t> listedCodes(const LookupInfo& lookup) {
    return {lookup.codes, lookup.listed};
}

std::string cp1250ToUtf8(const std::uint8_t* bytes, std::size_t count) {
    std::string out;
    // A lower bound: accented letters take two or more UTF-8 bytes, so the string may still grow.
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t cp = cp1250::toCodePoint(bytes[i]);
        // Zero doubles as the "undefined" result, so a genuine zero byte is exempted and stays
        // U+0000.
        if (cp == 0 && bytes[i] != 0) cp = 0xFFFD;  // undefined in the code page
        utf8::append(out, cp);
    }
    return out;
}

// Padding is kept: a known text yields 46 characters including trailing spaces, an unknown code
// ten question marks.
std::string Answer::utf8() const { return cp1250ToUtf8(image.data() + 1, image[0]); }

const char* directionName(Direction direction) {
    return direction == Direction::NewEvent ? "new" : "restore";
}

}  // namespace eventtext
