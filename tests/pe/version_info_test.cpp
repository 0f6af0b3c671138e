// The version resource's reader on blocks written out by hand: what it reads, and what it refuses.
#include "version_info.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pe_image.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low byte first and drops bits above the sixteenth, so 0x0405 becomes 05 04.
void put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// Low half first, so the signature 0xFEEF04BD is stored as BD 04 EF FE and its first byte is the
// 0xBD looked for at offset 40.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Counts from the start of b, so the alignment holds in the finished resource only if b itself
// lands on a multiple of four there.
void pad(Bytes& b) {
    while (b.size() % 4) b.push_back(0);
}
// Expects the six header bytes to be in b already: 6 plus 32 for "VS_VERSION_INFO" and its zero is
// 38, padded to 40.
void putKey(Bytes& b, const std::string& ascii) {
    for (char c : ascii) put16(b, std::uint8_t(c));
    put16(b, 0);
    pad(b);
}

// One block as windres lays it out: header, key, value, children; its length written last.
Bytes block(const std::string& key, unsigned type, const Bytes& value, unsigned valueLength, const Bytes& children) {
    Bytes b;
    put16(b, 0);
    put16(b, valueLength);
    put16(b, type);
    putKey(b, key);
    b.insert(b.end(), value.begin(), value.end());
    pad(b);
    b.insert(b.end(), children.begin(), children.end());
    // Fills in the placeholder from the first put16, now that the children are in. The length
    // covers the padding after the value too.
    b[0] = std::uint8_t(b.size());
    b[1] = std::uint8_t(b.size() >> 8);
    return b;
}

Bytes textValue(const std::u16string& text) {
    Bytes b;
    for (char16_t c : text) put16(b, c);
    put16(b, 0);
    return b;
}
Bytes stringEntry(const std::string& key, const std::u16string& text) {
    const Bytes v = textValue(text);
    // Text lengths count 16-bit units with the closing zero: "Morva" gives 6, not its 12 bytes.
    // Binary values, such as the translation below, are counted in bytes.
    Bytes b = block(key, 1, v, unsigned(v.size() / 2), {});
    pad(b);
    return b;
}

// File version 1.5.0.0 (1.05.000), product version 1.0.0.3, a pre-release; a Czech table of two
// strings, one with letters beyond ASCII; the translation Czech, code page 1250.
Bytes sample() {
    Bytes fixed;
    put32(fixed, 0xFEEF04BD);
    put32(fixed, 0x00010000);
    // Each version is two 32-bit halves holding two numbers apiece: 0x00010005 and 0 read as 1.5
    // and 0.0.
    put32(fixed, 0x00010005), put32(fixed, 0x00000000);
    put32(fixed, 0x00010000), put32(fixed, 0x00000003);
    put32(fixed, 0x3F), put32(fixed, 0x2);
    put32(fixed, 0x40004), put32(fixed, 2), put32(fixed, 0), put32(fixed, 0), put32(fixed, 0);
    Bytes strings = stringEntry("CompanyName", u"Morva");
    const Bytes description = stringEntry("FileDescription", u"Texty událostí");
    strings.insert(strings.end(), description.begin(), description.end());
    // The key repeats the translation in hex: 0405 is the language, 04E2 is 1250.
    Bytes table = block("040504E2", 1, {}, 0, strings);
    pad(table);
    Bytes stringInfo = block("StringFileInfo", 1, {}, 0, table);
    pad(stringInfo);
    Bytes translation;
    put16(translation, 0x0405);
    put16(translation, 1250);
    Bytes var = block("Translation", 0, translation, 4, {});
    pad(var);
    const Bytes varInfo = block("VarFileInfo", 1, {}, 0, var);
    Bytes children = stringInfo;
    children.insert(children.end(), varInfo.begin(), varInfo.end());
    return block("VS_VERSION_INFO", 0, fixed, unsigned(fixed.size()), children);
}

TEST(VersionInfo, ReadsTheFixedPartTheStringsAndTheTranslation) {
    const pe::VersionInfo v = pe::readVersionInfo(sample());
    EXPECT_EQ(v.fileVersion, "1.5.0.0");
    EXPECT_EQ(v.productVersion, "1.0.0.3");
    EXPECT_EQ(v.fileFlags, 0x2u);
    EXPECT_EQ(v.tableKey, "040504E2");
    EXPECT_EQ(v.strings.size(), 2u);
    EXPECT_EQ(v.strings.at("CompanyName"), "Morva");
    EXPECT_EQ(v.strings.at("FileDescription"), "Texty ud\xC3\xA1lost\xC3\xAD");
    EXPECT_EQ(v.language, 0x0405);
    EXPECT_EQ(v.codePage, 1250);
}

TEST(VersionInfo, RefusesWhatIsNoVersionResource) {
    const Bytes good = sample();
    Bytes wrongSignature = good;
    wrongSignature[40] ^= 0xFF;  // the fixed part starts after the 6-byte header and the 32-byte key
    // The length claims four bytes more than the buffer holds.
    Bytes longerThanItself = good;
    longerThanItself[0] = std::uint8_t(good.size() + 4), longerThanItself[1] = std::uint8_t((good.size() + 4) >> 8);
    Bytes wrongKey = good;
    wrongKey[6] = 'X';
    // The fixed part is 13 values of four bytes at offsets 40 to 91, so a cut at 60 keeps the
    // signature but loses the rest.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"a header cut short", Bytes(good.begin(), good.begin() + 4)},
        {"cut inside the fixed part", Bytes(good.begin(), good.begin() + 60)},
        {"a wrong signature", wrongSignature},
        {"a length past the end", longerThanItself},
        {"another key", wrongKey},
    };
    // Guards the offset used above: if the layout moved, the signature case would spoil some other
    // byte.
    ASSERT_EQ(good[40], 0xBD);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(pe::readVersionInfo(c.bytes), pe::Error);
    }
}

}  // namespace
