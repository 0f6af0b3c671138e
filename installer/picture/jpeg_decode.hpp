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

// Decodes a baseline or progressive JPEG held in memory. Damaged or foreign data, including a
// stream that libjpeg would merely warn about (a truncated one, say), gives std::nullopt.
std::optional<Pixels> decodeJpeg(std::span<const std::uint8_t> jpeg);

}  // namespace picture
