// An Apps & features entry read value by value, written whole and removed with its key, always
// in the 32-bit view, where the system lists a 32-bit program's entry.
#include "apps_entries.hpp"

#include <windows.h>

#include <vector>

#include "apps_entry.hpp"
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

// Strings and numbers, the only kinds setup writes; anything else could not be put back as it
// was, so such an entry is not read at all.
installer::Outcome readValues(HKEY key, installer::AppsEntryValues& values) {
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        DWORD nameChars = 16384, type = 0, bytes = 0;
        LONG result = RegEnumValueW(key, index, name, &nameChars, nullptr, &type, nullptr, &bytes);
        if (result == ERROR_NO_MORE_ITEMS) return std::nullopt;
        if (result != ERROR_SUCCESS) return systemError(result);
        std::vector<BYTE> data(bytes + sizeof(wchar_t));
        nameChars = 16384;
        result = RegEnumValueW(key, index, name, &nameChars, nullptr, &type, data.data(), &bytes);
        if (result != ERROR_SUCCESS) return systemError(result);
        installer::AppsEntryValue value;
        value.name = utf8(std::wstring(name, nameChars));
        if (type == REG_SZ) {
            std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), bytes / sizeof(wchar_t));
            while (!text.empty() && text.back() == L'\0') text.pop_back();
            value.text = utf8(text);
        } else if (type == REG_DWORD && bytes == sizeof(DWORD)) {
            value.type = installer::AppsEntryValue::Type::Dword;
            value.number = *reinterpret_cast<const DWORD*>(data.data());
        } else {
            return systemError(ERROR_UNSUPPORTED_TYPE);
        }
        values.push_back(std::move(value));
    }
}

}  // namespace

installer::Reading<installer::AppsEntryValues> Win32AppsEntries::read(const std::string& entryName) const {
    Key key;
    const LONG opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, entryKey(entryName).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key.h);
    if (opened == ERROR_FILE_NOT_FOUND) return {};
    if (opened != ERROR_SUCCESS) return {std::nullopt, systemError(opened)};
    installer::AppsEntryValues values;
    if (auto error = readValues(key.h, values)) return {std::nullopt, error};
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
        const std::wstring name = wide(v.name);
        LONG result;
        if (v.type == installer::AppsEntryValue::Type::Dword) {
            const DWORD number = v.number;
            result = RegSetValueExW(key.h, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                    sizeof number);
        } else {
            const std::wstring text = wide(v.text);
            result = RegSetValueExW(key.h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        }
        if (result != ERROR_SUCCESS) return systemError(result);
    }
    return std::nullopt;
}

installer::Outcome Win32AppsEntries::remove(const std::string& entryName) {
    const LONG result = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, entryKey(entryName).c_str(), KEY_WOW64_32KEY, 0);
    return outcomeOfCode(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

}  // namespace win
