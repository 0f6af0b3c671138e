// The installer's side picture: a JPEG carried in the program, decoded once when the window is
// made and painted from a DIB section.
#pragma once

#include <windows.h>

#include "jpeg_decode.hpp"

namespace picture {

// A 24-bit top-down DIB section holding the pixels, for BitBlt/StretchBlt; the caller owns it
// (DeleteObject). nullptr when the pixels are inconsistent or GDI refuses.
HBITMAP toBitmap(const Pixels& pixels);

}  // namespace picture
