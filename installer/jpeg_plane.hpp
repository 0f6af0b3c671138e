// One component of a decoded JPEG: its samples, before they are stretched to the picture's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture::jpeg {

struct Plane {
    int width = 0, height = 0;  // the samples that belong to the picture; whole blocks lie beyond
    std::size_t stride = 0;     // samples from one row to the next, whole blocks
    int wide = 1, tall = 1;     // pixels across and down that one sample covers: 1 or 2
    std::vector<std::uint8_t> samples;

    const std::uint8_t* row(int y) const { return samples.data() + stride * std::size_t(y); }
};

}  // namespace picture::jpeg
