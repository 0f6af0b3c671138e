// Decoded rows to the BGR pixels Windows bitmaps take.
#pragma once

#include <cstdint>

namespace picture::jpeg {

// One row of `width` pixels from the Y, Cb and Cr rows, with libjpeg's integer conversion and
// rounding.
void ycbcrToBgr(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, int width, std::uint8_t* bgr);

// One row of a grey picture: each grey value three times.
void greyToBgr(const std::uint8_t* grey, int width, std::uint8_t* bgr);

}  // namespace picture::jpeg
