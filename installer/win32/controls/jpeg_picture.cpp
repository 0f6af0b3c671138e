// The bitmap GDI paints the decoded side picture from.
#include "jpeg_picture.hpp"

#include <cstring>

namespace picture {

HBITMAP toBitmap(const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.bgr.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 3)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;  // negative: rows top-down, as decoded
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    // DIB rows start on 4-byte boundaries; decoded rows are packed.
    const std::size_t rowBytes = std::size_t(pixels.width) * 3;
    const std::size_t stride = (rowBytes + 3) & ~std::size_t(3);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(bits) + stride * y, pixels.bgr.data() + rowBytes * y, rowBytes);
    return bitmap;
}

}  // namespace picture
