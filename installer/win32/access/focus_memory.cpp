// Where a form's focus was when it lost the activation, given back when it gets it again.
#include "focus_memory.hpp"

#include "tab_order.hpp"

namespace win {

void FocusMemory::onActivate(HWND form, WPARAM activation) {
    if (LOWORD(activation) == WA_INACTIVE) {
        if (HWND f = GetFocus(); f && IsChild(form, f)) saved_ = f;
        return;
    }
    HWND f = saved_ && IsWindowEnabled(saved_) && IsWindowVisible(saved_) ? saved_ : nextTabStop(form, nullptr, false);
    if (f) SetFocus(f);
}

}  // namespace win
