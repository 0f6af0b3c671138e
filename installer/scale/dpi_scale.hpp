// The windows' layout at any DPI: their places, sizes and font heights are designed in pixels
// at 96 dpi and scaled by dpi/96, rounded half away from zero (as MulDiv rounds); at 96 dpi
// everything stays to the pixel as designed.
#pragma once

#include <functional>

namespace installer {

inline constexpr int kDesignDpi = 96;

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// A length (a width, a height, a font's pixel height, a margin) at dpi.
int scaled(int designPixels, int dpi);

// A box scaled by its edges rather than by its size, so that boxes that touch at 96 dpi touch
// at every DPI and a box ends where its scaled right and bottom edges are.
Box scaled(const Box& design, int dpi);

// The largest font height, at most wanted, whose text width (widthAt, in pixels) fits room;
// at least 1. For a memo whose lines must not wrap beside its scroll bar.
int fittingFontHeight(int wanted, int room, const std::function<int(int height)>& widthAt);

}  // namespace installer
