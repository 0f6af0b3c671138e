// A user's registry through the W functions.
#include "registry.hpp"

#include "registry_values.hpp"
#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {

namespace {
// The view a 32-bit program has of the machine-wide keys on every Windows: the one Apps &
// features lists 32-bit programs from, named so that a 64-bit build of setup would still use it.
constexpr REGSAM kMachineView = KEY_WOW64_32KEY;
}  // namespace

// Closes the key held before, so at most one is open at a time. When opening fails none is held,
// and the setters then report an invalid handle instead of writing into the former key.
// RegCreateKeyExW opens an existing key or creates it along with missing parents.
installer::Outcome Win32Registry::openKey(HKEY root, const std::string& key, REGSAM view) {
    closeKey();
    HKEY opened = nullptr;
    const LONG result = RegCreateKeyExW(root, win::wide(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS | view, nullptr, &opened, nullptr);
    if (result == ERROR_SUCCESS) key_ = opened;
    return outcomeOfCode(result);
}

// View 0 leaves the choice of registry view to the system's default for the process.
installer::Outcome Win32Registry::createKey(const std::string& key) { return openKey(root_, key, 0); }

installer::Outcome Win32Registry::createMachineKey(const std::string& key) {
    return openKey(HKEY_LOCAL_MACHINE, key, kMachineView);
}

installer::Outcome Win32Registry::setDword(const std::string& valueName, std::uint32_t data) {
    // The setters and deleteValue act on the key left open by the last createKey or
    // createMachineKey, so one of these must have succeeded first.
    if (!key_) return systemError(ERROR_INVALID_HANDLE);
    return writeDwordValue(key_, valueName, data);
}

// A missing key is a success with no list in VALUES, while a key without values gives an empty
// list, so the caller can tell the two apart. The key is opened separately and key_ stays as it
// was.
installer::Outcome Win32Registry::readMachineKey(const std::string& key,
                                                 std::optional<std::vector<installer::RegistryValue>>& values) {
    values.reset();
    HKEY opened = nullptr;
    const LONG result =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, win::wide(key).c_str(), 0, KEY_QUERY_VALUE | kMachineView, &opened);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) return systemError(static_cast<DWORD>(result));
    std::vector<installer::RegistryValue> read;
    // Read into a local list first: VALUES is filled only once the whole key has been read, and
    // the handle is closed on either outcome.
    const installer::Outcome error = readKeyValues(opened, read);
    RegCloseKey(opened);
    if (error) return error;
    values = std::move(read);
    return std::nullopt;
}

// Deleting a key that is already gone counts as success, so a repeated removal does not fail.
// RegDeleteKeyExW refuses a key that still has subkeys.
installer::Outcome Win32Registry::deleteMachineKey(const std::string& key) {
    const LONG result = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, win::wide(key).c_str(), kMachineView, 0);
    return outcomeOfCode(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

installer::Outcome Win32Registry::setString(const std::string& valueName, const std::string& data) {
    if (!key_) return systemError(ERROR_INVALID_HANDLE);
    return writeStringValue(key_, valueName, data);
}

installer::Outcome Win32Registry::deleteValue(const std::string& valueName) {
    if (!key_) return systemError(ERROR_INVALID_HANDLE);
    return deleteValueOf(key_, valueName);
}

void Win32Registry::closeKey() {
    if (key_) RegCloseKey(key_);
    // Cleared so that the destructor or the next openKey does not close the same handle twice.
    key_ = nullptr;
}

// Works under root_ through a handle of its own, leaving key_ open for the setters. A missing key,
// a missing value and a failed read all come back as nothing.
std::optional<std::string> Win32Registry::readString(const std::string& key, const std::string& valueName) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root_, win::wide(key).c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    const installer::Reading<std::string> value = readStringValue(opened, valueName);
    RegCloseKey(opened);
    return value.found;
}

}  // namespace win
