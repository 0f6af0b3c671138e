// The object a window of the installer hands a screen reader (IAccessible): its role, name,
// value and state from accessible_facts, a list's lines as its children, and for everything
// else (place, parent, neighbours, actions, shortcut keys) the system's standard proxy.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

namespace win {

// IID_IAccessible, {618736E0-3C3D-11CF-810C-00AA00389B71}: oleacc's own constant, which the
// program does not link.
inline constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The window's object, over the standard proxy of its client area, whose reference it takes.
// One reference, the caller's.
IAccessible* newAccessibleObject(HWND window, IAccessible* proxy);

// A text as the COM calls return it (SysAllocStringLen of the system's oleaut32).
BSTR newBstr(const std::wstring& text);

}  // namespace win
