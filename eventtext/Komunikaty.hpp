// The fourteen lookups: one per event class and direction, each an exact match over its
// column of the class table. Classes 0 and 1 share the class-0 pair; there is no class 1 table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "event_text.hpp"
#include "tables/class0_alarms.hpp"
#include "tables/class2_arming.hpp"
#include "tables/class3_bypasses.hpp"
#include "tables/class4_access.hpp"
#include "tables/class5_troubles.hpp"
#include "tables/class6_user.hpp"
#include "tables/class7_system.hpp"

namespace komunikaty {

// A column, made once at compile time.
template <const auto& Rows, Direction D>
inline constexpr auto kColumn = makeColumn<columnSize(Rows, D)>(Rows, D);

template <const auto& Rows, Direction D>
inline void lookup(std::uint32_t code, std::uint16_t* kind, std::uint8_t* text) {
    answer(kColumn<Rows, D>, code, kind, text);
}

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

template <const auto& Rows, Direction D>
constexpr LookupInfo describe(const char* exportName, std::uint16_t ordinal, std::uint8_t eventClass) {
    return {exportName, ordinal, eventClass, D, &lookup<Rows, D>, kColumn<Rows, D>.codes,
            kColumn<Rows, D>.size};
}

inline constexpr Direction kNew = Direction::NewEvent;
inline constexpr Direction kRestore = Direction::Restore;

// In ordinal order. The names: "ZdarzK" new event, "ZdaRe" restore, then the class in three binary digits.
inline constexpr LookupInfo kLookups[] = {
    describe<kSystemEvents, kRestore>("ZdaRe111", 1, 7),
    describe<kSystemEvents, kNew>("ZdarzK111", 2, 7),
    describe<kUserFunctions, kRestore>("ZdaRe110", 3, 6),
    describe<kUserFunctions, kNew>("ZdarzK110", 4, 6),
    describe<kTroubles, kRestore>("ZdaRe101", 5, 5),
    describe<kTroubles, kNew>("ZdarzK101", 6, 5),
    describe<kAccessControl, kRestore>("ZdaRe100", 7, 4),
    describe<kAccessControl, kNew>("ZdarzK100", 8, 4),
    describe<kBypasses, kRestore>("ZdaRe011", 9, 3),
    describe<kBypasses, kNew>("ZdarzK011", 10, 3),
    describe<kArming, kRestore>("ZdaRe010", 11, 2),
    describe<kArming, kNew>("ZdarzK010", 12, 2),
    describe<kAlarms, kRestore>("ZdaRe000", 13, 0),
    describe<kAlarms, kNew>("ZdarzK000", 14, 0),
};
inline constexpr std::size_t kLookupCount = sizeof(kLookups) / sizeof(kLookups[0]);
static_assert(kLookupCount == 14);

}  // namespace komunikaty
