// A user's registry through the W functions.
#include "registry.hpp"

#include <cstring>

#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {

namespace {
// The view a 32-bit program has of the machine-wide keys on every Windows: the one Apps &
// features lists 32-bit programs from, named so that a 64-bit build of setup would still use it.
constexpr REGSAM kMachineView = KEY_WOW64_32KEY;
}  // namespace

installer::Outcome Win32Registry::openKey(HKEY root, const std::string& key, REGSAM view) {
    closeKey();
    HKEY opened = nullptr;
    const LONG result = RegCreateKeyExW(root, win::wide(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS | view, nullptr, &opened, nullptr);
    if (result == ERROR_SUCCESS) key_ = opened;
    return outcomeOfCode(result);
}

installer::Outcome Win32Registry::createKey(const std::string& key) { return openKey(root_, key, 0); }

installer::Outcome Win32Registry::createMachineKey(const std::string& key) {
    return openKey(HKEY_LOCAL_MACHINE, key, kMachineView);
}

installer::Outcome Win32Registry::setDword(const std::string& valueName, std::uint32_t data) {
    if (!key_) return systemError(ERROR_INVALID_HANDLE);
    const DWORD value = data;
    return outcomeOfCode(RegSetValueExW(key_, win::wide(valueName).c_str(), 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&value), sizeof value));
}

installer::Outcome Win32Registry::readMachineKey(const std::string& key,
                                                 std::optional<std::vector<installer::RegistryValue>>& values) {
    values.reset();
    HKEY opened = nullptr;
    const LONG result =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, win::wide(key).c_str(), 0, KEY_QUERY_VALUE | kMachineView, &opened);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) return systemError(static_cast<DWORD>(result));
    DWORD count = 0, longestName = 0, longestData = 0;
    LONG status = RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                                   &longestData, nullptr, nullptr);
    std::vector<installer::RegistryValue> read;
    for (DWORD i = 0; status == ERROR_SUCCESS && i < count; ++i) {
        std::wstring name(longestName + 1, L'\0');
        // Room for a string stored without its terminating zero, and for one more.
        std::vector<BYTE> data(longestData + 2 * sizeof(wchar_t), 0);
        DWORD nameChars = static_cast<DWORD>(name.size()), dataBytes = static_cast<DWORD>(data.size()), type = 0;
        status = RegEnumValueW(opened, i, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes);
        if (status != ERROR_SUCCESS) break;
        name.resize(nameChars);
        if (type == REG_DWORD && dataBytes == sizeof(DWORD)) {
            DWORD number = 0;
            std::memcpy(&number, data.data(), sizeof number);
            read.push_back({win::utf8(name), installer::RegistryValue::Type::Dword, {}, number});
        } else if (type == REG_SZ) {
            std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), dataBytes / sizeof(wchar_t));
            while (!text.empty() && text.back() == L'\0') text.pop_back();
            read.push_back({win::utf8(name), installer::RegistryValue::Type::String, win::utf8(text), 0});
        }
    }
    RegCloseKey(opened);
    // A key read only in part would be put back only in part: that is no reading.
    if (status != ERROR_SUCCESS) return systemError(static_cast<DWORD>(status));
    values = std::move(read);
    return std::nullopt;
}

installer::Outcome Win32Registry::deleteMachineKey(const std::string& key) {
    const LONG result = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, win::wide(key).c_str(), kMachineView, 0);
    return outcomeOfCode(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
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
