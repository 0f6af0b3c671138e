#include "form_base.hpp"

#include "ui_kit.hpp"

namespace ui {

namespace {
FormBase* creating = nullptr;  // the object whose window CreateWindowEx is making right now
}

void FormBase::registerClass(HINSTANCE instance) {
    registerWindowClass(instance, L"TForm", proc, skyBrush(), LoadIconW(instance, L"SETUP_ICON"));
}

void FormBase::createForm(const std::string& caption, DWORD style, DWORD exStyle, int clientWidth, int clientHeight,
                          HWND owner) {
    creating = this;
    window_ = form(L"TForm", caption, style, exStyle | WS_EX_CONTROLPARENT, clientWidth, clientHeight, owner);
    creating = nullptr;
}

LRESULT CALLBACK FormBase::proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<FormBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self && creating) {
        self = creating;
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    return self ? self->onMessage(message, w, l) : DefWindowProcW(window, message, w, l);
}

HBRUSH FormBase::onControlColour(HDC dc, HWND) {
    SetBkColor(dc, kSkyBlue);
    SetBkMode(dc, TRANSPARENT);
    return skyBrush();
}

LRESULT FormBase::onMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(onControlColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)));
        case WM_CLOSE:
            onClose();
            return 0;
    }
    return DefWindowProcW(window_, message, w, l);
}

}  // namespace ui
