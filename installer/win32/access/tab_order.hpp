// The Tab order of a form: its visible, enabled controls in creation order, the children of a
// control parent (a panel) in its place, those with WS_TABSTOP taking the focus; of a group of
// radio buttons, the checked one. Our own walk rather than GetNextDlgTabItem and
// GetNextDlgGroupItem, whose steps out of a nested panel differ from system to system.
#pragma once

#include <windows.h>

namespace win {

// The control after (or, with previous, before) from in the Tab order, round the end; from the
// start (or the end) when from is none of the form's. nullptr when no control takes the focus.
HWND nextTabStop(HWND form, HWND from, bool previous);

// The radio button an arrow key moves to from radio: the next (or previous) one of its group
// that can take the focus, round the group's end; nullptr when radio is no radio button.
HWND nextInRadioGroup(HWND radio, bool previous);

}  // namespace win
