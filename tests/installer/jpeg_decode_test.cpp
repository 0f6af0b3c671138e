// The side picture's decoder gives djpeg's very pixels: for every fixture cjpeg made at build
// time, of each sampling, size and coding, byte for byte what Debian's djpeg decoded from it
// (tests/installer/CMakeLists.txt makes them).
#include "jpeg_decode.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "jpeg_fixtures.hpp"

namespace {

struct Fixture {
    const char* name;  // as tests/installer/CMakeLists.txt makes it
    int width, height;
};

const Fixture kFixtures[] = {
    {"side_picture", 214, 312},            // the installer's own: 4:2:0, optimised Huffman tables
    {"h2v2_plain", 214, 312},              // 4:2:0 with the standard Huffman tables
    {"h2v1", 214, 312},                    // 4:2:2
    {"h1v2", 214, 312},                    // 4:4:0
    {"h1v1", 214, 312},                    // 4:4:4
    {"grey", 214, 312},                    // one component
    {"restart_rows", 214, 312},            // a restart marker after each row of MCUs
    {"restart_every_mcu", 214, 312},       // ... and after every MCU, all eight numbers in turn
    {"chroma_finer_than_luma", 214, 312},  // Cb sampled 2 x 2, Y and Cr 1 x 1
    {"mixed_sampling", 214, 312},          // Y 2 x 1, Cb 1 x 2, Cr 1 x 1: every upsampling at once
    {"quality_100", 214, 312},             // large coefficients, quantisation 1
    {"extended_wide_tables", 214, 312},    // tables over 255 in 16 bits: an extended sequential frame
    {"piece_1x1_h2v2", 1, 1},
    {"piece_1x1_grey", 1, 1},
    {"piece_3x5_h2v2", 3, 5},   // chroma two samples wide: repeated, not interpolated
    {"piece_4x3_h2v1", 4, 3},   // the same across only
    {"piece_17x9_h2v2", 17, 9},
    {"piece_17x9_h2v1", 17, 9},
    {"piece_17x9_h1v2", 17, 9},
    {"piece_17x9_h1v1", 17, 9},
    {"piece_33x31_h2v2_restarts", 33, 31},
    {"piece_33x31_h1v2", 33, 31},
    {"piece_33x31_grey", 33, 31},
    {"piece_34x30_h2v2", 34, 30},  // even sizes: the filters lean on the last row and column
    {"piece_34x30_h2v1", 34, 30},
    {"piece_34x30_h1v2", 34, 30},
    {"overdriven", 214, 312},  // samples far past 0..255, wrapped and clamped as libjpeg's C code does
    {"progressive", 214, 312},            // progressive Huffman coding, spectral selection and refinement
    {"progressive_h1v1_grey", 33, 31},    // ... of one component
    {"arithmetic", 214, 312},             // sequential arithmetic coding
    {"rgb", 214, 312},                    // RGB samples, as Adobe's marker says
};

// Named in the test's name and messages by its fixture, not by its bytes.
void PrintTo(const Fixture& f, std::ostream* out) { *out << f.name; }

class DecodesAsDjpeg : public testing::TestWithParam<Fixture> {};

TEST_P(DecodesAsDjpeg, PixelForPixel) {
    const Fixture& f = GetParam();
    const auto jpeg = jpegfixtures::read(f.name, ".jpg");
    const auto reference = jpegfixtures::readPpm(f.name, ".djpeg.ppm");
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(reference.has_value());
    ASSERT_EQ(reference->width, f.width);
    ASSERT_EQ(reference->height, f.height);

    const auto decoded = picture::decodeJpeg(jpeg);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, f.width);
    ASSERT_EQ(decoded->height, f.height);
    EXPECT_EQ(jpegfixtures::firstDifference(decoded->bgr, *reference), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodesAsDjpeg, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

}  // namespace
