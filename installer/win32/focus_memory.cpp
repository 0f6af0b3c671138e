// Where a dialog's focus was when it closed, given back when it shows again.
#include "focus_memory.hpp"

namespace win {

void FocusMemory::onActivate(HWND dialog, WPARAM activation) {
    if (LOWORD(activation) == WA_INACTIVE) {
        if (HWND f = GetFocus(); f && IsChild(dialog, f)) saved_ = f;
        return;
    }
    HWND f = saved_ && IsWindowEnabled(saved_) && IsWindowVisible(saved_) ? saved_
                                                                           : GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (f) SetFocus(f);
}

}  // namespace win
