// What kind of control a window is, by its class and style: the questions the keyboard's and
// the default button's code ask of the controls they walk.
#pragma once

#include <windows.h>

namespace win {

// Whether the window's class is name, compared as the system compares class names.
bool hasClass(HWND window, const wchar_t* name);

// The BS_* type of a "Button" window (BS_PUSHBUTTON, BS_AUTORADIOBUTTON, ...), or -1 for a
// window of any other class.
LONG buttonType(HWND window);

inline bool isPushButton(HWND window) {
    const LONG type = buttonType(window);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

inline bool isRadio(HWND window) {
    const LONG type = buttonType(window);
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace win
