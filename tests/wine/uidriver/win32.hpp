// What the driver does to windows of another process, with the messages a user's actions
// produce. Nothing here waits for long: the caller polls.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module_path.hpp"
#include "script.hpp"
#include "wide_text.hpp"

namespace uidriver::win {

using ::win::modulePath;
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

// Presses the keys as a keyboard does: the system's input, which goes wherever the foreground
// window's thread has its focus. Empty when the system took them all, else why not.
std::string typeOnKeyboard(const std::vector<Chord>& keys);

// Runs post while the thread of WINDOW is held still, so that it finds everything post queued
// there at once, as input that comes faster than the program handles it. Empty when it was
// held, else why not (nothing is posted then).
std::string postAllBeforeHandling(HWND window, const std::function<void()>& post);

// Waits until the thread of WINDOW has handled what was posted to WINDOW, at most TIMEOUT_MS.
// The window is repainted on the way.
void settle(HWND window, DWORD timeoutMs);

// Pixels as a 24-bit BMP holds them: rows bottom-up, each padded to four bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> bits;
    int stride() const { return (width * 3 + 3) & ~3; }
};

// The window as it is on the screen, all of it or its client area, once it has painted.
// Empty when taken, else why not.
std::string capture(HWND window, bool clientArea, DWORD timeoutMs, Picture& picture);
std::string writeBmp(const std::wstring& file, const Picture& picture);
std::string readBmp(const std::wstring& file, Picture& picture);

// Sends the window WM_DPICHANGED as the system does when it moves from a monitor of one DPI to
// one of another, with the rectangle the system would suggest: its client area scaled by the
// two, in its frame as drawn now. (Under Wine the system's DPI of a window never changes, so
// the script says which it is; both positive.) Empty when answered, else why not.
std::string sendDpiChanged(HWND window, int from, int to, DWORD timeoutMs);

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
