// The installer's side picture, drawn by our own code: a blue panel with a shield that holds a
// control-panel keypad, and the name HOLMAR below it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sidepicture {

// The size the installer window reserves for the picture.
inline constexpr int kWidth = 214;
inline constexpr int kHeight = 312;

// Everything above this row is mirror-symmetric about the vertical centre line; the name
// below it is not.
inline constexpr int kTextTop = 218;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // top-down rows, 3 bytes per pixel (R, G, B), no padding

    const std::uint8_t* at(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

Image draw();

// A binary PPM ("P6"), the input cjpeg reads.
std::string toPpm(const Image& image);

// The program's icon: the shield of the picture, scaled down to size x size.
Image icon(const Image& picture, int size);

// A Windows icon file holding one 32-bit image.
std::string toIco(const Image& image);

}  // namespace sidepicture
