// What a screen reader reads of a window through MSAA (AccessibleObjectFromWindow on its client
// area, across the process boundary as a screen reader does): role, name, value, state and the
// children that are no windows of their own (a list's lines).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace uidriver::win {

struct AccessibleItem {
    long role = 0;
    std::string name;
};

struct Accessible {
    std::string failure;  // empty: read
    long role = 0;
    std::string name;
    bool hasValue = false;
    std::string value;
    long state = 0;
    std::vector<AccessibleItem> items;  // the children that are simple elements
};

Accessible readAccessible(HWND window);

}  // namespace uidriver::win
