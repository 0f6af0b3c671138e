// FormBase: a top-level window whose messages go to a C++ object. Each form of the installer
// derives from it and handles what it needs; the rest goes to the default handling. Every form
// keeps the keyboard as a dialog does: Tab moves through its controls (also out of a memo, which
// asks for that with WM_NEXTDLGCTL), one push button shows as the default, and the focus comes
// back to where it was when the form is activated again.
#pragma once

#include <windows.h>

#include <string>

#include "focus_memory.hpp"
#include "class_names.hpp"

namespace win {

class FormBase {
public:
    virtual ~FormBase() = default;
    HWND handle() const { return window_; }

    // The procedure of the "TForm" class: it finds its object through the window.
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);

protected:
    // Creates the top-level window (hidden, centred) bound to this object. defaultId: the
    // command of the button Enter presses when the focus is on no push button.
    void createForm(const std::string& caption, DWORD style, DWORD exStyle, int clientWidth, int clientHeight,
                    HWND owner, int defaultId);
    virtual LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
    virtual void onCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
    virtual void onClose() { ShowWindow(window_, SW_HIDE); }
    // Colours of the children: sky blue unless a form says otherwise.
    virtual HBRUSH onControlColour(HDC dc, HWND control);
    // What a form lays out itself, once its controls have their places and fonts for a new DPI.
    virtual void onDpiChanged() {}

    HWND window_ = nullptr;

private:
    void nextControl(WPARAM w, LPARAM l);

    int defaultId_ = IDOK;
    FocusMemory focus_;
};

}  // namespace win
