// The installer's side picture: a JPEG carried in the program, decoded once when the window is
// made and painted from a DIB section.
#pragma once

#include <windows.h>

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

// A 24-bit top-down DIB section holding the pixels, for BitBlt/StretchBlt; the caller owns it
// (DeleteObject). nullptr when the pixels are inconsistent or GDI refuses.
HBITMAP toBitmap(const Pixels& pixels);

}  // namespace picture
