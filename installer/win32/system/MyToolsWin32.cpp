// The system folder through the wide API.
#include "MyToolsWin32.hpp"

#include <windows.h>

#include "wide_text.hpp"

namespace win {

std::string GetSystemDir() {
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return win::utf8(std::wstring_view(buffer, length));
}

}  // namespace win
