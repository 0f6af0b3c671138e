// What the side picture's decoder refuses: streams cut anywhere and damage to each part of a JPEG
// (libjpeg's warnings included); and the harmless additions it reads past as djpeg does.
#include "jpeg_decode.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "jpeg_fixtures.hpp"

namespace {

using jpegfixtures::Bytes;
using jpegfixtures::scanDataAt;
using jpegfixtures::segmentAt;

constexpr std::uint8_t kFrame = 0xC0, kHuffman = 0xC4, kQuant = 0xDB, kScan = 0xDA;

Bytes fixture(const char* name) { return jpegfixtures::read(name, ".jpg"); }

bool decodes(std::span<const std::uint8_t> jpeg) { return picture::decodeJpeg(jpeg).has_value(); }

TEST(JpegRefuses, AStreamCutAnywhere) {
    const Bytes jpeg = fixture("side_picture");
    ASSERT_TRUE(decodes(jpeg));  // whole, it decodes: each refusal below is the cut's
    const std::size_t frame = segmentAt(jpeg, kFrame).value(), scan = segmentAt(jpeg, kScan).value();
    const std::size_t data = scanDataAt(jpeg);
    const struct {
        const char* where;
        std::size_t size;
    } cuts[] = {
        {"nothing", 0},
        {"half the start marker", 1},
        {"the start marker alone", 2},
        {"inside the frame header", frame + 6},
        {"before the scan header", scan},
        {"the scan header without data", data},
        {"one byte of the scan", data + 1},
        {"half way", jpeg.size() / 2},
        {"everything but the end marker", jpeg.size() - 2},
        {"half the end marker", jpeg.size() - 1},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.where);
        EXPECT_FALSE(decodes(std::span(jpeg).first(cut.size)));
    }
}

// One kind of damage: its name, the fixture it is done to, and the change, which gives false when
// the place for it is not there.
struct Damage {
    const char* name;
    const char* fixture;
    bool (*apply)(Bytes& jpeg);
};

void insert(Bytes& jpeg, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    jpeg.insert(jpeg.begin() + std::ptrdiff_t(at), bytes);
}

// Adds `delta` to the byte `offset` bytes into the first segment with `marker`.
bool changeByte(Bytes& jpeg, std::uint8_t marker, std::size_t offset, int delta) {
    const auto at = segmentAt(jpeg, marker);
    if (!at || *at + offset >= jpeg.size()) return false;
    jpeg[*at + offset] = std::uint8_t(jpeg[*at + offset] + delta);
    return true;
}

// Sets the bytes from `offset` bytes into the first segment with `marker` on.
bool setBytes(Bytes& jpeg, std::uint8_t marker, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    const auto at = segmentAt(jpeg, marker);
    if (!at || *at + offset + bytes.size() > jpeg.size()) return false;
    std::copy(bytes.begin(), bytes.end(), jpeg.begin() + std::ptrdiff_t(*at + offset));
    return true;
}

// Where the first restart marker, 0xFF 0xD0, lies in the scan's data (a 0xFF of the data itself
// is always followed by 0x00 there); 0 when there is none.
std::size_t firstRestart(const Bytes& jpeg) {
    for (std::size_t i = scanDataAt(jpeg); i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xD0) return i;
    return 0;
}

// The frame header: length (2, 3), precision (4), height (5, 6), width (7, 8), count (9), then
// per component id, sampling, quantisation table. The scan header: length, count (4), then per
// component id and tables, then the spectrum's start and end and the approximation.
const Damage kDamage[] = {
    {"TableLengthPastItsEnd", "side_picture", [](Bytes& j) { return changeByte(j, kQuant, 3, +1); }},
    {"TableLengthShortOfItsEnd", "side_picture", [](Bytes& j) { return changeByte(j, kQuant, 3, -1); }},
    {"FrameHeaderLengthOneShort", "side_picture", [](Bytes& j) { return changeByte(j, kFrame, 3, -1); }},
    {"HuffmanCodeNoTableHas", "side_picture",
     [](Bytes& j) {
         // 16 one bits: never a code, the all-ones code of any length being none.
         const std::size_t data = scanDataAt(j);
         if (data + 4 > j.size()) return false;
         std::fill_n(j.begin() + std::ptrdiff_t(data), 4, std::uint8_t(0xFF));
         j[data + 1] = j[data + 3] = 0x00;  // stuffed: data bytes 0xFF, not markers
         return true;
     }},
    {"HuffmanTableOverflowingALength", "side_picture",
     [](Bytes& j) {
         // Two codes of length 1, "0" and the all-ones "1", taken from a longer length so that
         // the table keeps its size. counts[length] lies at 4 + length.
         for (std::size_t length = 2; length <= 16; ++length) {
             const auto at = segmentAt(j, kHuffman);
             if (at && j[*at + 4 + length] >= 2) return changeByte(j, kHuffman, 4 + length, -2) && changeByte(j, kHuffman, 5, +2);
         }
         return false;
     }},
    {"ComponentIdNotInTheFrame", "side_picture", [](Bytes& j) { return setBytes(j, kScan, 5, {9}); }},
    {"ComponentTwiceInTheScan", "side_picture", [](Bytes& j) { return setBytes(j, kScan, 7, {1}); }},
    {"HuffmanTableNotDefined", "side_picture", [](Bytes& j) { return setBytes(j, kScan, 6, {0x33}); }},
    {"QuantTableNotDefined", "side_picture", [](Bytes& j) { return setBytes(j, kFrame, 12, {3}); }},
    {"PartOfTheSpectrum", "side_picture", [](Bytes& j) { return setBytes(j, kScan, 12, {5}); }},
    {"TwelveBitSamples", "side_picture", [](Bytes& j) { return setBytes(j, kFrame, 4, {12}); }},
    {"HeightZeroLeftForLater", "side_picture", [](Bytes& j) { return setBytes(j, kFrame, 5, {0, 0}); }},
    {"ScanCutShortBeforeTheEndMarker", "side_picture",
     [](Bytes& j) {
         // The last 100 bytes of the scan's data gone, the end marker kept: libjpeg pads with
         // zero bits and warns.
         j.erase(j.end() - 102, j.end() - 2);
         return true;
     }},
    {"RestartMarkerOutOfTurn", "restart_every_mcu",
     [](Bytes& j) {
         const std::size_t at = firstRestart(j);
         if (at == 0) return false;
         j[at + 1] = 0xD1;
         return true;
     }},
    {"RestartMarkerLeftOut", "restart_every_mcu",
     [](Bytes& j) {
         const std::size_t at = firstRestart(j);
         if (at == 0) return false;
         j.erase(j.begin() + std::ptrdiff_t(at), j.begin() + std::ptrdiff_t(at + 2));
         return true;
     }},
    {"StrayByteBeforeARestartMarker", "restart_every_mcu",
     [](Bytes& j) {
         const std::size_t at = firstRestart(j);
         if (at == 0) return false;
         insert(j, at, {0x00});
         return true;
     }},
    {"StrayByteBetweenSegments", "side_picture",
     [](Bytes& j) {
         const auto at = segmentAt(j, kQuant);
         if (!at) return false;
         insert(j, *at, {0x00});
         return true;
     }},
    {"SecondStartOfImage", "side_picture",
     [](Bytes& j) {
         insert(j, 2, {0xFF, 0xD8});
         return true;
     }},
    {"ReservedMarker", "side_picture",
     [](Bytes& j) {
         insert(j, 2, {0xFF, 0xF0, 0x00, 0x02});
         return true;
     }},
    {"SecondScan", "side_picture",
     [](Bytes& j) {
         // The scan header and data again, between the first scan and the end marker.
         const auto at = segmentAt(j, kScan);
         if (!at) return false;
         const Bytes scan(j.begin() + std::ptrdiff_t(*at), j.end() - 2);
         j.insert(j.end() - 2, scan.begin(), scan.end());
         return true;
     }},
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name << " of " << d.fixture; }

class RefusesDamage : public testing::TestWithParam<Damage> {};

TEST_P(RefusesDamage, Refused) {
    const Damage& d = GetParam();
    Bytes jpeg = fixture(d.fixture);
    ASSERT_TRUE(decodes(jpeg));  // undamaged, it decodes
    ASSERT_TRUE(d.apply(jpeg)) << "no place for the damage in " << d.fixture;
    EXPECT_FALSE(decodes(jpeg));
}

INSTANTIATE_TEST_SUITE_P(Damage, RefusesDamage, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A hand-made grey JPEG: quantisation 1, a DC table of the one symbol dcSymbol (code "0"), an AC
// table of acCounts[length - 1] codes of each length for acSymbols, and `data` as the scan's bytes.
struct TinyJpeg {
    std::uint8_t dcSymbol = 0;
    std::vector<std::uint8_t> acCounts = {1, 1}, acSymbols = {0x00, 0x01};  // "0": end of block
    int width = 8, height = 8;

    Bytes with(const Bytes& data) const {
        Bytes j = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
        j.insert(j.end(), 64, 1);
        j.insert(j.end(), {0xFF, 0xC0, 0x00, 0x0B, 8, std::uint8_t(height >> 8), std::uint8_t(height),
                           std::uint8_t(width >> 8), std::uint8_t(width), 1, 1, 0x11, 0});
        j.insert(j.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 1});
        j.insert(j.end(), 15, 0);
        j.push_back(dcSymbol);
        j.insert(j.end(), {0xFF, 0xC4, 0x00, std::uint8_t(19 + acSymbols.size()), 0x10});
        j.insert(j.end(), acCounts.begin(), acCounts.end());
        j.insert(j.end(), 16 - acCounts.size(), 0);
        j.insert(j.end(), acSymbols.begin(), acSymbols.end());
        j.insert(j.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0});
        j.insert(j.end(), data.begin(), data.end());
        j.insert(j.end(), {0xFF, 0xD9});
        return j;
    }
};

TEST(JpegRefuses, HuffmanTablesLibjpegRefuses) {
    // The DC code "0" (a difference of 0) and the AC code "0" (end of block): one grey block.
    const Bytes block = {0b00111111};
    EXPECT_TRUE(decodes(TinyJpeg{}.with(block)));
    // Codes "0", "10" and "11": the last is all ones, which no table may have.
    EXPECT_FALSE(decodes(TinyJpeg{0, {1, 2}, {0x00, 0x01, 0x02}}.with(block)));
    // A DC difference of 16 bits, more than a DC table may name, though the data holds them:
    // "0", sixteen bits, "0".
    EXPECT_FALSE(decodes(TinyJpeg{16}.with({0b01000000, 0x00, 0b00111111})));
}

TEST(JpegRefuses, PicturesOverTwoToThe24Pixels) {
    // Grey blocks of two bits each, "0" and "0": 4096 x 4096 is 2^24 pixels and decodes; one
    // column more does not, though the data holds every block.
    TinyJpeg grey;
    grey.width = grey.height = 4096;
    const auto largest = picture::decodeJpeg(grey.with(Bytes(512 * 512 * 2 / 8, 0x00)));
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(largest->width, 4096);
    EXPECT_EQ(largest->bgr[3 * 4096 * 4096 - 1], 128);
    grey.width = 4097;
    EXPECT_FALSE(decodes(grey.with(Bytes(513 * 512 * 2 / 8, 0x00))));
}

// What djpeg reads past without a word, the decoder does too, to the same pixels.
TEST(JpegReadsPast, FillBytesCommentsApplicationSegmentsAndTrailingData) {
    const Bytes jpeg = fixture("side_picture");
    const auto reference = jpegfixtures::readPpm("side_picture", ".djpeg.ppm");
    ASSERT_TRUE(reference.has_value());
    const std::size_t quant = segmentAt(jpeg, kQuant).value(), scan = segmentAt(jpeg, kScan).value();

    Bytes filled = jpeg;  // 0xFF fill before a marker, in the headers and after the scan
    insert(filled, filled.size() - 2, {0xFF, 0xFF});
    insert(filled, quant, {0xFF});
    Bytes annotated = jpeg;  // a comment and an application segment nobody reads
    insert(annotated, scan, {0xFF, 0xE1, 0x00, 0x04, 'a', 'b'});
    insert(annotated, 2, {0xFF, 0xFE, 0x00, 0x06, 'h', 'i', '!', '!'});
    Bytes trailed = jpeg;  // bytes after the end marker
    trailed.insert(trailed.end(), {'j', 'u', 'n', 'k', 0xFF, 0xD8});

    for (const Bytes* variant : {&filled, &annotated, &trailed}) {
        const auto decoded = picture::decodeJpeg(*variant);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(jpegfixtures::firstDifference(decoded->bgr, *reference), std::nullopt);
    }
}

// Fill bytes before a restart marker, as before any other marker: the same pixels.
TEST(JpegReadsPast, FillBytesBeforeARestartMarker) {
    Bytes jpeg = fixture("restart_every_mcu");
    const auto reference = jpegfixtures::readPpm("restart_every_mcu", ".djpeg.ppm");
    ASSERT_TRUE(reference.has_value());
    const std::size_t restart = firstRestart(jpeg);
    ASSERT_NE(restart, 0u);
    insert(jpeg, restart, {0xFF, 0xFF});
    const auto decoded = picture::decodeJpeg(jpeg);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(jpegfixtures::firstDifference(decoded->bgr, *reference), std::nullopt);
}

}  // namespace
