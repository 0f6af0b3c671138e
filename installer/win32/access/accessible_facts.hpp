// What a screen reader is told of one of the installer's windows: its role, name, value and
// state, by its class and style, as Windows' own proxies tell them of the standard controls
// (Wine's tell little more than "client"), and of our own classes what they are: the gauge a
// progress bar whose value is its percentage, the side picture a graphic, a panel a pane. A
// list's lines are its items.
#pragma once

#include <windows.h>

#include <string>

namespace win {

struct AccessibleFacts {
    LONG role = 0;
    std::wstring name;  // empty: none
    bool hasValue = false;
    std::wstring value;
    LONG state = 0;
};

// The facts of a window.
AccessibleFacts accessibleFacts(HWND window);
// Whether the window is a list box, whose lines are its children.
bool hasListItems(HWND window);

// Whether the window is of a class whose facts are known here.
bool knownToScreenReaders(HWND window);

// The lines of a list box, by index from 0.
int listItemCount(HWND list);
std::wstring listItemName(HWND list, int index);
LONG listItemState(HWND list, int index);
bool listItemPlace(HWND list, int index, RECT& onScreen);
// The line under a point of the screen, or -1.
int listItemAt(HWND list, POINT onScreen);
// The line with the keyboard's caret and the selected line, or -1.
int listCaretItem(HWND list);
int listSelectedItem(HWND list);

}  // namespace win
