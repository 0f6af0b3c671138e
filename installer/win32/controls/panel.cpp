// TPanel's window procedure.
#include "panel.hpp"

#include "ui_kit.hpp"

namespace win {

namespace {
LRESULT forwardToParent(HWND window, UINT message, WPARAM w, LPARAM l) {
    HWND parent = GetParent(window);
    return parent ? SendMessageW(parent, message, w, l) : DefWindowProcW(window, message, w, l);
}
}  // namespace

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        // A memo in the panel asks its parent to move the focus on (Tab) and for the default button.
        case WM_NEXTDLGCTL:
        case DM_GETDEFID:
            return forwardToParent(window, message, w, l);
        case WM_CLOSE:  // what a memo in dialog mode sends for Escape: a panel is never closed
            return 0;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(window, &r);
            FillRect(reinterpret_cast<HDC>(w), &r, skyBrush());
            return 1;
        }
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace win
