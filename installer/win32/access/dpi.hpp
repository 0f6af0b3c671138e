// The DPI of the installer's windows. The program is aware of each monitor's DPI (per-monitor
// v2, by its manifest): a form is laid out for the DPI of the monitor it is on, and again for a
// new one when it moves (WM_DPICHANGED). The calls that say so are looked up, since the systems
// before Windows 10 lack them; there the system's one DPI serves.
#pragma once

#include <windows.h>

namespace win {

// The DPI the window is laid out for: its form's, as last laid out.
int dpiOf(HWND window);
// Records the DPI a form is laid out for.
void setFormDpi(HWND form, int dpi);
// What the system says the window's DPI is now.
int systemDpiOf(HWND window);

// The window rectangle around a client rectangle at a DPI.
void adjustForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);
// The width of a vertical scroll bar at a DPI.
int scrollBarWidth(int dpi);

}  // namespace win
