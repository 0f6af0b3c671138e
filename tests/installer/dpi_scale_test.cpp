// The layout's scaling from its 96-dpi design: lengths, boxes by their edges, font heights.
#include <gtest/gtest.h>

#include "dpi_scale.hpp"

namespace {

using installer::Box;

TEST(DpiScale, LengthsScaleByDpiOver96RoundedHalfAwayFromZero) {
    struct Case {
        int design, dpi, expected;
    };
    const Case cases[] = {
        {553, 96, 553},  {553, 120, 691}, {553, 144, 830}, {553, 168, 968}, {553, 192, 1106},
        {312, 96, 312},  {312, 120, 390}, {312, 144, 468}, {312, 192, 624},
        // The forms' font heights: 11 and 13 pixels in "MS Sans Serif", 12 in "Courier New".
        {11, 120, 14},   {11, 144, 17},   {11, 168, 19},   {11, 192, 22},   {13, 144, 20}, {12, 144, 18},
        {17, 144, 26},   {1, 120, 1},     {1, 144, 2},     {0, 192, 0},
        // Font heights are passed negative (the character height): they round away from zero too.
        {-11, 144, -17}, {-13, 144, -20}, {-1, 144, -2},   {-1, 120, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(installer::scaled(c.design, c.dpi), c.expected) << c.design << " at " << c.dpi;
}

TEST(DpiScale, BoxesScaleByTheirEdgesSoThatNeighboursStillTouch) {
    struct Case {
        Box design;
        int dpi;
        Box expected;
    };
    const Case cases[] = {
        {{373, 282, 75, 24}, 96, {373, 282, 75, 24}},
        {{373, 282, 75, 24}, 144, {560, 423, 112, 36}},
        // The same width one place over comes out a pixel wider: its edges fall elsewhere.
        {{472, 282, 75, 24}, 144, {708, 423, 113, 36}},
        {{254, 13, 78, 25}, 120, {318, 16, 97, 32}},
        {{0, 0, 553, 312}, 144, {0, 0, 830, 468}},
        {{0, 0, 553, 312}, 192, {0, 0, 1106, 624}},
        {{5, 16, 243, 21}, 192, {10, 32, 486, 42}},
    };
    for (const Case& c : cases) {
        const Box got = installer::scaled(c.design, c.dpi);
        EXPECT_EQ(got, c.expected) << c.design.x << "," << c.design.y << " at " << c.dpi << ": got " << got.x << ","
                                   << got.y << " " << got.width << "x" << got.height;
    }
    // The picture strip and the target folder's box meet at x 214 at 96 dpi; they meet at every DPI.
    for (const int dpi : {96, 120, 144, 168, 192}) {
        const Box picture = installer::scaled(Box{0, 0, 214, 312}, dpi);
        const Box folder = installer::scaled(Box{214, 232, 336, 44}, dpi);
        EXPECT_EQ(picture.x + picture.width, folder.x) << dpi;
    }
}

TEST(DpiScale, TheFittingFontIsTheLargestWhoseTextFitsItsRoom) {
    // A stand-in of a monospaced font: 69 characters, each three fifths of the height wide.
    const auto widthAt = [](int height) { return 69 * ((height * 3 + 2) / 5); };
    struct Case {
        int wanted, room, expected;
    };
    const Case cases[] = {
        {24, 1000, 24},  // 966 pixels fit
        {24, 966, 24},   // to the pixel
        {24, 965, 22},   // 23 is as wide as 24 (14 a character); 22 makes 897
        {24, 900, 22},
        {12, 497, 12},   // 12 pixels: 7 a character, 483
        {12, 10, 1},     // nothing fits: the smallest font, not none
    };
    for (const Case& c : cases)
        EXPECT_EQ(installer::fittingFontHeight(c.wanted, c.room, widthAt), c.expected) << c.wanted << " in " << c.room;
}

}  // namespace
