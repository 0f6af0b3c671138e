// FormBase: binding a window to its object, and the messages every form handles alike.
#include "form_base.hpp"

#include "ui_kit.hpp"

namespace win {

void FormBase::createForm(const std::string& caption, DWORD style, DWORD exStyle, int clientWidth, int clientHeight,
                          HWND owner) {
    window_ = form(kFormClass, caption, style, exStyle | WS_EX_CONTROLPARENT, clientWidth, clientHeight, owner, this);
}

LRESULT CALLBACK FormBase::windowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The object comes with the window's first message, so even the messages of its creation reach it.
    if (message == WM_NCCREATE) {
        auto* created = static_cast<FormBase*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<FormBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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

}  // namespace win
