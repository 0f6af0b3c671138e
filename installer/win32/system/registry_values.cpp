// The values' kinds and sizes as the W functions take and give them.
#include "registry_values.hpp"

#include <cstring>

#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

// A string as stored: with or without its terminating zero (or more of them).
std::string storedText(const BYTE* data, DWORD bytes) {
    // The size comes in bytes and the division drops an odd last one: 7 bytes give 3 characters.
    std::wstring text(reinterpret_cast<const wchar_t*>(data), bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return utf8(text);
}

}  // namespace

// Asks the key for its value count and longest sizes, then enumerates by index into buffers of
// those sizes. Any failure empties the list, so the caller gets all values or none.
installer::Outcome readKeyValues(HKEY key, std::vector<installer::RegistryValue>& values) {
    values.clear();
    DWORD count = 0, longestName = 0, longestData = 0;
    LONG status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                                   &longestData, nullptr, nullptr);
    for (DWORD i = 0; status == ERROR_SUCCESS && i < count; ++i) {
        // The longest name is reported in characters without its terminating zero, which
        // RegEnumValueW needs room for; the longest data is in bytes.
        std::wstring name(longestName + 1, L'\0');
        // Room for a string stored without its terminating zero, and for one more.
        std::vector<BYTE> data(longestData + 2 * sizeof(wchar_t), 0);
        // The call overwrites both sizes with the lengths it used, so they are set anew from the
        // buffers for each value.
        DWORD nameChars = static_cast<DWORD>(name.size()), dataBytes = static_cast<DWORD>(data.size()), type = 0;
        status = RegEnumValueW(key, i, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes);
        if (status != ERROR_SUCCESS) break;
        name.resize(nameChars);
        // A REG_DWORD whose data is not exactly four bytes falls through to the refusal below, so
        // the copy fills the number completely.
        if (type == REG_DWORD && dataBytes == sizeof(DWORD)) {
            DWORD number = 0;
            std::memcpy(&number, data.data(), sizeof number);
            values.push_back({utf8(name), installer::RegistryValue::Type::Dword, {}, number});
        } else if (type == REG_SZ) {
            values.push_back({utf8(name), installer::RegistryValue::Type::String, storedText(data.data(), dataBytes), 0});
        } else {
            // The loop's condition sees this status and ends the enumeration.
            status = ERROR_UNSUPPORTED_TYPE;
        }
    }
    if (status == ERROR_SUCCESS) return std::nullopt;
    values.clear();
    return systemError(static_cast<DWORD>(status));
}

// Queries twice, first for kind and size, then for the data. Only a missing value counts as
// nothing found without an error; other failures and kinds that are not strings carry one.
installer::Reading<std::string> readStringValue(HKEY key, const std::string& valueName) {
    const std::wstring name = wide(valueName);
    DWORD type = 0, bytes = 0;
    LONG result = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes);
    if (result == ERROR_FILE_NOT_FOUND) return {};
    if (result != ERROR_SUCCESS) return {std::nullopt, systemError(static_cast<DWORD>(result))};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {std::nullopt, systemError(ERROR_UNSUPPORTED_TYPE)};
    // The spare character keeps the buffer from being empty when the stored value has no bytes.
    std::vector<BYTE> data(bytes + sizeof(wchar_t), 0);
    DWORD got = static_cast<DWORD>(data.size());
    result = RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &got);
    if (result != ERROR_SUCCESS) return {std::nullopt, systemError(static_cast<DWORD>(result))};
    // The length from the second query is used, as the buffer is longer than the data.
    // REG_EXPAND_SZ text keeps its variables unexpanded.
    return {storedText(data.data(), got), std::nullopt};
}

installer::Outcome writeStringValue(HKEY key, const std::string& valueName, const std::string& data) {
    const std::wstring text = wide(data);
    // The size is in bytes, not characters: "abc" takes (3 + 1) * 2 = 8.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));  // with the terminating zero
    return outcomeOfCode(
        RegSetValueExW(key, wide(valueName).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes));
}

installer::Outcome writeDwordValue(HKEY key, const std::string& valueName, DWORD data) {
    return outcomeOfCode(
        RegSetValueExW(key, wide(valueName).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data));
}

installer::Outcome deleteValueOf(HKEY key, const std::string& valueName) {
    const LONG result = RegDeleteValueW(key, wide(valueName).c_str());
    // A value already absent is turned into success, so deleting twice gives the same result;
    // other codes pass through.
    return outcomeOfCode(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

}  // namespace win
