// The side picture's decoder on Windows: the picture the build encodes, decoded back and
// compared with the drawing it came from; damaged data; the DIB section it is painted from.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "check.hpp"
#include "jpeg_picture.hpp"

namespace {

std::span<const std::uint8_t> resource(const char* name) {
    HRSRC found = FindResourceA(nullptr, name, RT_RCDATA);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, found)};
}

std::span<const std::uint8_t> baseline() { return resource("SIDE_PICTURE_JPG"); }
std::span<const std::uint8_t> progressive() { return resource("SIDE_PICTURE_PROGRESSIVE_JPG"); }

// The drawing the JPEG was encoded from: the generator's PPM, RGB.
struct Drawing {
    int width = 0, height = 0;
    std::span<const std::uint8_t> rgb;
};

Drawing drawing() {
    const auto ppm = resource("SIDE_PICTURE_PPM");
    const std::string head(reinterpret_cast<const char*>(ppm.data()), std::min<std::size_t>(ppm.size(), 32));
    Drawing d;
    int maxValue = 0, headerSize = 0;
    if (std::sscanf(head.c_str(), "P6 %d %d %d%n", &d.width, &d.height, &maxValue, &headerSize) != 3 ||
        maxValue != 255)
        return {};
    ++headerSize;  // the single whitespace byte after the maximum value
    if (ppm.size() != std::size_t(headerSize) + std::size_t(d.width) * d.height * 3) return {};
    d.rgb = ppm.subspan(headerSize);
    return d;
}

// Mean absolute difference per sample between decoded BGR and the drawing's RGB, read with
// the channel order given.
double meanError(const picture::Pixels& decoded, const Drawing& d, bool swapRedAndBlue = false) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < d.rgb.size(); i += 3) {
        const std::uint8_t* bgr = &decoded.bgr[i];
        const std::uint8_t b = swapRedAndBlue ? bgr[2] : bgr[0], r = swapRedAndBlue ? bgr[0] : bgr[2];
        sum += std::abs(r - d.rgb[i]) + std::abs(bgr[1] - d.rgb[i + 1]) + std::abs(b - d.rgb[i + 2]);
    }
    return double(sum) / double(d.rgb.size());
}

// cjpeg at quality 85 leaves about 2 per sample on this picture, most of it at the edges of
// the shield, the keys and the letters; 4 allows twice that. A misread picture lands above it:
// shifted by a single row or column it comes out above 5, with red and blue swapped or upside
// down above 50.
constexpr double kJpegTolerance = 4.0;

TEST_CASE(ResourcesArePresent) {
    CHECK(!baseline().empty());
    CHECK(!progressive().empty());
    CHECK(drawing().width > 0);
}

TEST_CASE(DecodesTheSidePictureAtItsSize) {
    const auto decoded = picture::decodeJpeg(baseline());
    REQUIRE(decoded.has_value());
    CHECK_EQ(decoded->width, 214);
    CHECK_EQ(decoded->height, 312);
    CHECK_EQ(decoded->bgr.size(), std::size_t(214 * 312 * 3));
}

TEST_CASE(DecodedPixelsAreTheDrawing) {
    const Drawing d = drawing();
    const auto decoded = picture::decodeJpeg(baseline());
    REQUIRE(d.width == 214 && d.height == 312);
    REQUIRE(decoded && decoded->width == d.width && decoded->height == d.height);
    const double error = meanError(*decoded, d);
    std::printf("  mean error %.2f per sample\n", error);
    CHECK(error < kJpegTolerance);
    // The same measure tells the channel orders apart, so it would notice RGB output.
    CHECK(meanError(*decoded, d, true) > 3 * kJpegTolerance);
}

TEST_CASE(DecodedRowsAreTopDown) {
    const Drawing d = drawing();
    const auto decoded = picture::decodeJpeg(baseline());
    REQUIRE(d.width == 214 && decoded && decoded->width == d.width && decoded->height == d.height);
    // The panel is light at the top and dark at the bottom, in the drawing and in the decode.
    auto brightness = [](const std::uint8_t* p) { return p[0] + p[1] + p[2]; };
    const std::size_t lastRow = std::size_t(d.height - 1) * d.width * 3;
    CHECK(brightness(&d.rgb[0]) > brightness(&d.rgb[lastRow]) + 150);
    CHECK(brightness(&decoded->bgr[0]) > brightness(&decoded->bgr[lastRow]) + 150);
}

TEST_CASE(ProgressiveDecodesToTheSamePixels) {
    // The progressive file carries the same quantised coefficients in a different order.
    const auto a = picture::decodeJpeg(baseline());
    const auto b = picture::decodeJpeg(progressive());
    REQUIRE(a && b);
    CHECK(progressive().size() != baseline().size() ||
          !std::equal(progressive().begin(), progressive().end(), baseline().begin()));
    CHECK_EQ(b->width, a->width);
    CHECK_EQ(b->height, a->height);
    CHECK(b->bgr == a->bgr);
}

TEST_CASE(TruncatedPicturesAreRefused) {
    const auto jpeg = baseline();
    REQUIRE(jpeg.size() > 1000);
    // Empty, the start marker alone, inside the headers, in the middle of the scan, and
    // everything but the end marker.
    for (std::size_t size : {std::size_t(0), std::size_t(2), std::size_t(100), jpeg.size() / 2, jpeg.size() - 2}) {
        const auto decoded = picture::decodeJpeg(jpeg.first(size));
        if (decoded) std::printf("  %u of %u bytes decoded\n", unsigned(size), unsigned(jpeg.size()));
        CHECK(!decoded.has_value());
    }
}

TEST_CASE(RandomBytesAreRefused) {
    std::mt19937 random(20240601);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint8_t> junk(std::size_t(1 + random() % 20000));
        for (auto& b : junk) b = std::uint8_t(random());
        if (round % 2 && junk.size() >= 2) {  // past the signature check
            junk[0] = 0xFF;
            junk[1] = 0xD8;
        }
        CHECK(!picture::decodeJpeg(junk).has_value());
    }
}

TEST_CASE(ScrambledScanDataIsRefused) {
    // Intact headers, then noise where the compressed scan was: the decoder meets bad codes
    // and stray markers deep inside the scan.
    const auto jpeg = baseline();
    REQUIRE(jpeg.size() > 1000);
    std::vector<std::uint8_t> bytes(jpeg.begin(), jpeg.end());
    std::size_t scan = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
            scan = i + 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
            break;
        }
    REQUIRE(scan > 0 && scan + 100 < bytes.size());
    std::mt19937 random(7);
    for (std::size_t i = scan; i < bytes.size() - 2; ++i) bytes[i] = std::uint8_t(random());
    CHECK(!picture::decodeJpeg(bytes).has_value());
}

// The colour GDI reads back from the bitmap at (x, y), through a memory DC.
struct BitmapReader {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = nullptr;
    explicit BitmapReader(HBITMAP bitmap) { previous = SelectObject(dc, bitmap); }
    ~BitmapReader() {
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
};

COLORREF expected(const picture::Pixels& p, int x, int y) {
    const std::uint8_t* bgr = &p.bgr[(std::size_t(y) * p.width + x) * 3];
    return RGB(bgr[2], bgr[1], bgr[0]);
}

TEST_CASE(BitmapHasThePictureSize) {
    const auto decoded = picture::decodeJpeg(baseline());
    REQUIRE(decoded.has_value());
    HBITMAP bitmap = picture::toBitmap(*decoded);
    REQUIRE(bitmap != nullptr);
    BITMAP info{};
    CHECK_EQ(GetObjectA(bitmap, sizeof info, &info), int(sizeof info));
    CHECK_EQ(info.bmWidth, 214L);
    CHECK_EQ(info.bmHeight, 312L);
    CHECK_EQ(int(info.bmBitsPixel), 24);
    {
        // Rows of 642 bytes padded to 644 in the DIB: the corners and the last column show
        // whether the padding and the row order are right.
        BitmapReader reader(bitmap);
        const std::pair<int, int> points[] = {{0, 0}, {213, 0}, {0, 311}, {213, 311}, {107, 100}, {213, 150}, {60, 230}};
        for (auto [x, y] : points) CHECK_EQ(reader.at(x, y), expected(*decoded, x, y));
    }
    CHECK(DeleteObject(bitmap));
}

TEST_CASE(BitmapKeepsEveryPixelOfAnOddWidth) {
    picture::Pixels p{5, 3, {}};
    for (int i = 0; i < 5 * 3 * 3; ++i) p.bgr.push_back(std::uint8_t(10 + 5 * i));
    HBITMAP bitmap = picture::toBitmap(p);
    REQUIRE(bitmap != nullptr);
    {
        BitmapReader reader(bitmap);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) CHECK_EQ(reader.at(x, y), expected(p, x, y));
    }
    DeleteObject(bitmap);
}

TEST_CASE(InconsistentPixelsMakeNoBitmap) {
    CHECK(picture::toBitmap(picture::Pixels{}) == nullptr);
    CHECK(picture::toBitmap(picture::Pixels{2, 2, std::vector<std::uint8_t>(11)}) == nullptr);
}

}  // namespace

int main() { return check::runAll(); }
