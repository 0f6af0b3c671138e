// Whose settings an installation writes (the locale value, the links): the person at the screen,
// also when setup was elevated with the credentials of another account.
#pragma once

#include <optional>
#include <string>

namespace installer {

// What the system tells of the accounts of this session. Accounts are named by their security
// identifiers in text form ("S-1-5-21-...").
class SessionUsers {
public:
    virtual ~SessionUsers() = default;
    // The account the program runs under; nothing when its own token cannot be read.
    virtual std::optional<std::string> ownAccount() = 0;
    // The account that owns the desktop shell of the session; nothing when there is no shell or
    // its process or token cannot be had.
    virtual std::optional<std::string> shellOwner() = 0;
};

enum class SettingsOwner {
    CurrentUser,      // the account setup runs under, as when it was simply started
    InteractiveUser,  // the signed-in user who owns the shell, setup running under another account
};

// Only a shell owned by a known account other than our own moves the settings to that account;
// whatever cannot be told leaves them with the current user.
SettingsOwner settingsOwner(SessionUsers& users);

}  // namespace installer
