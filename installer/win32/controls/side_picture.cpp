// The side picture: the program's JPEG resource decoded into a bitmap.
#include "side_picture.hpp"

#include "jpeg_picture.hpp"
#include "module_resources.hpp"

namespace win {

HBITMAP loadSidePicture() {
    const auto jpeg = win::resourceBytes(GetModuleHandleW(nullptr), installer::kSidePicture);
    if (!jpeg) return nullptr;
    const auto pixels = picture::decodeJpeg(*jpeg);
    return pixels ? picture::toBitmap(*pixels) : nullptr;
}

}  // namespace win
