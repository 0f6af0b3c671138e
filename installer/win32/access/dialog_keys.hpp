// The keyboard handling of dialogs for the installer's message loops.
#pragma once

#include <windows.h>

namespace win {

// The keyboard handling of dialogs (Tab, arrows, mnemonics, Enter, Escape) for the window that
// holds msg; true when it was handled.
bool dialogKeys(MSG& msg);

}  // namespace win
