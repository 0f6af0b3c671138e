// Properties of all fourteen lookups over every 16-bit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "eventtext.hpp"

namespace {

using eventtext::Direction;
using eventtext::LookupInfo;

struct Expected {
    const char* name;
    int ordinal;
    int eventClass;
    Direction direction;
    std::size_t listed;
    // Compared with the first and the last entry of the code list, which is in ascending order.
    int lowest, highest;
};

// The export table the host and the build rely on.
const Expected kExports[] = {
    {"ZdarzK000", 14, 0, Direction::NewEvent, 54, 84, 461},
    {"ZdaRe000", 13, 0, Direction::Restore, 48, 84, 373},
    {"ZdarzK010", 12, 2, Direction::NewEvent, 9, 400, 409},
    {"ZdaRe010", 11, 2, Direction::Restore, 11, 400, 442},
    {"ZdarzK011", 10, 3, Direction::NewEvent, 5, 570, 574},
    {"ZdaRe011", 9, 3, Direction::Restore, 5, 570, 574},
    {"ZdarzK100", 8, 4, Direction::NewEvent, 16, 43, 462},
    {"ZdaRe100", 7, 4, Direction::Restore, 5, 86, 462},
    {"ZdarzK101", 6, 5, Direction::NewEvent, 22, 78, 1021},
    {"ZdaRe101", 5, 5, Direction::Restore, 18, 78, 1015},
    {"ZdarzK110", 4, 6, Direction::NewEvent, 71, 1, 1023},
    {"ZdaRe110", 3, 6, Direction::Restore, 14, 2, 1019},
    {"ZdarzK111", 2, 7, Direction::NewEvent, 29, 75, 1022},
    {"ZdaRe111", 1, 7, Direction::Restore, 3, 604, 625},
};

// Calls the lookup on a buffer that already holds other bytes, like a reused host buffer.
struct Call {
    // Neither 0 nor a valid kind, so a lookup that fails to write the kind is noticed.
    std::uint16_t kind = 0x5A5A;
    std::uint8_t text[47];
    explicit Call(const LookupInfo& info, std::uint32_t code) {
        // The sum wraps at 256: bytes 0 to 31 hold 0xE0 to 0xFF, and bytes 32 to 46 hold 0x00 to
        // 0x0E. No two positions hold the same value, so a misplaced write shows up. An untouched
        // byte in the tail is below 0x20, which the test of listed codes rejects.
        for (int i = 0; i < 47; ++i) text[i] = static_cast<std::uint8_t>(0xE0 + i);
        info.fn(code, &kind, text);
    }
};

TEST(Exports, NamesOrdinalsClassesAndCountsMatchTheExportTable) {
    for (const Expected& e : kExports) {
        SCOPED_TRACE(e.name);
        const LookupInfo& info = eventtext::lookupFor(e.eventClass, e.direction);
        EXPECT_STREQ(info.exportName, e.name);
        EXPECT_EQ(info.ordinal, e.ordinal);
        // Asserted rather than expected, because the count is used below to index the last code.
        ASSERT_EQ(info.listed, e.listed);
        EXPECT_EQ(info.codes[0], e.lowest);
        EXPECT_EQ(info.codes[info.listed - 1], e.highest);
        // Counted again from the answers themselves, over every code.
        std::size_t answered = 0;
        for (std::uint32_t code = 0; code <= 0xFFFF; ++code)
            answered += Call(info, code).text[0] == 46;
        EXPECT_EQ(answered, e.listed);
    }
    EXPECT_EQ(eventtext::allLookups().size(), std::size(kExports));
}

TEST(Lookups, EveryCodeGetsEitherAWholeImageOrTheUnknownAnswer) {
    for (const LookupInfo& info : eventtext::allLookups()) {
        SCOPED_TRACE(info.exportName);
        const std::set<std::uint16_t> listed(info.codes, info.codes + info.listed);
        for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
            const Call call(info, code);
            if (listed.count(static_cast<std::uint16_t>(code))) {
                ASSERT_EQ(call.text[0], 46) << code;
                for (int i = 1; i < 47; ++i) {
                    ASSERT_NE(call.text[i], '?') << code;
                    ASSERT_GE(call.text[i], 0x20) << code;  // every byte written with a character
                }
                ASSERT_LE(call.kind, 32) << code;
                // Together with the line above this allows kinds 0 to 13 and 30 to 32; 14 to 29 do
                // not occur.
                ASSERT_TRUE(call.kind <= 13 || call.kind >= 30) << code;
            } else {
                ASSERT_EQ(call.text[0], 10) << code;
                ASSERT_EQ(std::string(reinterpret_cast<const char*>(call.text + 1), 10), "??????????");
                // The unknown answer writes only the length and ten question marks. Bytes 11 to 46
                // keep what the buffer held before, so a reader has to go by the length byte.
                for (int i = 11; i < 47; ++i) ASSERT_EQ(call.text[i], static_cast<std::uint8_t>(0xE0 + i)) << code << " byte " << i;
                ASSERT_EQ(call.kind, 0) << code;
            }
        }
    }
}

TEST(Lookups, OnlyTheLow16BitsOfTheCodeCount) {
    for (const LookupInfo& info : eventtext::allLookups())
        for (std::uint32_t code = 0; code <= 1100; ++code)
            for (std::uint32_t high : {0x00010000u, 0xFFFF0000u, 0x80000000u}) {
                // With code 84 and the first mask the second call gets 65620. Both buffers start
                // with the same fill, so all 47 bytes can be compared even where the lookup writes
                // nothing.
                const Call plain(info, code), noisy(info, code | high);
                ASSERT_EQ(noisy.kind, plain.kind) << info.exportName << ' ' << code;
                ASSERT_EQ(0, std::memcmp(noisy.text, plain.text, 47)) << info.exportName << ' ' << code;
            }
}

TEST(Lookups, NoCodeAbove1023IsListed) {
    for (const LookupInfo& info : eventtext::allLookups())
        EXPECT_LE(info.codes[info.listed - 1], 1023) << info.exportName;
}

TEST(Classes, CodesOfTheSevenClassesAreDisjointAnd209InAll) {
    std::map<std::uint16_t, int> owner;
    for (const LookupInfo& info : eventtext::allLookups())
        for (std::size_t i = 0; i < info.listed; ++i) {
            // emplace keeps an existing entry, so when the code was seen before, it->second is the
            // class that listed it first. Meeting the code again in the other direction of the
            // same class is allowed.
            const auto [it, fresh] = owner.emplace(info.codes[i], info.eventClass);
            EXPECT_TRUE(fresh || it->second == info.eventClass)
                << "code " << info.codes[i] << " in class " << it->second << " and " << int(info.eventClass);
        }
    // The fourteen lists hold 310 entries, but a code listed in both directions is one key in the
    // map, which leaves 209.
    EXPECT_EQ(owner.size(), 209u);
}

TEST(Classes, EveryRestoreCodeAlsoHasANewEventTextExceptInClass2) {
    // Class 2 alone has restore-only codes (quick arming and the two STAY armings).
    for (int c : {0, 3, 4, 5, 6, 7}) {
        const LookupInfo& onNew = eventtext::lookupFor(c, Direction::NewEvent);
        const LookupInfo& onRestore = eventtext::lookupFor(c, Direction::Restore);
        // The binary search relies on the new-event codes being in ascending order.
        for (std::size_t i = 0; i < onRestore.listed; ++i)
            EXPECT_TRUE(std::binary_search(onNew.codes, onNew.codes + onNew.listed, onRestore.codes[i]))
                << "class " << c << " code " << onRestore.codes[i];
    }
}

TEST(Classes, Class1IsAnsweredByTheClass0Pair) {
    for (Direction d : {Direction::NewEvent, Direction::Restore}) {
        // Compares addresses: class 1 must give the very same entry as class 0, not an equal copy.
        EXPECT_EQ(&eventtext::lookupFor(1, d), &eventtext::lookupFor(0, d));
        for (std::uint32_t code = 0; code <= 1023; ++code) {
            const auto one = eventtext::lookup(1, d, code), zero = eventtext::lookup(0, d, code);
            ASSERT_EQ(one.sourceKind, zero.sourceKind);
            ASSERT_EQ(one.image, zero.image);
        }
    }
}

TEST(Classes, SourceKindBelongsToTheCodeExceptTheThreeClass7Codes) {
    for (int c = 0; c < eventtext::kClassCount; ++c) {
        for (std::uint32_t code = 0; code <= 1023; ++code) {
            const auto n = eventtext::lookup(c, Direction::NewEvent, code);
            const auto r = eventtext::lookup(c, Direction::Restore, code);
            // An unknown answer has kind 0, so comparing it with a known one would say nothing
            // about the code.
            if (!n.known() || !r.known()) continue;
            if (c == 7 && (code == 604 || code == 607 || code == 625)) {
                EXPECT_NE(n.sourceKind, r.sourceKind) << code;
            } else {
                EXPECT_EQ(n.sourceKind, r.sourceKind) << "class " << c << " code " << code;
            }
        }
    }
}

TEST(Texts, ExactlyOneTextFillsAll46Characters) {
    int full = 0;
    for (const LookupInfo& info : eventtext::allLookups())
        for (std::size_t i = 0; i < info.listed; ++i) {
            const Call call(info, info.codes[i]);
            // Shorter texts end in spaces, so another character in byte 46 means that the text
            // uses the full width.
            full += call.text[46] != ' ';
        }
    EXPECT_EQ(full, 1);
    // The restore text of 93, "Obnovení tamperu modulu (kont. přítomnosti ok)", is exactly 46
    // characters long, so its closing bracket lands in the last byte.
    const Call ninetyThree(eventtext::lookupFor(0, Direction::Restore), 93);
    EXPECT_EQ(ninetyThree.text[46], ')');
}

}  // namespace
