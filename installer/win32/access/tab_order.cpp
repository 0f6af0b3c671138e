// The Tab order of a form and the groups of its radio buttons.
#include "tab_order.hpp"

#include <vector>

#include "window_kind.hpp"

namespace win {

namespace {
bool usable(HWND window) { return (styleOf(window) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

bool isChecked(HWND radio) { return SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The radio buttons of the group that holds radio: its siblings from the last WS_GROUP at or
// before it up to the next one.
std::vector<HWND> radioGroup(HWND radio) {
    HWND first = radio;
    while (!(styleOf(first) & WS_GROUP))
        if (HWND before = GetWindow(first, GW_HWNDPREV)) first = before;
        else break;
    std::vector<HWND> group;
    for (HWND c = first; c && (c == first || !(styleOf(c) & WS_GROUP)); c = GetWindow(c, GW_HWNDNEXT))
        if (isRadio(c)) group.push_back(c);
    return group;
}

// A radio button takes the Tab when it is the checked one of its group, or, in a group where
// none is checked, when it has WS_TABSTOP.
bool takesTab(HWND control) {
    if (!isRadio(control)) return styleOf(control) & WS_TABSTOP;
    if (isChecked(control)) return true;
    if (!(styleOf(control) & WS_TABSTOP)) return false;
    for (HWND r : radioGroup(control))
        if (isChecked(r)) return false;
    return true;
}

void collect(HWND parent, std::vector<HWND>& controls) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!usable(c)) continue;
        controls.push_back(c);
        if (GetWindowLongW(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) collect(c, controls);
    }
}

// The next of controls after (or before) from that passes take, round the end.
template <typename Take>
HWND stepFrom(const std::vector<HWND>& controls, HWND from, bool previous, Take take) {
    const int count = int(controls.size());
    int at = previous ? count : -1;
    for (int i = 0; i < count; ++i)
        if (controls[std::size_t(i)] == from) at = i;
    for (int step = 1; step <= count; ++step) {
        const HWND c = controls[std::size_t(((at + (previous ? -step : step)) % count + count) % count)];
        if (take(c)) return c;
    }
    return nullptr;
}
}  // namespace

HWND nextTabStop(HWND form, HWND from, bool previous) {
    std::vector<HWND> controls;
    collect(form, controls);
    return stepFrom(controls, from, previous, takesTab);
}

HWND nextInRadioGroup(HWND radio, bool previous) {
    if (!isRadio(radio)) return nullptr;
    return stepFrom(radioGroup(radio), radio, previous, usable);
}

}  // namespace win
