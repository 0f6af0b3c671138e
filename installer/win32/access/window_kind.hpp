// What kind of control a window is, by its class and style, and what it says: the questions the
// keyboard's, the default button's and the screen readers' code ask of the controls they walk.
#pragma once

#include <windows.h>

#include <string>

namespace win {

inline LONG styleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

// Whether the window's class is name, compared as the system compares class names.
bool hasClass(HWND window, const wchar_t* name);

// The BS_* type of a "Button" window (BS_PUSHBUTTON, BS_AUTORADIOBUTTON, ...), or -1 for a
// window of any other class.
LONG buttonType(HWND window);

inline bool isPushButton(HWND window) {
    const LONG type = buttonType(window);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// A multi-line edit.
inline bool isMemo(HWND window) { return hasClass(window, L"Edit") && (styleOf(window) & ES_MULTILINE); }

// The window's text as the system holds it, UTF-16.
std::wstring wideText(HWND window);

inline bool isRadio(HWND window) {
    const LONG type = buttonType(window);
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace win
