// ui_kit: texts, brushes, fonts, control creation and the modal loop of the installer's windows.
#include "ui_kit.hpp"

#include "messages.hpp"
#include "accessible.hpp"
#include "dialog_keys.hpp"
#include "dpi.hpp"
#include "layout.hpp"
#include "wide_text.hpp"
#include "window_kind.hpp"

namespace win {

namespace {
constexpr const wchar_t* kResultProperty = L"ModalResult";
constexpr const wchar_t* kDoneProperty = L"ModalDone";

bool isModalDone(HWND window) { return GetPropW(window, kDoneProperty) != nullptr; }
}  // namespace

void setText(HWND window, const std::string& utf8Text) { SetWindowTextW(window, win::wide(utf8Text).c_str()); }

std::string text(HWND window) { return win::utf8(wideText(window)); }

HBRUSH skyBrush() {
    static HBRUSH brush = CreateSolidBrush(kSkyBlue);
    return brush;
}

HWND child(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int x, int y, int width,
           int height, int id, DWORD exStyle) {
    const installer::Box design{x, y, width, height};
    const installer::Box b = installer::scaled(design, dpiOf(parent));
    HWND h = CreateWindowExW(exStyle, windowClass, win::wide(text).c_str(), WS_CHILD | style, b.x, b.y, b.width,
                             b.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    keepDesign(h, design);
    setFace(h, Face::Form);
    return h;
}

HWND form(const wchar_t* windowClass, const std::string& caption, DWORD style, DWORD exStyle, int clientWidth,
          int clientHeight, HWND owner, void* createParam) {
    HWND window = CreateWindowExW(exStyle, windowClass, win::wide(caption).c_str(), style, 0, 0, clientWidth,
                                  clientHeight, owner, nullptr, GetModuleHandleW(nullptr), createParam);
    if (!window) return window;
    // Made first, to learn the DPI of the monitor it is on; then sized for it.
    const int dpi = systemDpiOf(window);
    setFormDpi(window, dpi);
    RECT r{0, 0, installer::scaled(clientWidth, dpi), installer::scaled(clientHeight, dpi)};
    adjustForDpi(r, style, exStyle, dpi);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

void setModalResult(HWND window, int result) {
    SetPropW(window, kResultProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(result)));
    SetPropW(window, kDoneProperty, reinterpret_cast<HANDLE>(1));
}

int showModal(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    RemovePropW(window, kDoneProperty);
    SetPropW(window, kResultProperty, nullptr);
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG msg;
    while (!isModalDone(window) && IsWindow(window)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(int(msg.wParam));  // leave the quit for the outer loop
            break;
        }
        if (!dialogKeys(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    if (IsWindow(window)) ShowWindow(window, SW_HIDE);
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(window, kResultProperty)));
}

namespace {
// The box's controls, once it is made, answer screen readers as ours do (its icon named by its
// title, for one).
LRESULT CALLBACK boxMade(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_ACTIVATE) exposeControls(reinterpret_cast<HWND>(w));
    return CallNextHookEx(nullptr, code, w, l);
}

int platformBox(HWND owner, const std::string& message, UINT kind,
                const std::string& title = installer::platformText(installer::MessageId::ErrorTitle)) {
    const HHOOK hook = SetWindowsHookExW(WH_CBT, boxMade, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, win::wide(message).c_str(), win::wide(title).c_str(), kind);
    if (hook) UnhookWindowsHookEx(hook);
    return answer;
}
}  // namespace

void showError(HWND owner, const std::string& message) { platformBox(owner, message, MB_OK | MB_ICONERROR); }

void showWarning(HWND owner, const std::string& message) { platformBox(owner, message, MB_OK | MB_ICONWARNING); }

bool askRetry(HWND owner, const std::string& message) {
    return platformBox(owner, message, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}

void showInformation(HWND owner, const std::string& title, const std::string& message) {
    platformBox(owner, message, MB_OK | MB_ICONINFORMATION, title);
}

}  // namespace win
