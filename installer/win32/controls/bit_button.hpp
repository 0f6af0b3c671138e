// Push buttons with a small picture beside their text. The buttons stay ordinary push buttons
// (default style, keyboard, the text that WM_GETTEXT and UI automation read); only their face
// is painted here, the picture left of the text and both centred, the way bitmap buttons look.
#pragma once

#include <windows.h>

#include "button_pictures.hpp"

namespace win {

// Gives the button its picture; `disabled`, when given, is shown while the button is disabled
// in place of the greyed picture made from `picture`.
void setButtonPicture(HWND button, const ButtonPicture& picture, const ButtonPicture* disabled = nullptr);

}  // namespace win
