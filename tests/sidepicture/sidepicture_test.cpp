/*
 * Checks the drawn side picture and the icon made from it, both as pixels and as the bytes of
 * their PPM and ICO files. Most tests read one shared picture, drawn on first use and not changed
 * afterwards, so they can run in any order. The pixel tests compare brightness, colour order and
 * symmetry instead of fixed colours, which leaves room to alter the drawing. The file tests parse
 * the headers by offset and then compare samples with the image they came from.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "side_picture.hpp"

namespace {

using sidepicture::kHeight;
using sidepicture::kWidth;

const sidepicture::Image& picture() {
    static const sidepicture::Image image = sidepicture::draw();
    return image;
}

// The plain sum of the three channels, 0 to 765, so a difference of 300 means 100 per channel on
// average.
int brightness(const std::uint8_t* p) { return p[0] + p[1] + p[2]; }

TEST(SidePicture, IsAPpmOfTheWindowsSlot) {
    const std::string ppm = sidepicture::toPpm(picture());
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(width, 214);
    EXPECT_EQ(height, 312);
    EXPECT_EQ(maxValue, 255);
    // Exactly one whitespace byte separates the header from the samples.
    ASSERT_TRUE(in.get() == '\n');
    // The read position just after the newline is the header's length; what follows must be 214 *
    // 312 * 3 = 200304 bytes of samples.
    const auto headerSize = std::size_t(in.tellg());
    EXPECT_EQ(ppm.size() - headerSize, std::size_t(214 * 312 * 3));
    EXPECT_EQ(ppm.compare(headerSize, std::string::npos,
                          std::string(picture().rgb.begin(), picture().rgb.end())),
              0);
}

TEST(SidePicture, PixelBufferMatchesItsSize) {
    EXPECT_EQ(picture().width, kWidth);
    EXPECT_EQ(picture().height, kHeight);
    EXPECT_EQ(picture().rgb.size(), std::size_t(kWidth) * kHeight * 3);
}

TEST(SidePicture, BackgroundDarkensDownwardsAlongTheEdges) {
    // The outermost columns stand for the bare background. Equal neighbours are allowed, as a slow
    // gradient repeats values from row to row.
    for (int x : {0, kWidth - 1}) {
        for (int y = 1; y < kHeight; ++y)
            ASSERT_LE(brightness(picture().at(x, y)), brightness(picture().at(x, y - 1))) << "x " << x << " y " << y;
        EXPECT_GT(brightness(picture().at(x, 0)) - brightness(picture().at(x, kHeight - 1)), 150) << "x " << x;
    }
}

TEST(SidePicture, BackgroundIsBlue) {
    for (int y : {0, kHeight / 2, kHeight - 1}) {
        for (int x : {0, kWidth - 1}) {
            const std::uint8_t* p = picture().at(x, y);
            EXPECT_GT(p[2], p[1]) << x << "," << y;
            EXPECT_GT(p[1], p[0]) << x << "," << y;
        }
    }
}

TEST(SidePicture, EmblemIsMirrorSymmetricAndTheNameIsNot) {
    // Compares all three channels of a pixel with its partner: column 0 with 213, column 106 with
    // 107.
    auto mirrored = [](int x, int y) {
        return std::equal(picture().at(x, y), picture().at(x, y) + 3, picture().at(kWidth - 1 - x, y));
    };
    for (int y = 0; y < sidepicture::kTextTop; ++y)
        for (int x = 0; x < kWidth / 2; ++x) ASSERT_TRUE(mirrored(x, y)) << x << "," << y;
    // One differing pair is enough, so the rows stop at the first that has one. This shows that
    // the symmetry above comes from the emblem and not from a fully mirrored picture.
    bool asymmetric = false;
    for (int y = sidepicture::kTextTop; y < kHeight && !asymmetric; ++y)
        for (int x = 0; x < kWidth / 2; ++x) asymmetric = asymmetric || !mirrored(x, y);
    EXPECT_TRUE(asymmetric);
}

TEST(SidePicture, TheEmblemAndTheNameStandOutFromThePanel) {
    // Light shapes on the dark panel: the shield rim, the keys, the letters and their rule.
    // Each row through them has pixels far brighter than the panel at the row's edge.
    int lightRows = 0, textRows = 0;
    // Each row is measured against its own left edge, since the background changes with height and
    // one fixed threshold would not suit all rows.
    for (int y = 0; y < kHeight; ++y) {
        bool light = false;
        for (int x = 0; x < kWidth && !light; ++x)
            light = brightness(picture().at(x, y)) > brightness(picture().at(0, y)) + 300;
        lightRows += light;
        textRows += light && y >= sidepicture::kTextTop;
    }
    EXPECT_GT(lightRows, 150);
    EXPECT_GE(textRows, 28);
}

TEST(SidePicture, DrawingIsReproducible) { EXPECT_EQ(sidepicture::draw().rgb, picture().rgb); }

TEST(Icon, IsTheShieldScaledDownAndWrittenAsOneOpaque32BitImage) {
    // Columns 3 and 28 are partners, as 3 + 28 = 31. Scaling may upset exact equality, so a
    // difference of 12 per channel passes.
    const sidepicture::Image icon = sidepicture::icon(picture(), 32);
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    // The shield's left half mirrors its right half, as in the picture.
    for (int y = 0; y < 32; ++y)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(icon.at(3, y)[c], icon.at(28, y)[c], 12) << "row " << y;

    const std::string ico = sidepicture::toIco(icon);
    // Little-endian reads. The cast to an unsigned byte matters: a negative char would otherwise
    // spread its sign over the upper bits.
    auto u16 = [&](std::size_t at) { return unsigned(std::uint8_t(ico[at])) | unsigned(std::uint8_t(ico[at + 1])) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(u16(0), 0u);
    EXPECT_EQ(u16(2), 1u);  // an icon
    EXPECT_EQ(u16(4), 1u);  // one image
    EXPECT_EQ(std::uint8_t(ico[6]), 32);
    EXPECT_EQ(u16(12), 32u);  // bits per pixel
    // The directory takes 6 bytes and its single entry 16, with the data's size at 14 and its
    // offset at 18. The data must end exactly where the file does.
    const std::size_t offset = u32(18), size = u32(14);
    ASSERT_EQ(offset + size, ico.size());
    EXPECT_EQ(u32(offset + 8), 64u);  // height counts the colour image and the mask
    // The first stored pixel is the bottom-left one, in BGRA order.
    const std::uint8_t* bottomLeft = icon.at(0, 31);
    // The pixels follow the 40-byte bitmap header, and rows are stored from the bottom up, hence
    // row 31.
    EXPECT_EQ(std::uint8_t(ico[offset + 40]), bottomLeft[2]);
    EXPECT_EQ(std::uint8_t(ico[offset + 41]), bottomLeft[1]);
    EXPECT_EQ(std::uint8_t(ico[offset + 42]), bottomLeft[0]);
    EXPECT_EQ(std::uint8_t(ico[offset + 43]), 0xFF);
}

}  // namespace
