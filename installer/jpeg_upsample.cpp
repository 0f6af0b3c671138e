// Upsampling by libjpeg's triangle filter: each new sample is 3/4 of the nearer source sample
// and 1/4 of the further one (in both directions for 2 x 2), the edges repeated, and the halves
// rounded up and down in turn so that the picture does not drift brighter.
#include "jpeg_upsample.hpp"

#include <algorithm>

namespace picture::jpeg {

const std::uint8_t* upsampledRow(const Plane& plane, int y, int width, std::uint8_t* buffer) {
    if (plane.wide == 1 && plane.tall == 1) return plane.row(y);
    const int odd = y & 1;
    const std::uint8_t* near = plane.row(plane.tall == 2 ? y / 2 : y);
    // For a plane halved downwards, the row the filter leans towards: above for an even row,
    // below for an odd one; past the plane's first or last row, that row again.
    const std::uint8_t* far =
        plane.tall == 2 ? plane.row(std::clamp(y / 2 + (odd ? 1 : -1), 0, plane.height - 1)) : near;

    if (plane.wide == 1) {  // 1 x 2
        for (int x = 0; x < width; ++x) buffer[x] = std::uint8_t((3 * near[x] + far[x] + 1 + odd) >> 2);
        return buffer;
    }
    const int columns = plane.width;
    if (columns <= 2) {
        // libjpeg interpolates across only when there are more than two samples to a row; it
        // repeats narrower ones, and then, for 2 x 2, their rows too.
        for (int x = 0; x < width; ++x) buffer[x] = near[x / 2];
        return buffer;
    }
    // Across, between source columns: for 2 x 1 the row's samples, for 2 x 2 the sums of 3/4 of
    // the nearer and 1/4 of the further row, 4 times larger, divided out with the rest. Each
    // column gives two samples; the second of the last may lie one past the width.
    const bool tall = plane.tall == 2;
    const int shift = tall ? 4 : 2, leftBias = tall ? 8 : 1, rightBias = tall ? 7 : 2;
    auto source = [near, far, tall](int c) { return tall ? 3 * near[c] + far[c] : int(near[c]); };
    int previous = source(0), current = previous;
    for (int c = 0; c < columns; ++c) {
        const int next = source(std::min(c + 1, columns - 1));
        buffer[2 * c] = std::uint8_t((3 * current + previous + leftBias) >> shift);
        buffer[2 * c + 1] = std::uint8_t((3 * current + next + rightBias) >> shift);
        previous = current;
        current = next;
    }
    return buffer;
}

}  // namespace picture::jpeg
