// FormBase: binding a window to its object, and the messages every form handles alike.
#include "form_base.hpp"

#include "accessible.hpp"
#include "default_button.hpp"
#include "layout.hpp"
#include "tab_order.hpp"
#include "ui_kit.hpp"
#include "window_kind.hpp"
#include "window_notes.hpp"

namespace win {

void FormBase::createForm(const std::string& caption, DWORD style, DWORD exStyle, int clientWidth, int clientHeight,
                          HWND owner, int defaultId) {
    defaultId_ = defaultId;
    window_ = form(kFormClass, caption, style, exStyle | WS_EX_CONTROLPARENT, clientWidth, clientHeight, owner, this);
    // The focus and the mnemonics show as the system's keyboard cues say, as a dialog's do: where
    // they are off, from the first key on.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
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

// As a dialog moves its focus: to the control named (l nonzero), else to the next or (w nonzero)
// the previous one in Tab order. A single-line edit comes with its text selected, a memo as it
// was, as the forms' edits have always done.
void FormBase::nextControl(WPARAM w, LPARAM l) {
    HWND to = LOWORD(l) ? reinterpret_cast<HWND>(w) : nextTabStop(window_, GetFocus(), w != 0);
    if (!to) return;
    if ((SendMessageW(to, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) && !isMemo(to))
        SendMessageW(to, EM_SETSEL, 0, -1);
    SetFocus(to);
    followFocus(window_);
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
        case WM_ACTIVATE:
            focus_.onActivate(window_, w);
            followFocus(window_);
            return 0;
        case WM_NEXTDLGCTL:
            nextControl(w, l);
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(defaultId_, DC_HASDEFID);
        case DM_SETDEFID:
            defaultId_ = int(w);
            followFocus(window_, true);
            return TRUE;
        case WM_NCDESTROY:
            forgetForm(window_);
            break;
        case WM_DPICHANGED: {
            // On a monitor of another DPI: the size the system suggests, then every place and
            // font for the new DPI.
            const RECT& r = *reinterpret_cast<const RECT*>(l);
            SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
            layOut(window_, LOWORD(w));
            onDpiChanged();
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            return 0;
        }
        case WM_SHOWWINDOW:
            // By its first showing a form has all its controls.
            if (w) exposeControls(window_);
            break;
    }
    return DefWindowProcW(window_, message, w, l);
}

}  // namespace win
