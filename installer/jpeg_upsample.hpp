// A component plane stretched to the picture's width, row by row, as libjpeg's default
// ("fancy") upsampling does it.
#pragma once

#include <cstdint>

#include "jpeg_plane.hpp"

namespace picture::jpeg {

// Row y of the picture from `plane`, `width` samples: the plane's own row where it is not
// subsampled, else written to `buffer` (width + 1 bytes) and returned from there.
const std::uint8_t* upsampledRow(const Plane& plane, int y, int width, std::uint8_t* buffer);

}  // namespace picture::jpeg
