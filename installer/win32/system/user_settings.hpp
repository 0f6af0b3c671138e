// The settings of the account an installation's record names, under HKEY_USERS, wide API.
#pragma once

#include "uninstall_ports.hpp"

namespace win {

// An account whose settings are not loaded (it is signed out) reads as having none: the
// uninstaller then leaves its value and links alone rather than guessing where they are.
class Win32UserSettings : public installer::UserSettings {
public:
    installer::Reading<std::string> readString(const std::string& sid, const std::string& key,
                                               const std::string& valueName) const override;
    installer::Outcome writeString(const std::string& sid, const std::string& key, const std::string& valueName,
                                   const std::string& data) override;
    installer::Outcome deleteValue(const std::string& sid, const std::string& key,
                                   const std::string& valueName) override;
    // As setup found them for the links: the account's "Shell Folders" values.
    installer::Reading<std::string> shellFolder(const std::string& sid, installer::ShellFolder which) const override;
};

}  // namespace win
