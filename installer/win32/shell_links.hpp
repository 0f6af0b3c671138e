// The Windows shell for the program's links: the shell-link object through IShellLinkW and
// IPersistFile, and the current user's desktop and Programs folders as the shell knows them.
#pragma once

#include "../ports.hpp"

namespace mytools {

class Win32Shell : public Shell {
public:
    std::unique_ptr<ShellLinkObject> createShellLink(std::string& error) override;
    std::string knownFolder(ShellFolder which) override;
};

// The system's text for an error code (an HRESULT or a Win32 error), without its line end.
std::string systemErrorText(unsigned long code);

}  // namespace mytools
