// The accounts of this session as Windows tells them (the shell's owner through GetShellWindow,
// its process and its token), and the registry root and token of the user whose settings the
// installation writes.
#pragma once

#include <windows.h>

#include "install_record.hpp"
#include "settings_owner.hpp"

namespace win {

class Win32SessionUsers : public installer::SessionUsers {
public:
    Win32SessionUsers() = default;
    Win32SessionUsers(const Win32SessionUsers&) = delete;
    Win32SessionUsers& operator=(const Win32SessionUsers&) = delete;
    ~Win32SessionUsers() override;

    std::optional<std::string> ownAccount() override;
    std::optional<std::string> shellOwner() override;
    // The shell owner's token, kept from shellOwner() (query and impersonation rights); null
    // when it could not be had. Released with this object.
    HANDLE takeShellToken();

private:
    HANDLE shellToken_ = nullptr;
};

// The registry root (HKEY_CURRENT_USER or the hive of the user at the screen) and the token to
// ask the shell's folders with (null: the current user). Made once at start-up; closes both.
class SettingsUser {
public:
    // Chooses by installer::settingsOwner; an interactive user's hive that cannot be opened
    // leaves everything with the current user.
    static SettingsUser choose();
    SettingsUser(SettingsUser&& other) noexcept;
    SettingsUser(const SettingsUser&) = delete;
    SettingsUser& operator=(const SettingsUser&) = delete;
    SettingsUser& operator=(SettingsUser&&) = delete;
    ~SettingsUser();

    HKEY root() const { return root_; }
    HANDLE token() const { return token_; }
    bool isInteractiveUser() const { return token_ != nullptr; }
    // The account whose settings these are, as the install record names it: its SID, and its
    // name for the log. Empty fields where the system does not tell.
    installer::RecordedUser account() const;

private:
    SettingsUser(HKEY root, HANDLE token) : root_(root), token_(token) {}
    HKEY root_;
    HANDLE token_;
};

}  // namespace win
