// The stand-in host's event lines: what it accepts as input and what it makes of the
// library's answers, checked against the portable tables of the same library.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "cp1250.hpp"
#include "event_lines.hpp"
#include "eventtext.hpp"

namespace {

using holmar::Event;
using Image = std::array<std::uint8_t, holmar::kTextImageSize>;

// An image as the library would write it: the text in code page 1250, padded to `length`.
Image makeImage(const char* utf8, std::uint8_t length) {
    // All zero at first. The text is written whole even if `length` is smaller, which lets a test
    // put characters behind the counted part: "Zóna 1" with length 3 still holds all six.
    Image image{};
    image[0] = length;
    std::size_t at = 1;
    // The loop has no step of its own: decodeUtf8 moves i past the character it read, one or more
    // bytes at a time.
    for (std::size_t i = 0; utf8[i] != '\0';) {
        const int byte = cp1250::fromCodePoint(cp1250::decodeUtf8(utf8, i));
        if (byte < 0) throw std::invalid_argument("not in code page 1250");
        // at() throws if a test text does not fit, so an oversized case fails loudly instead of
        // writing past the array.
        image.at(at++) = static_cast<std::uint8_t>(byte);
    }
    while (at <= length && at < image.size()) image[at++] = ' ';
    return image;
}

// Takes off blanks at the end only; a text of nothing but blanks becomes empty.
std::string trimmedEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

eventtext::Direction direction(bool restore) {
    return restore ? eventtext::Direction::Restore : eventtext::Direction::NewEvent;
}

TEST(HolmarEventLines, ParsesTheThreeNumbersOfAnEvent) {
    struct Case {
        const char* line;
        Event expected;
    };
    // Blanks and tabs may lead, trail or repeat between the numbers, and a carriage return left by
    // a Windows line end is tolerated. The code may use all 32 bits, up to 4294967295.
    const Case cases[] = {
        {"0 0 130", {0, false, 130}},
        {"7 1 611", {7, true, 611}},
        {"  1\t0   99  ", {1, false, 99}},
        {"2 1 441\r", {2, true, 441}},
        {"5 1 4294967295", {5, true, 4294967295u}},
        {"6 0 0", {6, false, 0}},
    };
    for (const Case& c : cases) {
        const auto event = holmar::parseEvent(c.line);
        // Stops here on an empty result, because the next line dereferences it.
        ASSERT_TRUE(event.has_value()) << c.line;
        EXPECT_EQ(*event, c.expected) << c.line;
    }
}

TEST(HolmarEventLines, RejectsWhatIsNotAnEvent) {
    // Covers too few and too many numbers, a class above 7, a restore flag other than 0 or 1,
    // signs, hex, trailing letters, other separators and a comment. 4294967296 is one more than 32
    // bits hold and must not wrap round to 0.
    const char* const notEvents[] = {
        "",            "0 0",       "0 0 1 2",   "8 0 1",        "-1 0 1",    "0 2 1",
        "0 -1 1",      "0 0 -5",    "+1 0 1",    "0 0 12x",      "0x1 0 1",   "a b c",
        "0 0 4294967296", "1,0,99", "# 0 0 130",
    };
    for (const char* line : notEvents) EXPECT_FALSE(holmar::parseEvent(line).has_value()) << '"' << line << '"';
}

TEST(HolmarEventLines, SkipsOnlyBlankAndCommentLines) {
    EXPECT_TRUE(holmar::isBlankOrComment(""));
    EXPECT_TRUE(holmar::isBlankOrComment(" \t \r"));
    EXPECT_TRUE(holmar::isBlankOrComment("# class restore code"));
    // Blanks before the hash do not turn a comment into an event.
    EXPECT_TRUE(holmar::isBlankOrComment("   #0 0 130"));
    EXPECT_FALSE(holmar::isBlankOrComment("0 0 130"));
    EXPECT_FALSE(holmar::isBlankOrComment("x"));
}

TEST(HolmarEventLines, SplitsLinesOfEitherSystem) {
    using Lines = std::vector<std::string_view>;
    // A carriage return goes only together with the line feed after it. The empty line in the
    // middle stays as an entry, so positions in the result still match line numbers in the text.
    EXPECT_EQ(holmar::splitLines("0 0 1\r\n1 1 2\n\n3 0 4"), (Lines{"0 0 1", "1 1 2", "", "3 0 4"}));
    // A final line end closes the last line and does not open an empty one.
    EXPECT_EQ(holmar::splitLines("0 0 1\r\n"), (Lines{"0 0 1"}));
    // Carriage returns without a line feed are ordinary characters.
    EXPECT_EQ(holmar::splitLines("a\r\rb"), (Lines{"a\r\rb"}));
    EXPECT_TRUE(holmar::splitLines("").empty());
}

TEST(HolmarEventLines, ClassOneIsAnsweredByClassZero) {
    // Class 1 maps to 0 and the other seven classes to themselves.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(holmar::lookupClass(c), c == 1 ? 0 : c);
}

// Every text the library knows comes out as its UTF-8 text without the padding, and none
// is mistaken for an unknown event.
TEST(HolmarEventLines, DecodesEveryKnownTextOfTheLibrary) {
    // Counts the texts compared, because the loops would also pass without checking anything if
    // the library listed no codes.
    long checked = 0;
    for (const eventtext::LookupInfo& info : eventtext::allLookups()) {
        for (std::uint16_t code : eventtext::listedCodes(info)) {
            const eventtext::Answer answer = eventtext::lookup(info.eventClass, info.direction, code);
            ASSERT_TRUE(answer.known());
            EXPECT_FALSE(holmar::isUnknownText(answer.image.data())) << info.exportName << ' ' << code;
            const std::string text = holmar::textToUtf8(answer.image.data());
            // The expected text is the library's own decoding with the padding cut off, so two
            // separate readings of the same image are compared.
            EXPECT_EQ(text, trimmedEnd(answer.utf8())) << info.exportName << ' ' << code;
            EXPECT_FALSE(text.empty());
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

TEST(HolmarEventLines, TurnsTheUnknownAnswerIntoItsOwnLine) {
    for (int c = 0; c < 8; ++c) {
        for (bool restore : {false, true}) {
            // Listed codes are 16-bit, at most 65535, so 70000 cannot be among them. It also shows
            // that the code is not cut to 16 bits on the way, which would turn it into 4464.
            const Event event{c, restore, 70000};  // beyond every table
            const eventtext::Answer answer = eventtext::lookup(c, direction(restore), event.code);
            ASSERT_FALSE(answer.known());
            EXPECT_TRUE(holmar::isUnknownText(answer.image.data()));
            // The source kind is passed in but leaves no trace: an unknown event has no label in
            // brackets.
            EXPECT_EQ(holmar::formatEventLine(event, answer.sourceKind, answer.image.data()),
                      "class " + std::to_string(c) + (restore ? " restore" : " new") + " 70000: unknown event");
        }
    }
}

TEST(HolmarEventLines, FormatsAKnownAnswer) {
    struct Case {
        Event event;
        std::uint16_t kind;
        const char* text;
        const char* expected;
    };
    // The bracketed label comes from the kind alone, and a kind without a label shows its number.
    // The class is printed as the event gave it, so class 1 stays 1 although class 0 answers for
    // it.
    const Case cases[] = {
        {{0, false, 130}, 1, "Poplach vloupání", "class 0 new 130: Poplach vloupání [zone]"},
        {{1, true, 99}, 1, "Obnovení zóny", "class 1 restore 99: Obnovení zóny [zone]"},
        {{2, true, 441}, 2, "Zapnuto (režim ZŮSTAT)", "class 2 restore 441: Zapnuto (režim ZŮSTAT) [user]"},
        {{5, false, 88}, 0, "Poruch GSM modulu", "class 5 new 88: Poruch GSM modulu [panel]"},
        {{4, false, 73}, 13, "Dveře otevřeny", "class 4 new 73: Dveře otevřeny [door]"},
        {{7, false, 5}, 99, "Šťastná žluťoučká", "class 7 new 5: Šťastná žluťoučká [source kind 99]"},
    };
    for (const Case& c : cases) {
        // Padded to the full width, so the expected lines also prove that the blanks are cut
        // before the label is added.
        const Image image = makeImage(c.text, holmar::kMaxTextChars);
        EXPECT_EQ(holmar::formatEventLine(c.event, c.kind, image.data()), c.expected);
    }
}

TEST(HolmarEventLines, ReadsTheImageByItsLengthByte) {
    struct Case {
        Image image;
        std::string expected;  // of a known text
        bool unknown;
    };
    Image undefinedByte = makeImage("A", 46);
    // Byte 2 is the first blank after "A". It must come out as the replacement character, EF BF BD
    // in UTF-8, and not be dropped.
    undefinedByte[2] = 0x81;  // no character in code page 1250
    Image overlong = makeImage("", 46);
    // Filled past the length byte, so a reader that trusts the 200 would run off the array; the
    // expected text is exactly kMaxTextChars long.
    std::memset(overlong.data() + 1, 'x', holmar::kMaxTextChars);
    overlong[0] = 200;  // a broken length must not lead past the 47 bytes
    // Question marks are how an unknown text shows itself. In these cases four at the end, padding
    // aside, make it unknown, while three are still text. In the last case length 8 takes in "Zóna
    // 1 " and a single mark, so it counts as known.
    const Case cases[] = {
        {makeImage("A  B", 46), "A  B", false},              // inner blanks stay
        {makeImage("  Zóna", 46), "  Zóna", false},          // so do leading ones
        {makeImage("Zóna 1", 3), "Zón", false},              // the length byte rules, not the bytes after it
        {makeImage("", 0), "", false},
        {undefinedByte, "A\xEF\xBF\xBD", false},
        {overlong, std::string(holmar::kMaxTextChars, 'x'), false},
        {makeImage("??????????", 10), "", true},
        {makeImage("Zóna ????", 46), "", true},
        {makeImage("Zóna ???", 46), "Zóna ???", false},
        {makeImage("Zóna 1 ????", 8), "Zóna 1 ?", false},  // the marks past the length do not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holmar::isUnknownText(c.image.data()), c.unknown) << c.expected;
        // For an unknown text the expected string is a mere placeholder, so it is not compared.
        if (!c.unknown) {
            EXPECT_EQ(holmar::textToUtf8(c.image.data()), c.expected);
        }
    }
}

TEST(HolmarEventLines, NamesEverySourceKindTheLibraryUses) {
    std::set<std::string> labels;
    std::set<std::uint16_t> kinds;
    // The kinds are gathered into a set first, so each is judged once however many events share
    // it.
    for (const eventtext::LookupInfo& info : eventtext::allLookups())
        for (std::uint16_t code : eventtext::listedCodes(info))
            kinds.insert(eventtext::lookup(info.eventClass, info.direction, code).sourceKind);
    for (std::uint16_t kind : kinds) {
        const std::string label = holmar::sourceKindLabel(kind);
        // "source kind" followed by a number is the fallback wording; finding it here means the
        // library uses a kind that has no label yet.
        EXPECT_EQ(label.find("source kind"), std::string::npos) << "no label for kind " << kind;
        labels.insert(label);
    }
    // Equal sizes mean one label per kind, as a shared label would leave the label set smaller.
    EXPECT_EQ(labels.size(), kinds.size()) << "two kinds share a label";
    EXPECT_EQ(holmar::sourceKindLabel(99), "source kind 99");
}

// The built-in sample is what a tester sees first: every class, both directions, class 1,
// and codes the library does not know.
TEST(HolmarEventLines, SampleShowsEveryKindOfLine) {
    std::set<int> classes;
    std::set<bool> directions;
    int unknown = 0;
    for (const Event& event : holmar::builtInSample()) {
        classes.insert(event.eventClass);
        directions.insert(event.restore);
        // Asks the library itself, so the check still holds if its tables change.
        if (!eventtext::lookup(event.eventClass, direction(event.restore), event.code).known()) ++unknown;
    }
    // Eight distinct values means all of 0 to 7 are there, class 1 included, provided the sample
    // keeps to valid classes.
    EXPECT_EQ(classes.size(), 8u);
    EXPECT_EQ(directions.size(), 2u);
    EXPECT_GE(unknown, 1);
}

}  // namespace
