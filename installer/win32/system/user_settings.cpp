// One account's registry values under HKEY_USERS\SID, read, written and deleted one by one.
#include "user_settings.hpp"

#include <windows.h>

#include "MyTools.hpp"
#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

std::wstring userKey(const std::string& sid, const std::string& key) { return wide(sid + "\\" + key); }

struct Key {
    HKEY h = nullptr;
    ~Key() {
        if (h) RegCloseKey(h);
    }
};

}  // namespace

installer::Reading<std::string> Win32UserSettings::readString(const std::string& sid, const std::string& key,
                                                              const std::string& valueName) const {
    Key opened;
    LONG result = RegOpenKeyExW(HKEY_USERS, userKey(sid, key).c_str(), 0, KEY_QUERY_VALUE, &opened.h);
    if (result == ERROR_FILE_NOT_FOUND) return {};
    if (result != ERROR_SUCCESS) return {std::nullopt, systemError(result)};
    const std::wstring name = wide(valueName);
    DWORD type = 0, bytes = 0;
    result = RegQueryValueExW(opened.h, name.c_str(), nullptr, &type, nullptr, &bytes);
    if (result == ERROR_FILE_NOT_FOUND) return {};
    if (result != ERROR_SUCCESS) return {std::nullopt, systemError(result)};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {std::nullopt, systemError(ERROR_UNSUPPORTED_TYPE)};
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    result = RegQueryValueExW(opened.h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got);
    if (result != ERROR_SUCCESS) return {std::nullopt, systemError(result)};
    text.resize(got / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return {utf8(text), std::nullopt};
}

installer::Outcome Win32UserSettings::writeString(const std::string& sid, const std::string& key,
                                                  const std::string& valueName, const std::string& data) {
    Key opened;
    const LONG made = RegCreateKeyExW(HKEY_USERS, userKey(sid, key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_SET_VALUE, nullptr, &opened.h, nullptr);
    if (made != ERROR_SUCCESS) return systemError(made);
    const std::wstring text = wide(data);
    return outcomeOfCode(RegSetValueExW(opened.h, wide(valueName).c_str(), 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(text.c_str()),
                                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))));
}

installer::Outcome Win32UserSettings::deleteValue(const std::string& sid, const std::string& key,
                                                  const std::string& valueName) {
    Key opened;
    LONG result = RegOpenKeyExW(HKEY_USERS, userKey(sid, key).c_str(), 0, KEY_SET_VALUE, &opened.h);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) return systemError(result);
    result = RegDeleteValueW(opened.h, wide(valueName).c_str());
    return outcomeOfCode(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

installer::Reading<std::string> Win32UserSettings::shellFolder(const std::string& sid,
                                                               installer::ShellFolder which) const {
    return readString(sid, installer::kShellFoldersKey,
                      which == installer::ShellFolder::Desktop ? "Desktop" : "Programs");
}

}  // namespace win
