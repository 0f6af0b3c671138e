// The installer's own window classes, all registered here once at start-up.
#pragma once

#include <windows.h>

namespace win {

// "TForm" (the forms), "TPanel", "TImage" (the side picture) and "TGauge" (the progress gauge).
void registerWindowClasses(HINSTANCE instance);

}  // namespace win
