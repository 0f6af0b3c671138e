// Where a form's keyboard focus goes when the form becomes active: back to the control that had
// it when the form last lost it (to a modal window, say), or, the first time or when that control
// can no longer take it, to the first control in Tab order that can. The dialogs are hidden
// between showings, so this is also where the focus starts at each showing.
#pragma once

#include <windows.h>

namespace win {

class FocusMemory {
public:
    // For the form's WM_ACTIVATE.
    void onActivate(HWND form, WPARAM activation);

private:
    HWND saved_ = nullptr;
};

}  // namespace win
