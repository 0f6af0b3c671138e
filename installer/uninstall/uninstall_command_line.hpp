// The uninstaller's command line and the exit codes of its quiet form, which scripts and
// software-distribution tools act on, so each stays the number it is.
#pragma once

#include <string>
#include <vector>

#include "uninstall_run.hpp"

namespace installer {

inline constexpr int kUninstallExitRemoved = 0;
inline constexpr int kUninstallExitPutBack = 1;         // a step failed and everything was put back
inline constexpr int kUninstallExitNoRecord = 2;        // nothing to do: no record, or a damaged one
inline constexpr int kUninstallExitFilesInUse = 3;
inline constexpr int kUninstallExitAlreadyRunning = 4;  // another setup or uninstall runs, as setup's own 4
inline constexpr int kUninstallExitUnknownArgument = 5;
inline constexpr int kUninstallExitNotPutBack = 6;      // a step failed and not everything could be put back

struct UninstallCommandLine {
    bool quiet = false;            // "/S": no question and no boxes, the exit code tells
    std::string unknownArgument;   // the first argument that is not "/S"; "" when there is none
};

// The arguments after the program's name. "/S" is the only one, as it is written: anything
// else is refused by name rather than guessed at, since a guess could remove without asking.
UninstallCommandLine parseUninstallCommandLine(const std::vector<std::string>& arguments);

int exitCodeFor(const UninstallResult& result);

}  // namespace installer
