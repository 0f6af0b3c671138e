// The keyboard of the installer's windows: the system's dialog keys, and what our forms add to
// them (memos that hand Tab on and keep Enter and Escape, labels whose mnemonic moves to their
// control, the default button following the focus, the focus shown after a key).
#include "dialog_keys.hpp"

#include <string>

#include "class_names.hpp"
#include "default_button.hpp"
#include "tab_order.hpp"
#include "window_kind.hpp"

namespace win {

namespace {

bool pressed(int key) { return GetKeyState(key) < 0; }

// The letter after a label's single "&", or 0.
wchar_t mnemonic(HWND label) {
    const std::wstring text = wideText(label);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] != L'&') return text[i + 1];
        ++i;
    }
    return 0;
}

struct LabelSearch {
    wchar_t letter;
    HWND label = nullptr;
};

BOOL CALLBACK findLabel(HWND window, LPARAM l) {
    auto& search = *reinterpret_cast<LabelSearch*>(l);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if (!hasClass(window, L"Static") || (style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE || (style & SS_NOPREFIX))
        return TRUE;
    const wchar_t letter = mnemonic(window);
    if (letter && CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(letter))) ==
                      CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(search.letter)))) {
        search.label = window;
        return FALSE;
    }
    return TRUE;
}

// A label's mnemonic moves the focus to the control the label stands before, when that can
// take it; true when the letter was a label's.
bool labelMnemonic(HWND form, wchar_t letter) {
    LabelSearch search{letter};
    EnumChildWindows(form, findLabel, reinterpret_cast<LPARAM>(&search));
    if (!search.label) return false;
    HWND control = GetWindow(search.label, GW_HWNDNEXT);
    if (control && IsWindowVisible(control) && IsWindowEnabled(control))
        SendMessageW(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    return true;
}

// After a key the focus shows, and after Alt the mnemonics too, whatever the system hid until
// the keyboard was used.
void showKeyboardCues(HWND top, const MSG& msg) {
    WORD shown = 0;
    if (msg.message == WM_SYSKEYDOWN) shown = UISF_HIDEFOCUS | UISF_HIDEACCEL;
    else if (msg.message == WM_KEYDOWN) shown = UISF_HIDEFOCUS;
    if (shown && (SendMessageW(top, WM_QUERYUISTATE, 0, 0) & shown))
        SendMessageW(top, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, shown), 0);
}

// Tab and Shift+Tab move through the form's Tab order, out of a memo too (it wants every key
// but Tab); true when the key was one of them.
bool tabKey(HWND form, MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || pressed(VK_CONTROL)) return false;
    if (SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTTAB) return false;
    SendMessageW(form, WM_NEXTDLGCTL, pressed(VK_SHIFT), 0);
    return true;
}

// An arrow on a radio button moves to the next (or previous) one of its group and chooses it,
// as a click would; true when it did.
bool radioArrow(HWND form, const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    const bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
    if (!previous && msg.wParam != VK_RIGHT && msg.wParam != VK_DOWN) return false;
    HWND to = nextInRadioGroup(msg.hwnd, previous);
    if (!to) return false;
    SendMessageW(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(to), TRUE);
    if (buttonType(to) == BS_AUTORADIOBUTTON &&
        SendMessageW(to, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageW(to, BM_CLICK, 0, 0);
    return true;
}

// A memo of our forms, read-only, takes Enter and Escape for itself: they press no button.
bool memoKey(const MSG& msg) {
    return msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) && isMemo(msg.hwnd);
}

bool wantsChars(HWND control) { return SendMessageW(control, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS); }

}  // namespace

bool dialogKeys(MSG& msg) {
    HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (!top) return false;
    // The system's own boxes, and a key queued for a form a modal window has disabled since.
    if (!hasClass(top, kFormClass) || !IsWindowEnabled(top)) return IsDialogMessageW(top, &msg);
    showKeyboardCues(top, msg);
    // Before the key: Enter goes to the button that shows as the default.
    followFocus(top);
    if (tabKey(top, msg) || radioArrow(top, msg) || memoKey(msg)) return true;
    if ((msg.message == WM_SYSCHAR || (msg.message == WM_CHAR && !wantsChars(msg.hwnd))) &&
        labelMnemonic(top, wchar_t(msg.wParam)))
        return true;
    const bool handled = IsDialogMessageW(top, &msg);
    if (IsWindow(top)) followFocus(top);
    return handled;
}

}  // namespace win
