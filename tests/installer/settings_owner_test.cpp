// Whose settings the installation writes, for each thing the session can tell of its users.
#include <gtest/gtest.h>

#include "settings_owner.hpp"

namespace {

using installer::SettingsOwner;

class FakeSessionUsers : public installer::SessionUsers {
public:
    FakeSessionUsers(std::optional<std::string> own, std::optional<std::string> shell)
        : own_(std::move(own)), shell_(std::move(shell)) {}
    std::optional<std::string> ownAccount() override { return own_; }
    std::optional<std::string> shellOwner() override { return shell_; }

private:
    std::optional<std::string> own_, shell_;
};

struct OwnerCase {
    const char* name;
    std::optional<std::string> own;
    std::optional<std::string> shell;
    SettingsOwner expected;
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

const std::string kAdmin = "S-1-5-21-1000-1000-1000-500";
const std::string kAnn = "S-1-5-21-1000-1000-1000-1001";

const OwnerCase kCases[] = {
    {"SameUser", kAnn, kAnn, SettingsOwner::CurrentUser},
    {"ElevatedAsAnotherAccount", kAdmin, kAnn, SettingsOwner::InteractiveUser},
    {"NoShellOrItsTokenRefused", kAdmin, std::nullopt, SettingsOwner::CurrentUser},
    {"ShellOwnerUnnamed", kAdmin, "", SettingsOwner::CurrentUser},
    {"OwnTokenUnreadable", std::nullopt, kAnn, SettingsOwner::CurrentUser},
};

class SettingsOwnerTest : public testing::TestWithParam<OwnerCase> {};

TEST_P(SettingsOwnerTest, GoesToTheUserAtTheScreenOnlyWhenThatIsAnotherKnownAccount) {
    FakeSessionUsers users(GetParam().own, GetParam().shell);
    EXPECT_EQ(installer::settingsOwner(users), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sessions, SettingsOwnerTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
