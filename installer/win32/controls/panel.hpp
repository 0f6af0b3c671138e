// TPanel: a sky-blue container that passes its children's notifications and colour requests on
// to its parent, so the form that owns a control handles it wherever the control sits.
// WS_EX_STATICEDGE gives the lowered bevel.
#pragma once

#include <windows.h>

#include "class_names.hpp"

namespace win {

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM w, LPARAM l);

}  // namespace win
