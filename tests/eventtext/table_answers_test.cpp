// Every lookup against its readable class table, code by code: the packed form must answer
// exactly as the table reads, and write nothing beyond the caller's 47 bytes, at every step
// width the targets use (SSE registers natively, 32-bit words in the DLL).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <utility>

#include "eventtext.hpp"

namespace {

using eventtext::Direction;
using komunikaty::kImageSize;

// The answer straight from the class table: the row's text in code page 1250 padded with
// spaces behind the length byte 46, and its SourceKind.
struct Reference {
    bool listed = false;
    std::uint8_t image[kImageSize]{};
    std::uint16_t kind = 0;
};

Reference fromTable(int eventClass, Direction d, std::uint32_t code) {
    Reference ref;
    for (const komunikaty::ClassTable& table : komunikaty::kClassTables) {
        if (table.eventClass != eventClass) continue;
        for (std::size_t r = 0; r < table.count; ++r) {
            const komunikaty::ClassRow& row = table.rows[r];
            const char* utf8 = komunikaty::textOf(row, d);
            if (row.code != code || utf8 == nullptr) continue;
            ref.listed = true;
            ref.kind = d == Direction::NewEvent ? row.kind : row.kindOnRestore();
            std::memset(ref.image, ' ', sizeof ref.image);
            ref.image[0] = 46;
            std::size_t at = 1;
            for (std::size_t i = 0; utf8[i] != '\0';)
                ref.image[at++] = static_cast<std::uint8_t>(cp1250::fromCodePoint(cp1250::decodeUtf8(utf8, i)));
        }
    }
    return ref;
}

template <std::size_t Lookup, std::size_t StepBytes>
void lookupWithStep(std::uint32_t code, std::uint16_t* kind, std::uint8_t* text) {
    constexpr const komunikaty::LookupInfo& info = komunikaty::kLookups[Lookup];
    komunikaty::answer<info.eventClass, info.direction, StepBytes>(code, kind, text);
}

template <std::size_t StepBytes, std::size_t... Lookup>
constexpr std::array<komunikaty::LookupFn, sizeof...(Lookup)> lookupsWithStep(std::index_sequence<Lookup...>) {
    return {&lookupWithStep<Lookup, StepBytes>...};
}

// Checks one lookup over every 16-bit code, its text place at an odd address between guards.
void checkAgainstTable(const komunikaty::LookupInfo& info, komunikaty::LookupFn fn) {
    constexpr std::size_t kGuard = 16;
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const Reference expected = fromTable(info.eventClass, info.direction, code);
        std::uint8_t place[1 + kGuard + kImageSize + kGuard];
        for (std::size_t i = 0; i < sizeof place; ++i) place[i] = static_cast<std::uint8_t>(0xB0 + i);
        std::uint8_t* text = place + 1 + kGuard;
        std::uint16_t kind = 0x5A5A;
        fn(code | 0x12340000u, &kind, text);
        if (expected.listed) {
            ASSERT_EQ(0, std::memcmp(text, expected.image, kImageSize)) << "code " << code;
            ASSERT_EQ(kind, expected.kind) << "code " << code;
        } else {
            ASSERT_EQ(0, std::memcmp(text, komunikaty::kUnknownText.bytes, sizeof komunikaty::kUnknownText.bytes))
                << "code " << code;
            for (std::size_t i = sizeof komunikaty::kUnknownText.bytes; i < kImageSize; ++i)
                ASSERT_EQ(text[i], static_cast<std::uint8_t>(0xB0 + 1 + kGuard + i)) << "code " << code << " byte " << i;
            ASSERT_EQ(kind, 0) << "code " << code;
        }
        for (std::size_t i = 0; i < 1 + kGuard; ++i)
            ASSERT_EQ(place[i], static_cast<std::uint8_t>(0xB0 + i)) << "code " << code << ": wrote before the text";
        for (std::size_t i = 1 + kGuard + kImageSize; i < sizeof place; ++i)
            ASSERT_EQ(place[i], static_cast<std::uint8_t>(0xB0 + i)) << "code " << code << ": wrote past byte 46";
    }
}

TEST(TableAnswers, EveryCodeReadsAsTheClassTableSays) {
    for (const komunikaty::LookupInfo& info : eventtext::allLookups()) {
        SCOPED_TRACE(info.exportName);
        checkAgainstTable(info, info.fn);
    }
}

TEST(TableAnswers, TheDllsWordStepsGiveTheSameAnswers) {
    const auto narrow = lookupsWithStep<4>(std::make_index_sequence<komunikaty::kLookupCount>());
    for (std::size_t i = 0; i < komunikaty::kLookupCount; ++i) {
        SCOPED_TRACE(komunikaty::kLookups[i].exportName);
        checkAgainstTable(komunikaty::kLookups[i], narrow[i]);
    }
}

TEST(TableAnswers, TheWideStepsGiveTheSameAnswers) {
    const auto wide = lookupsWithStep<16>(std::make_index_sequence<komunikaty::kLookupCount>());
    for (std::size_t i = 0; i < komunikaty::kLookupCount; ++i) {
        SCOPED_TRACE(komunikaty::kLookups[i].exportName);
        checkAgainstTable(komunikaty::kLookups[i], wide[i]);
    }
}

}  // namespace
