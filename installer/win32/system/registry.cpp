// A user's registry through the W functions.
#include "registry.hpp"

#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {

installer::Outcome Win32Registry::createKey(const std::string& key) {
    closeKey();
    HKEY opened = nullptr;
    const LONG result = RegCreateKeyExW(root_, win::wide(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &opened, nullptr);
    if (result == ERROR_SUCCESS) key_ = opened;
    return outcomeOfCode(result);
}

installer::Outcome Win32Registry::setString(const std::string& valueName, const std::string& data) {
    if (!key_) return systemError(ERROR_INVALID_HANDLE);
    const std::wstring text = win::wide(data);
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));  // with the terminating zero
    return outcomeOfCode(RegSetValueExW(key_, win::wide(valueName).c_str(), 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(text.c_str()), bytes));
}

installer::Outcome Win32Registry::deleteValue(const std::string& valueName) {
    if (!key_) return systemError(ERROR_INVALID_HANDLE);
    const LONG result = RegDeleteValueW(key_, win::wide(valueName).c_str());
    return outcomeOfCode(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

void Win32Registry::closeKey() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
}

std::optional<std::string> Win32Registry::readString(const std::string& key, const std::string& valueName) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root_, win::wide(key).c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring name = win::wide(valueName);
    DWORD type = 0, size = 0;
    std::optional<std::string> value;
    if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got) ==
            ERROR_SUCCESS) {
            text.resize(got / sizeof(wchar_t));
            while (!text.empty() && text.back() == L'\0') text.pop_back();  // stored with or without its zero
            value = win::utf8(text);
        }
    }
    RegCloseKey(opened);
    return value;
}

}  // namespace win
