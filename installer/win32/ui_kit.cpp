#include "ui_kit.hpp"

#include <vector>

namespace ui {

namespace {
constexpr const wchar_t* kResultProperty = L"ModalResult";
constexpr const wchar_t* kDoneProperty = L"ModalDone";

// Passes what children ask of their container on to the window that owns the behaviour.
LRESULT forwardToParent(HWND window, UINT message, WPARAM w, LPARAM l) {
    HWND parent = GetParent(window);
    return parent ? SendMessageW(parent, message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return forwardToParent(window, message, w, l);
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(window, &r);
            FillRect(reinterpret_cast<HDC>(w), &r, skyBrush());
            return 1;
        }
    }
    return DefWindowProcW(window, message, w, l);
}
}  // namespace

std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

void setText(HWND window, const std::string& utf8Text) { SetWindowTextW(window, wide(utf8Text).c_str()); }

std::string text(HWND window) {
    std::wstring buffer(GetWindowTextLengthW(window) + 1, L'\0');
    buffer.resize(GetWindowTextW(window, buffer.data(), int(buffer.size())));
    return utf8(buffer);
}

HBRUSH skyBrush() {
    static HBRUSH brush = CreateSolidBrush(kSkyBlue);
    return brush;
}

HFONT font(const wchar_t* face, int pixelHeight, bool bold, BYTE charset) {
    return CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

HFONT formFont() {
    static HFONT f = font(L"MS Sans Serif", 11, false);
    return f;
}

void registerWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HBRUSH background, HICON icon) {
    WNDCLASSW c{};
    c.lpfnWndProc = proc;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = background;
    c.hIcon = icon;
    c.lpszClassName = name;
    RegisterClassW(&c);
}

void registerClasses(HINSTANCE instance) { registerWindowClass(instance, L"TPanel", panelProc); }

HWND child(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int x, int y, int width,
           int height, int id, DWORD exStyle) {
    HWND h = CreateWindowExW(exStyle, windowClass, wide(text).c_str(), WS_CHILD | style, x, y, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(formFont()), FALSE);
    return h;
}

HWND form(const wchar_t* windowClass, const std::string& caption, DWORD style, DWORD exStyle, int clientWidth,
          int clientHeight, HWND owner) {
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowExW(exStyle, windowClass, wide(caption).c_str(), style, x, y, width, height, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void setModalResult(HWND window, int result) {
    SetPropW(window, kResultProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(result)));
    SetPropW(window, kDoneProperty, reinterpret_cast<HANDLE>(1));
}

bool isModalDone(HWND window) { return GetPropW(window, kDoneProperty) != nullptr; }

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

}  // namespace ui
