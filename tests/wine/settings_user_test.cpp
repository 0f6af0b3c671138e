// Whose registry and folders the installation writes, on a real Windows session: with one
// user at the screen they stay the current user's, and the registry adapter writes under the
// root it is given.
#include <windows.h>

#include <string>

#include "check.hpp"
#include "registry.hpp"
#include "session_users.hpp"

namespace {

TEST_CASE(OwnAccountIsReadFromTheToken) {
    win::Win32SessionUsers users;
    const std::optional<std::string> own = users.ownAccount();
    REQUIRE(own.has_value());
    CHECK_EQ(own->substr(0, 4), "S-1-");
}

// The tests run as the one user of the prefix: a shell, if there is one, is that user's own.
TEST_CASE(TheOnlyUserAtTheScreenKeepsTheCurrentUsersSettings) {
    win::Win32SessionUsers users;
    const std::optional<std::string> shell = users.shellOwner();
    if (shell) CHECK_EQ(*shell, users.ownAccount().value_or("<unreadable>"));
    const win::SettingsUser chosen = win::SettingsUser::choose();
    CHECK(!chosen.isInteractiveUser());
    CHECK(chosen.root() == HKEY_CURRENT_USER);
}

// A registry rooted elsewhere writes there and reads from there, not under HKEY_CURRENT_USER.
TEST_CASE(RegistryWritesUnderItsGivenRoot) {
    const wchar_t* rootPath = L"Software\\HolmarTests\\OtherUserHive";
    HKEY root = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, rootPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr) ==
            ERROR_SUCCESS);
    {
        win::Win32Registry registry(root);
        REQUIRE(!registry.createKey("SOFTWARE\\Borland\\Locales"));
        CHECK(!registry.setString("C:\\Holmar\\Holmar.exe", "DLL"));
        registry.closeKey();
        CHECK_EQ(registry.readString("SOFTWARE\\Borland\\Locales", "C:\\Holmar\\Holmar.exe").value_or("<none>"), "DLL");
    }
    HKEY underRoot = nullptr;
    CHECK(RegOpenKeyExW(root, L"SOFTWARE\\Borland\\Locales", 0, KEY_READ, &underRoot) == ERROR_SUCCESS);
    if (underRoot) RegCloseKey(underRoot);
    win::Win32Registry current;
    CHECK(!current.readString("SOFTWARE\\Borland\\Locales", "C:\\Holmar\\Holmar.exe").has_value());
    RegCloseKey(root);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HolmarTests");
}

}  // namespace

int main() { return check::runAll(); }
