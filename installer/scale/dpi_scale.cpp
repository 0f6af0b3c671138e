// Scaling the 96-dpi design to a window's DPI.
#include "dpi_scale.hpp"

#include <cstdint>

namespace installer {

int scaled(int designPixels, int dpi) {
    const std::int64_t product = std::int64_t(designPixels) * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return int(product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi));
}

Box scaled(const Box& design, int dpi) {
    const int left = scaled(design.x, dpi), top = scaled(design.y, dpi);
    return {left, top, scaled(design.x + design.width, dpi) - left, scaled(design.y + design.height, dpi) - top};
}

int fittingFontHeight(int wanted, int room, const std::function<int(int height)>& widthAt) {
    int height = wanted;
    while (height > 1 && widthAt(height) > room) --height;
    return height;
}

}  // namespace installer
