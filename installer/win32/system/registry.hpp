// A user's registry through the wide API: the locale value the installation writes and the
// shell-folder values the links are placed by. Keys are relative to the user's root: the
// current user's, or the hive of the user at the screen (session_users.hpp). Machine-wide keys
// (the Apps & features entry) lie in HKEY_LOCAL_MACHINE's 32-bit view.
#pragma once

#include <windows.h>

#include "ports.hpp"

namespace win {

class Win32Registry : public installer::Registry {
public:
    Win32Registry() = default;
    explicit Win32Registry(HKEY root) : root_(root) {}  // the caller keeps the root open
    Win32Registry(const Win32Registry&) = delete;
    Win32Registry& operator=(const Win32Registry&) = delete;
    ~Win32Registry() override { closeKey(); }

    installer::Outcome createKey(const std::string& key) override;
    installer::Outcome createMachineKey(const std::string& key) override;
    installer::Outcome setString(const std::string& valueName, const std::string& data) override;
    installer::Outcome setDword(const std::string& valueName, std::uint32_t data) override;
    installer::Outcome deleteValue(const std::string& valueName) override;
    void closeKey() override;
    std::optional<std::string> readString(const std::string& key, const std::string& valueName) override;
    installer::Outcome readMachineKey(const std::string& key,
                                      std::optional<std::vector<installer::RegistryValue>>& values) override;
    installer::Outcome deleteMachineKey(const std::string& key) override;

private:
    installer::Outcome openKey(HKEY root, const std::string& key, REGSAM view);
    HKEY root_ = HKEY_CURRENT_USER;
    HKEY key_ = nullptr;
};

}  // namespace win
