// A window class whose messages go to a C++ object: each form of the installer derives from
// it and handles what it needs; the rest goes to the default handling.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class FormBase {
public:
    virtual ~FormBase() = default;
    HWND handle() const { return window_; }

    static void registerClass(HINSTANCE instance);  // "TForm"

protected:
    // Creates the top-level window (hidden, centred) bound to this object.
    void createForm(const std::string& caption, DWORD style, DWORD exStyle, int clientWidth, int clientHeight,
                    HWND owner);
    virtual LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
    virtual void onCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
    virtual void onClose() { ShowWindow(window_, SW_HIDE); }
    // Colours of the children: sky blue unless a form says otherwise.
    virtual HBRUSH onControlColour(HDC dc, HWND control);

    HWND window_ = nullptr;

private:
    static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
};

}  // namespace ui
