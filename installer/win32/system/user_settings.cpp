// One account's registry values under HKEY_USERS\SID, read, written and deleted one by one.
#include "user_settings.hpp"

#include <windows.h>

#include "MyTools.hpp"
#include "registry_values.hpp"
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
    const LONG result = RegOpenKeyExW(HKEY_USERS, userKey(sid, key).c_str(), 0, KEY_QUERY_VALUE, &opened.h);
    if (result == ERROR_FILE_NOT_FOUND) return {};
    if (result != ERROR_SUCCESS) return {std::nullopt, systemError(result)};
    return readStringValue(opened.h, valueName);
}

installer::Outcome Win32UserSettings::writeString(const std::string& sid, const std::string& key,
                                                  const std::string& valueName, const std::string& data) {
    Key opened;
    const LONG made = RegCreateKeyExW(HKEY_USERS, userKey(sid, key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_SET_VALUE, nullptr, &opened.h, nullptr);
    if (made != ERROR_SUCCESS) return systemError(made);
    return writeStringValue(opened.h, valueName, data);
}

installer::Outcome Win32UserSettings::deleteValue(const std::string& sid, const std::string& key,
                                                  const std::string& valueName) {
    Key opened;
    const LONG result = RegOpenKeyExW(HKEY_USERS, userKey(sid, key).c_str(), 0, KEY_SET_VALUE, &opened.h);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) return systemError(result);
    return deleteValueOf(opened.h, valueName);
}

installer::Reading<std::string> Win32UserSettings::shellFolder(const std::string& sid,
                                                               installer::ShellFolder which) const {
    return readString(sid, installer::kShellFoldersKey,
                      which == installer::ShellFolder::Desktop ? "Desktop" : "Programs");
}

}  // namespace win
