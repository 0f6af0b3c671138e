// The Windows shell for the program's links: the shell-link object through IShellLinkW and
// IPersistFile, and a user's desktop and Programs folders as the shell knows them.
#pragma once

#include "ports.hpp"

namespace win {

class Win32Shell : public installer::Shell {
public:
    Win32Shell() = default;
    // The folders of the user whose token this is (null: the current user); the caller keeps it.
    explicit Win32Shell(void* userToken) : userToken_(userToken) {}
    std::unique_ptr<installer::ShellLinkObject> createShellLink(installer::SystemError& error) override;
    std::string knownFolder(installer::ShellFolder which) override;

private:
    void* userToken_ = nullptr;
};

}  // namespace win
