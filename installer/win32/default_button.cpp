// The default-button look following the focus.
#include "default_button.hpp"

#include <vector>

namespace win {

namespace {
// Each form with the control its default button was last matched to. Asked before and after
// every key and message of the loop, so kept in the program's memory: under Wine a window
// property is a call to the window server each time. The windows live on one thread.
struct Followed {
    HWND form;
    HWND focus;
};
std::vector<Followed> followed;

Followed& followedOf(HWND form) {
    for (Followed& f : followed)
        if (f.form == form) return f;
    followed.push_back({form, nullptr});
    return followed.back();
}

bool isPushButton(HWND window) {
    wchar_t name[8];
    if (GetClassNameW(window, name, 8) != 6 || lstrcmpiW(name, L"Button") != 0) return false;
    const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

struct Choice {
    HWND focus;  // a push button with the focus, or nullptr
    int defaultId;
};

BOOL CALLBACK restyle(HWND button, LPARAM l) {
    const Choice& choice = *reinterpret_cast<const Choice*>(l);
    if (!isPushButton(button)) return TRUE;
    const bool isDefault = choice.focus ? button == choice.focus : GetDlgCtrlID(button) == choice.defaultId;
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    const LONG wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((style & BS_TYPEMASK) != wanted) SendMessageW(button, BM_SETSTYLE, (style & 0xFFF0) | wanted, TRUE);
    return TRUE;
}
}  // namespace

void followFocus(HWND form, bool again) {
    HWND focus = GetFocus();
    Followed& last = followedOf(form);
    if (!again && last.focus == focus) return;
    last.focus = focus;
    const LRESULT defId = SendMessageW(form, DM_GETDEFID, 0, 0);
    Choice choice{focus && IsChild(form, focus) && isPushButton(focus) ? focus : nullptr,
                  HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : 0};
    EnumChildWindows(form, restyle, reinterpret_cast<LPARAM>(&choice));
}

void forgetFocusFollowed(HWND form) {
    for (auto it = followed.begin(); it != followed.end(); ++it)
        if (it->form == form) {
            followed.erase(it);
            return;
        }
}

}  // namespace win
