// The side picture of the main window, carried in the program as a JPEG.
#pragma once

#include <windows.h>

namespace win {

// Decodes the program's own picture; nullptr when it is missing or cannot be decoded.
HBITMAP loadSidePicture();

}  // namespace win
