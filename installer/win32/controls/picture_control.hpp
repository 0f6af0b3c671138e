// TImage: a picture control that stretches its bitmap over its client area, or shows sky blue
// while it has none.
#pragma once

#include <windows.h>

#include "class_names.hpp"

namespace win {

LRESULT CALLBACK pictureProc(HWND window, UINT message, WPARAM w, LPARAM l);

// The bitmap stays the caller's: the control only paints it.
void setPicture(HWND control, HBITMAP bitmap);

}  // namespace win
