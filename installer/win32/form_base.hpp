// FormBase: a top-level window whose messages go to a C++ object. Each form of the installer
// derives from it and handles what it needs; the rest goes to the default handling.
#pragma once

#include <windows.h>

#include <string>

namespace win {

inline constexpr const wchar_t* kFormClass = L"TForm";

class FormBase {
public:
    virtual ~FormBase() = default;
    HWND handle() const { return window_; }

    // The procedure of the "TForm" class: it finds its object through the window.
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);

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
};

}  // namespace win
