// ui_kit: texts, brushes, fonts, control creation and the modal loop of the installer's windows.
#include "ui_kit.hpp"

#include "../messages.hpp"
#include "wide_text.hpp"

namespace win {

namespace {
constexpr const wchar_t* kResultProperty = L"ModalResult";
constexpr const wchar_t* kDoneProperty = L"ModalDone";

HFONT formFont() {
    static HFONT f = font(L"MS Sans Serif", 11, false);
    return f;
}

bool isModalDone(HWND window) { return GetPropW(window, kDoneProperty) != nullptr; }
}  // namespace

void setText(HWND window, const std::string& utf8Text) { SetWindowTextW(window, win::wide(utf8Text).c_str()); }

std::string text(HWND window) {
    std::wstring buffer(GetWindowTextLengthW(window) + 1, L'\0');
    buffer.resize(GetWindowTextW(window, buffer.data(), int(buffer.size())));
    return win::utf8(buffer);
}

HBRUSH skyBrush() {
    static HBRUSH brush = CreateSolidBrush(kSkyBlue);
    return brush;
}

HFONT font(const wchar_t* face, int pixelHeight, bool bold, BYTE charset) {
    return CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

HWND child(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int x, int y, int width,
           int height, int id, DWORD exStyle) {
    HWND h = CreateWindowExW(exStyle, windowClass, win::wide(text).c_str(), WS_CHILD | style, x, y, width, height,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                             nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(formFont()), FALSE);
    return h;
}

HWND form(const wchar_t* windowClass, const std::string& caption, DWORD style, DWORD exStyle, int clientWidth,
          int clientHeight, HWND owner, void* createParam) {
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowExW(exStyle, windowClass, win::wide(caption).c_str(), style, x, y, width, height, owner,
                           nullptr, GetModuleHandleW(nullptr), createParam);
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

bool dialogKeys(MSG& msg) {
    HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    return top && IsDialogMessageW(top, &msg);
}

namespace {
int platformBox(HWND owner, const std::string& message, UINT kind) {
    return MessageBoxW(owner, win::wide(message).c_str(),
                       win::wide(installer::platformText(installer::MessageId::ErrorTitle)).c_str(), kind);
}
}  // namespace

void showError(HWND owner, const std::string& message) { platformBox(owner, message, MB_OK | MB_ICONERROR); }

void showWarning(HWND owner, const std::string& message) { platformBox(owner, message, MB_OK | MB_ICONWARNING); }

bool askRetry(HWND owner, const std::string& message) {
    return platformBox(owner, message, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}

}  // namespace win
