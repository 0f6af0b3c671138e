// The side picture's decoder, apart from the window system: a JPEG held in memory to pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace picture {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgr;  // top-down rows, 3 bytes per pixel (B, G, R), no padding
};

// Decodes a baseline JPEG held in memory (sequential Huffman coding, 8-bit samples, grey or
// YCbCr, sampling factors 1 or 2, one scan, restart intervals allowed) to the very pixels
// libjpeg-turbo's default decode gives. Anything else (progressive or arithmetic coding, CMYK,
// more than 2^24 pixels) and damaged data, a stream cut short included, gives std::nullopt.
std::optional<Pixels> decodeJpeg(std::span<const std::uint8_t> jpeg);

}  // namespace picture
