// The side picture of the main window, carried in the program as a JPEG.
#pragma once

#include <windows.h>

namespace win {

// What a screen reader calls the picture: the one word it writes.
inline constexpr const char* kSidePictureName = "HOLMAR";

// Decodes the program's own picture; nullptr when it is missing or cannot be decoded.
HBITMAP loadSidePicture();

}  // namespace win
