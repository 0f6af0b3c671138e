/*
 * Checks the conversions between UTF-8, code points and code page 1250, including the input they
 * cannot represent. Czech letters go from UTF-8 to their byte and back, and utf8::append is tried
 * separately over the whole code point range. The last test builds a stored text from a literal
 * and looks at its bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../common/utf8.hpp"
#include "eventtext.hpp"

namespace {

struct Letter {
    const char* utf8;
    std::uint8_t byte;
};

// The Czech letters of the texts, each one byte in code page 1250.
const Letter kCzechLetters[] = {
    {"Á", 0xC1}, {"Í", 0xCD}, {"Ý", 0xDD}, {"á", 0xE1}, {"é", 0xE9}, {"í", 0xED}, {"ó", 0xF3},
    {"ú", 0xFA}, {"ý", 0xFD}, {"Č", 0xC8}, {"č", 0xE8}, {"ě", 0xEC}, {"Ň", 0xD2}, {"ň", 0xF2},
    {"ř", 0xF8}, {"š", 0x9A}, {"ť", 0x9D}, {"Ů", 0xD9}, {"ů", 0xF9}, {"ž", 0x9E},
};

TEST(Cp1250, CzechLettersMapToTheirSingleBytesAndBack) {
    for (const Letter& l : kCzechLetters) {
        std::size_t i = 0;
        const char32_t cp = cp1250::decodeUtf8(l.utf8, i);
        EXPECT_EQ(cp1250::fromCodePoint(cp), l.byte) << l.utf8;
        // decodeUtf8 moves i past what it read, so i must end at the length of the letter.
        EXPECT_EQ(i, std::string(l.utf8).size());
        EXPECT_EQ(eventtext::cp1250ToUtf8(&l.byte, 1), l.utf8);
    }
}

TEST(Utf8, EveryCodePointTakesOneToFourBytes) {
    // The values sit on both sides of each change of length: 0x7F takes one byte and 0x80 two,
    // 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four.
    const std::pair<char32_t, const char*> cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'č', "č"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'€', "€"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {U'😀', "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xEF\xBF\xBD"},  // beyond Unicode: the replacement character
    };
    for (const auto& [cp, expected] : cases) {
        // Starting from "x" shows that append keeps what the string already holds.
        std::string out = "x";
        utf8::append(out, cp);
        EXPECT_EQ(out, std::string("x") + expected) << std::hex << std::uint32_t(cp);
    }
}

TEST(Cp1250, CharactersOutsideTheCodePageAreRejected) {
    for (char32_t cp : {char32_t(0x0416), char32_t(0x4E2D), char32_t(0x1F600), char32_t(0xFFFFFFFF)})
        EXPECT_EQ(cp1250::fromCodePoint(cp), -1);
}

TEST(Cp1250, UndefinedBytesDecodeToTheReplacementCharacter) {
    const std::uint8_t undefined[] = {0x81, 0x83, 0x88, 0x90, 0x98};
    for (std::uint8_t b : undefined) EXPECT_EQ(eventtext::cp1250ToUtf8(&b, 1), "\xEF\xBF\xBD");
}

TEST(Image, IsFilledWithSpacesBehindALengthByteOf46) {
    // The text has 22 characters, so it fills bytes 1 to 22 and the spaces start at 23.
    constexpr komunikaty::EventText image = komunikaty::makeImage("Zapnuto (režim ZŮSTAT)");
    EXPECT_EQ(image.bytes[0], 46);
    EXPECT_EQ(image.bytes[1], 'Z');
    EXPECT_EQ(image.bytes[12], 0x9E);  // ž
    EXPECT_EQ(image.bytes[17], 0xD9);  // Ů
    EXPECT_EQ(image.bytes[22], ')');
    for (int i = 23; i <= 46; ++i) EXPECT_EQ(image.bytes[i], ' ') << i;
}

}  // namespace
