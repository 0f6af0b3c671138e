// ui_kit: the few window-system pieces the installer's windows share: UTF-8 texts of windows,
// the sky-blue brush and the fonts, child-control creation, modal showing and the error box.
#pragma once

#include <windows.h>

#include <string>

namespace win {

inline constexpr COLORREF kSkyBlue = RGB(166, 202, 240);

void setText(HWND window, const std::string& utf8Text);
std::string text(HWND window);

HBRUSH skyBrush();

// A control in "MS Sans Serif" of 11 pixels, placed as designed at 96 dpi and scaled to its
// form's DPI (layout.hpp). Its class must be registered (window_classes.hpp).
HWND child(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int x, int y, int width,
           int height, int id = 0, DWORD exStyle = 0);

// A top-level window with the given client size (at 96 dpi, scaled to the DPI of the monitor it
// is made on), centred on the screen, hidden; creation hands createParam to the window's
// WM_NCCREATE.
HWND form(const wchar_t* windowClass, const std::string& caption, DWORD style, DWORD exStyle, int clientWidth,
          int clientHeight, HWND owner, void* createParam = nullptr);

// Shows a window modally over its owner and runs its message loop until setModalResult; gives
// that result (IDOK, IDCANCEL, IDYES, IDNO).
int showModal(HWND window);
void setModalResult(HWND window, int result);

// The platform's error box over owner: the message under the platform's Polish error title, OK.
void showError(HWND owner, const std::string& message);
// The platform's warning box under the same title, with OK alone.
void showWarning(HWND owner, const std::string& message);
// The platform's warning box under the same title, with Retry and Cancel: true for Retry.
bool askRetry(HWND owner, const std::string& message);
// The platform's information box under a title of the program's own, with OK alone.
void showInformation(HWND owner, const std::string& title, const std::string& message);

}  // namespace win
