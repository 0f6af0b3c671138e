// The uninstaller run from a copy of itself: the one in the installation folder makes a new
// folder that only the administrators and the system may write, copies itself there, starts the
// copy and ends with the copy's exit code; the copy removes the installation, the waiting
// uninstaller among it, then has itself removed.
#pragma once

#include <windows.h>

#include <string>
#include <variant>

#include "uninstall_command_line.hpp"
#include "uninstall_transaction.hpp"

namespace win {

// A folder as the install record names it: full, with long names, canonical. Empty when the
// system cannot tell.
std::string canonicalLongFolder(const std::string& folder);
// The folder this program runs from, so.
std::string programFolder();

// A copy that ended without passing its result back (killed, or failed before it could): its
// exit code is all there is, and its log, if any, says the rest.
struct CopyEndedUnreported {
    int exitCode;
};
// The exit code the copy passed back, or why no copy could be started (nothing changed), or
// the copy's end without a result.
using CopyOutcome = std::variant<int, installer::UninstallFailure, CopyEndedUnreported>;

// Starts the copy of this program for the installation in `folder` (canonical), in the new
// folder "holmar-uninstall.TAG" of the temporary folder, and waits for its result.
CopyOutcome runFromCopy(const std::string& folder, bool quiet, const std::string& runTag, installer::RunLog& log);

// The copy's side of it: the handles it was given.
class WaitingUninstaller {
public:
    explicit WaitingUninstaller(const installer::CopyRun& copy);
    ~WaitingUninstaller();
    WaitingUninstaller(const WaitingUninstaller&) = delete;
    WaitingUninstaller& operator=(const WaitingUninstaller&) = delete;
    // The exit code the waiting uninstaller ends with; once only.
    void report(int exitCode);
    // Until the waiting uninstaller has ended (after report), so that its file is free.
    void awaitEnd();

private:
    HANDLE process_;
    HANDLE pipe_;
};

// Deletes the copy this program runs from, and its folder, when the system next starts: a
// running program's file cannot be deleted before.
void removeCopyAtRestart(installer::RunLog& log);

}  // namespace win
