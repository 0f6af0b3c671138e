// Which push button of a form shows as its default, as in a dialog: the push button that has the
// focus, else the one the form names (DM_GETDEFID). Enter presses the button that shows it.
#pragma once

#include <windows.h>

namespace win {

// Gives the default-button look to the right push button of form and takes it from the others,
// when the focus has moved since the last call (or always, with again).
void followFocus(HWND form, bool again = false);

}  // namespace win
