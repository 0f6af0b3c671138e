// What the installer keeps about its own windows in the program's memory: each form's DPI and
// the control its default button follows, each control's form, designed place and face, and,
// for a window that answers screen readers, its own procedure and a name given to it. Under
// Wine every window property read or set, and every ancestor asked for, is a call to the window
// server, and these are asked for every control made, every paint of a bitmap button or the
// gauge, and every message a subclassed control or the message loop handles. The windows live
// on one thread; a form's notes and its controls' go at the form's WM_NCDESTROY, a subclassed
// window's at its own.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "dpi_scale.hpp"

namespace win {

struct WindowNote {
    HWND window = nullptr;
    HWND form = nullptr;  // the form the window belongs to; a form's own is itself
    int dpi = 0;          // a form's: the DPI it is laid out for
    bool designed = false;
    installer::Box design;  // a control's place in its parent, at 96 dpi
    int face = 0;           // a control's face plus one; 0: the form chooses its font
    HWND defaultFollows = nullptr;  // a form's: the control its default button was last matched to
    WNDPROC answeredProc = nullptr;  // the window's own procedure behind the screen readers' one
    std::optional<std::wstring> givenName;  // a name for screen readers, where no caption or label names it
};

// The window's note, or nullptr.
WindowNote* findNote(HWND window);
// The window's note, made at the first asking (its form then found from its parent).
WindowNote& noteOf(HWND window);
// The form a window belongs to: from the notes where they know it, else the system's answer.
HWND formOf(HWND window);
// Forgets a form and every window of it.
void forgetForm(HWND form);
// Forgets one window.
void forgetWindow(HWND window);

}  // namespace win
