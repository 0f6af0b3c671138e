// The default-button look following the focus.
#include "default_button.hpp"

#include "window_kind.hpp"
#include "window_notes.hpp"

namespace win {

namespace {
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
    // The control it was last matched to is kept in the form's note: asked before and after
    // every key and message of the loop.
    WindowNote& note = noteOf(form);
    if (!again && note.defaultFollows == focus) return;
    note.defaultFollows = focus;
    const LRESULT defId = SendMessageW(form, DM_GETDEFID, 0, 0);
    Choice choice{focus && IsChild(form, focus) && isPushButton(focus) ? focus : nullptr,
                  HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : 0};
    EnumChildWindows(form, restyle, reinterpret_cast<LPARAM>(&choice));
}

}  // namespace win
