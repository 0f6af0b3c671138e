// What the driver does to windows of another process, with the messages a user's actions
// produce. Nothing here waits for long: the caller polls.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wide_text.hpp"

namespace uidriver::win {

using ::win::utf8;
using ::win::wide;

// A path as Windows programs know it: Unix paths, as a Wine test passes them, become their
// drive-letter names; elsewhere the path is made absolute against BASE.
std::wstring windowsPath(const std::wstring& path, const std::wstring& base);
std::wstring folderOf(const std::wstring& path);

// Answers from the window's own thread; nullopt when it does not answer within TIMEOUT_MS.
std::optional<std::wstring> textOf(HWND window, DWORD timeoutMs);
std::optional<LRESULT> ask(HWND window, UINT message, WPARAM w, LPARAM l, DWORD timeoutMs);

std::wstring classOf(HWND window);
bool sameClass(HWND window, std::wstring_view name);
bool isTopLevel(HWND window);
std::vector<HWND> topLevelWindows();
std::vector<HWND> descendants(HWND parent);

// Why a user could not act on WINDOW: hidden, or it or a window around it is disabled.
// Empty when they could.
std::string unreachable(HWND window);

// Makes the window the foreground window, as a click on it would; there is no window manager
// to do it under Xvfb, and Windows lets only the foreground thread hand it on.
void activate(HWND window);
bool focus(HWND window);
HWND focusedIn(HWND window);  // the control with the keyboard focus in WINDOW's thread

void postKey(HWND window, unsigned virtualKey);

// Runs post while the thread of WINDOW is held still, so that it finds everything post queued
// there at once, as input that comes faster than the program handles it. Empty when it was
// held, else why not (nothing is posted then).
std::string postAllBeforeHandling(HWND window, const std::function<void()>& post);

// Waits until the thread of WINDOW has handled what was posted to WINDOW, at most TIMEOUT_MS.
// The window is repainted on the way.
void settle(HWND window, DWORD timeoutMs);

// The window as it is on the screen, as a 24-bit BMP. Empty when written, else why not.
std::string screenshot(HWND window, const std::wstring& file, DWORD timeoutMs);

std::string makeFolders(const std::wstring& path);
std::string removeTree(const std::wstring& path);
DWORD attributesOf(const std::wstring& path);
// The bytes of a file; nullopt when it cannot be read.
std::optional<std::string> fileBytes(const std::wstring& file);
// The names a folder holds (neither "." nor ".."), in byte order of their UTF-8; nullopt when
// it cannot be listed.
std::optional<std::vector<std::string>> entriesOf(const std::wstring& folder);

std::string lastError();

}  // namespace uidriver::win
