// What kind of control a window is, by its class and style, and its text.
#include "window_kind.hpp"

namespace win {

bool hasClass(HWND window, const wchar_t* name) {
    wchar_t found[32];
    return GetClassNameW(window, found, 32) > 0 && lstrcmpiW(found, name) == 0;
}

LONG buttonType(HWND window) {
    return hasClass(window, L"Button") ? styleOf(window) & BS_TYPEMASK : -1;
}

std::wstring wideText(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return text;
}

}  // namespace win
