// What a screen reader learns of the installer's windows through MSAA (which UI Automation
// bridges): a role, a name and, where there is one, a value for every control, our own
// classes included. Each window answers WM_GETOBJECT for its client area with an object of
// ours over the system's standard proxy; oleacc, which makes the proxy, is loaded by its full
// path in the system folder when a screen reader first asks, so a program nobody reads
// loads nothing more.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// The window and each of its controls answer screen readers from now on (again: no change).
void exposeControls(HWND window);

// A name of its own for a control with no caption or label to be named by.
void setAccessibleName(HWND control, const std::string& utf8Name);

// What changes a screen reader hears of: the value of a control (the gauge's percentage).
void announceValueChange(HWND control);

}  // namespace win
