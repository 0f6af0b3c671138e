// The few window-system pieces the installer's windows share: UTF-8 texts through the wide
// API, the sky-blue forms and panels, child-control creation, and modal showing.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

inline constexpr COLORREF kSkyBlue = RGB(166, 202, 240);

std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& text);

void setText(HWND window, const std::string& utf8Text);
std::string text(HWND window);

HBRUSH skyBrush();
HFONT font(const wchar_t* face, int pixelHeight, bool bold, BYTE charset = DEFAULT_CHARSET);
HFONT formFont();  // "MS Sans Serif", 11 pixels

// Window classes of our own: "TPanel" (a sky-blue container that passes its children's
// notifications and colour requests on to its parent; style WS_EX_STATICEDGE gives the
// lowered bevel) and the form class "TForm" with the same forwarding.
void registerClasses(HINSTANCE instance);

// A window class of the program: arrow cursor, the given background and icon.
void registerWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr,
                         HICON icon = nullptr);

HWND child(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int x, int y, int width,
           int height, int id = 0, DWORD exStyle = 0);

// A top-level window with the given client size, centred on the screen, hidden.
HWND form(const wchar_t* windowClass, const std::string& caption, DWORD style, DWORD exStyle, int clientWidth,
          int clientHeight, HWND owner);

// Shows a window modally over its owner and runs its message loop until setModalResult.
int showModal(HWND window);
void setModalResult(HWND window, int result);
bool isModalDone(HWND window);

// The keyboard handling of dialogs (Tab, Enter, Escape) for the window that holds msg.
bool dialogKeys(MSG& msg);

}  // namespace ui
