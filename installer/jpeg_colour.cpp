// YCbCr to BGR as libjpeg's tables compute it, here computed per pixel: the tables' entries are
// these very products, so the bytes are the same without the 4 KB of tables.
#include "jpeg_colour.hpp"

#include <algorithm>

namespace picture::jpeg {
namespace {

constexpr int kScaleBits = 16;
constexpr int kHalf = 1 << (kScaleBits - 1);
constexpr int fixed(double x) { return int(x * (1 << kScaleBits) + 0.5); }
constexpr int kCrToR = fixed(1.40200), kCbToB = fixed(1.77200), kCrToG = fixed(0.71414), kCbToG = fixed(0.34414);

std::uint8_t clampSample(int value) { return std::uint8_t(std::clamp(value, 0, 255)); }

}  // namespace

void ycbcrToBgr(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, int width, std::uint8_t* bgr) {
    for (int x = 0; x < width; ++x, bgr += 3) {
        const int luma = y[x], blue = cb[x] - 128, red = cr[x] - 128;
        // Red and blue are rounded on their own; green sums both products before it rounds.
        bgr[0] = clampSample(luma + ((kCbToB * blue + kHalf) >> kScaleBits));
        bgr[1] = clampSample(luma + ((kHalf - kCbToG * blue - kCrToG * red) >> kScaleBits));
        bgr[2] = clampSample(luma + ((kCrToR * red + kHalf) >> kScaleBits));
    }
}

void greyToBgr(const std::uint8_t* grey, int width, std::uint8_t* bgr) {
    for (int x = 0; x < width; ++x, bgr += 3) bgr[0] = bgr[1] = bgr[2] = grey[x];
}

}  // namespace picture::jpeg
