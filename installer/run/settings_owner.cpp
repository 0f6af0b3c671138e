// The choice between the current user and the user at the screen.
#include "settings_owner.hpp"

namespace installer {

SettingsOwner settingsOwner(SessionUsers& users) {
    const std::optional<std::string> shell = users.shellOwner();
    if (!shell || shell->empty()) return SettingsOwner::CurrentUser;
    const std::optional<std::string> own = users.ownAccount();
    if (!own || own->empty() || *own == *shell) return SettingsOwner::CurrentUser;
    return SettingsOwner::InteractiveUser;
}

}  // namespace installer
