// The uninstaller's command line and the exit codes of its quiet form, which scripts and
// software-distribution tools act on, so each stays the number it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "uninstall_run.hpp"

namespace installer {

inline constexpr int kUninstallExitRemoved = 0;
inline constexpr int kUninstallExitPutBack = 1;         // a step failed and everything was put back
inline constexpr int kUninstallExitNoRecord = 2;        // nothing to do: no record, or a damaged one
inline constexpr int kUninstallExitFilesInUse = 3;
inline constexpr int kUninstallExitAlreadyRunning = 4;  // another setup or uninstall runs, as setup's own 4
inline constexpr int kUninstallExitUnknownArgument = 5;
inline constexpr int kUninstallExitNotPutBack = 6;      // a step failed and not everything could be put back
inline constexpr int kUninstallExitDeclined = 7;        // the question was answered No: nothing changed

// How the uninstaller in the installation folder starts its copy, which does the run: the
// folder to remove, and the handles it inherits from the waiting uninstaller, as numbers:
// that process, to await its end, and the pipe the copy writes its exit code into.
struct CopyRun {
    std::string folder;
    std::uint32_t parentProcess = 0;
    std::uint32_t resultPipe = 0;
    friend bool operator==(const CopyRun&, const CopyRun&) = default;
};

struct UninstallCommandLine {
    bool quiet = false;            // "/S": no question and no boxes, the exit code tells
    std::string unknownArgument;   // the first argument not taken; "" when there is none
    std::optional<CopyRun> copy;   // started as the copy: all three of its arguments given
};

// The arguments after the program's name. "/S" is the only one a person gives, as it is
// written; the copy's three ("/FOLDER=", "/PARENT=", "/RESULT=", each once, all or none) come
// from the uninstaller itself. Anything else is refused by name rather than guessed at, since a
// guess could remove without asking.
UninstallCommandLine parseUninstallCommandLine(const std::vector<std::string>& arguments);

// The copy's arguments as parseUninstallCommandLine takes them back, "/S" first when quiet.
std::vector<std::string> copyRunArguments(bool quiet, const CopyRun& copy);


int exitCodeFor(const UninstallResult& result);

}  // namespace installer
