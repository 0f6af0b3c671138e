#include "side_picture.hpp"

#include "jpeg_picture.hpp"

namespace ui {

HBITMAP loadSidePicture() {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(self, L"SIDE_PICTURE", L"JPEG");
    HGLOBAL handle = info ? LoadResource(self, info) : nullptr;
    const void* data = handle ? LockResource(handle) : nullptr;
    if (!data) return nullptr;
    const auto pixels = picture::decodeJpeg({static_cast<const std::uint8_t*>(data), SizeofResource(self, info)});
    return pixels ? picture::toBitmap(*pixels) : nullptr;
}

}  // namespace ui
