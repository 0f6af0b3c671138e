// The one switch, and the exit code of each result.
#include "uninstall_command_line.hpp"

namespace installer {

UninstallCommandLine parseUninstallCommandLine(const std::vector<std::string>& arguments) {
    UninstallCommandLine line;
    for (const std::string& argument : arguments) {
        if (argument != "/S") {
            line.unknownArgument = argument.empty() ? "\"\"" : argument;
            line.quiet = false;
            return line;
        }
        line.quiet = true;
    }
    return line;
}

int exitCodeFor(const UninstallResult& result) {
    switch (result.kind) {
        case UninstallResult::Kind::Removed: return kUninstallExitRemoved;
        case UninstallResult::Kind::NoRecord: return kUninstallExitNoRecord;
        case UninstallResult::Kind::FilesInUse: return kUninstallExitFilesInUse;
        case UninstallResult::Kind::Failed: return result.notPutBack ? kUninstallExitNotPutBack : kUninstallExitPutBack;
    }
    return kUninstallExitPutBack;
}

}  // namespace installer
