// Where a dialog's keyboard focus goes when the dialog becomes active: back to the control
// that had it when the dialog last lost it, or, the first time, to the first control in Tab
// order that can take it. The dialogs are hidden between showings, so this is also where
// the focus starts at each showing.
#pragma once

#include <windows.h>

namespace win {

class FocusMemory {
public:
    // For the dialog's WM_ACTIVATE.
    void onActivate(HWND dialog, WPARAM activation);

private:
    HWND saved_ = nullptr;
};

}  // namespace win
