// An Apps & features entry read value by value, written whole and removed with its key, always
// in the 32-bit view, where the system lists a 32-bit program's entry.
#include "apps_entries.hpp"

#include <windows.h>

#include "apps_entry.hpp"
#include "registry_values.hpp"
#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

// Under HKLM, where Windows looks for a 32-bit program's entry (in the 32-bit view).
std::wstring entryKey(const std::string& entryName) {
    return wide(std::string(installer::kUninstallKey) + "\\" + entryName);
}

struct Key {
    HKEY h = nullptr;
    ~Key() {
        if (h) RegCloseKey(h);
    }
};

}  // namespace

installer::Reading<installer::AppsEntryValues> Win32AppsEntries::read(const std::string& entryName) const {
    Key key;
    const LONG opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, entryKey(entryName).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key.h);
    if (opened == ERROR_FILE_NOT_FOUND) return {};
    if (opened != ERROR_SUCCESS) return {std::nullopt, systemError(opened)};
    installer::AppsEntryValues values;
    if (auto error = readKeyValues(key.h, values)) return {std::nullopt, error};
    return {values, std::nullopt};
}

installer::Outcome Win32AppsEntries::write(const std::string& entryName, const installer::AppsEntryValues& values) {
    // Exactly these values: what was there before goes with the old key.
    if (auto error = remove(entryName)) return error;
    Key key;
    const LONG made = RegCreateKeyExW(HKEY_LOCAL_MACHINE, entryKey(entryName).c_str(), 0, nullptr,
                                      REG_OPTION_NON_VOLATILE, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &key.h, nullptr);
    if (made != ERROR_SUCCESS) return systemError(made);
    for (const installer::AppsEntryValue& v : values) {
        const installer::Outcome written = v.type == installer::AppsEntryValue::Type::Dword
                                               ? writeDwordValue(key.h, v.name, v.number)
                                               : writeStringValue(key.h, v.name, v.text);
        if (written) return written;
    }
    return std::nullopt;
}

installer::Outcome Win32AppsEntries::remove(const std::string& entryName) {
    const LONG result = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, entryKey(entryName).c_str(), KEY_WOW64_32KEY, 0);
    return outcomeOfCode(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

}  // namespace win
