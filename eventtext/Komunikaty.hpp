// The fourteen lookups: one per event class and direction, each an exact match of the code in
// its column of the class table, answered from the packed tables. Classes 0 and 1 share the
// class-0 pair; there is no class 1 table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "event_text.hpp"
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

// In ordinal order. The names: "ZdarzK" new event, "ZdaRe" restore, then the class in three binary digits.
inline constexpr LookupInfo kLookups[] = {
    describe<7, kRestore>("ZdaRe111", 1),
    describe<7, kNew>("ZdarzK111", 2),
    describe<6, kRestore>("ZdaRe110", 3),
    describe<6, kNew>("ZdarzK110", 4),
    describe<5, kRestore>("ZdaRe101", 5),
    describe<5, kNew>("ZdarzK101", 6),
    describe<4, kRestore>("ZdaRe100", 7),
    describe<4, kNew>("ZdarzK100", 8),
    describe<3, kRestore>("ZdaRe011", 9),
    describe<3, kNew>("ZdarzK011", 10),
    describe<2, kRestore>("ZdaRe010", 11),
    describe<2, kNew>("ZdarzK010", 12),
    describe<0, kRestore>("ZdaRe000", 13),
    describe<0, kNew>("ZdarzK000", 14),
};
inline constexpr std::size_t kLookupCount = sizeof(kLookups) / sizeof(kLookups[0]);
static_assert(kLookupCount == 14);

}  // namespace komunikaty
