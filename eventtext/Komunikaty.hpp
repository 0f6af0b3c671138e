// The fourteen lookups: one per event class and direction, each an exact match of the code in
// its column of the class table, answered from the packed tables. Classes 0 and 1 share the
// class-0 pair; there is no class 1 table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "event_text.hpp"
#include "lookup_list.hpp"
#include "packed_tables.hpp"

namespace komunikaty {

template <std::uint8_t EventClass, Direction D>
inline void lookup(std::uint32_t code, std::uint16_t* kind, std::uint8_t* text) {
    answer<EventClass, D>(code, kind, text);
}

// The codes one lookup knows, ascending, as its class table lists them.
template <std::size_t N>
struct ListedCodes {
    std::uint16_t codes[N];
};

constexpr std::size_t listedCount(const ClassTable& table, Direction d) {
    std::size_t n = 0;
    for (std::size_t r = 0; r < table.count; ++r) n += textOf(table.rows[r], d) != nullptr;
    return n;
}

template <std::size_t N>
constexpr ListedCodes<N> listedCodes(const ClassTable& table, Direction d) {
    ListedCodes<N> listed{};
    std::size_t n = 0;
    for (std::size_t r = 0; r < table.count; ++r)
        if (textOf(table.rows[r], d) != nullptr) listed.codes[n++] = table.rows[r].code;
    return listed;
}

template <std::uint8_t EventClass, Direction D>
inline constexpr auto kListed =
    listedCodes<listedCount(classTableOf(EventClass), D)>(classTableOf(EventClass), D);

using LookupFn = void (*)(std::uint32_t code, std::uint16_t* kind, std::uint8_t* text);

struct LookupInfo {
    const char* exportName;
    std::uint16_t ordinal;
    std::uint8_t eventClass;
    Direction direction;
    LookupFn fn;
    const std::uint16_t* codes;  // the codes it knows, ascending
    std::size_t listed;
};

template <std::uint8_t EventClass, Direction D>
constexpr LookupInfo describe(const char* exportName, std::uint16_t ordinal) {
    return {exportName, ordinal, EventClass, D, &lookup<EventClass, D>, kListed<EventClass, D>.codes,
            listedCount(classTableOf(EventClass), D)};
}

inline constexpr Direction kNew = Direction::NewEvent;
inline constexpr Direction kRestore = Direction::Restore;

// As the export list names them, in its order.
#define KOMUNIKATY_DESCRIBE(name, ordinal, eventClass, direction) describe<eventClass, direction>(#name, ordinal),
inline constexpr LookupInfo kListedLookups[] = {HALVERY_LOOKUPS(KOMUNIKATY_DESCRIBE)};
#undef KOMUNIKATY_DESCRIBE
inline constexpr std::size_t kLookupCount = std::size(kListedLookups);
static_assert(kLookupCount == 14);

// The ordinals are 1 to kLookupCount, each once.
constexpr bool ordinalsCountFromOne() {
    bool seen[kLookupCount + 1] = {};
    for (const LookupInfo& l : kListedLookups) {
        if (l.ordinal < 1 || l.ordinal > kLookupCount || seen[l.ordinal]) return false;
        seen[l.ordinal] = true;
    }
    return true;
}
static_assert(ordinalsCountFromOne(), "the export list's ordinals must be 1 to 14, each once");

constexpr std::array<LookupInfo, kLookupCount> inOrdinalOrder() {
    std::array<LookupInfo, kLookupCount> byOrdinal{};
    for (const LookupInfo& l : kListedLookups) byOrdinal[l.ordinal - 1] = l;
    return byOrdinal;
}

// In ordinal order: kLookups[i] is ordinal i + 1.
inline constexpr std::array<LookupInfo, kLookupCount> kLookups = inOrdinalOrder();

}  // namespace komunikaty
