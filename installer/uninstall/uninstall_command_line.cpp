// The one switch, and the exit code of each result.
#include "uninstall_command_line.hpp"

namespace installer {

namespace {

// Each switch includes its "=", so the length used to test the prefix is also the offset at which
// the value starts.
constexpr std::string_view kFolderSwitch = "/FOLDER=";
constexpr std::string_view kParentSwitch = "/PARENT=";
constexpr std::string_view kResultSwitch = "/RESULT=";

// A handle's number: decimal digits, not zero, within 32 bits.
std::optional<std::uint32_t> handleNumber(std::string_view digits) {
    // 4294967295 has ten digits, so longer text is refused before any arithmetic. The largest sum
    // that can build up is 9999999999, which fits in 64 bits and is then refused by the range
    // check.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// A full path with its drive ("C:\...") or share ("\\server\..."): the copy runs elsewhere,
// so a relative folder would name another one.
bool isFullPath(std::string_view path) {
    // "C:\" alone passes, while "C:data" and "C:/data" do not, because the third character must be
    // a backslash.
    const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && path[2] == '\\';
    return drive || (path.size() > 2 && path.substr(0, 2) == "\\\\");
}

// The result starts afresh, so a "/S" read earlier is dropped along with the rest. An empty
// argument is stored as two quote marks, since an empty unknownArgument means that nothing was
// refused.
UninstallCommandLine refused(const std::string& argument) {
    UninstallCommandLine line;
    line.unknownArgument = argument.empty() ? "\"\"" : argument;
    return line;
}

}  // namespace

UninstallCommandLine parseUninstallCommandLine(const std::vector<std::string>& arguments) {
    UninstallCommandLine line;
    std::optional<std::string> folder;
    std::optional<std::uint32_t> parent, result;
    for (const std::string& argument : arguments) {
        const std::string_view a = argument;
        if (a == "/S") {
            line.quiet = true;
        } else if (a.substr(0, kFolderSwitch.size()) == kFolderSwitch && !folder &&
                   isFullPath(a.substr(kFolderSwitch.size()))) {
            folder = argument.substr(kFolderSwitch.size());
        } else if (a.substr(0, kParentSwitch.size()) == kParentSwitch && !parent &&
                   (parent = handleNumber(a.substr(kParentSwitch.size())))) {
        } else if (a.substr(0, kResultSwitch.size()) == kResultSwitch && !result &&
                   (result = handleNumber(a.substr(kResultSwitch.size())))) {
        } else {
            // Reached by an unknown switch, by a second use of one of the three, and by a value
            // that fails its check. A failed handleNumber leaves its optional empty, and the later
            // prefixes cannot match the same argument.
            return refused(argument);
        }
    }
    const int given = (folder ? 1 : 0) + (parent ? 1 : 0) + (result ? 1 : 0);
    if (given == 3) line.copy = CopyRun{*folder, *parent, *result};
    // Part of the copy's arguments alone would run in the folder without the waiting uninstaller.
    else if (given != 0) {
        // With only "/S" and "/PARENT=12" given, the count is 1 and "/PARENT=12" is the one
        // refused. The loop is sure to find such an argument, because a count above zero means one
        // was taken.
        for (const std::string& argument : arguments)
            if (argument != "/S") return refused(argument);
    }
    return line;
}

// Nothing is checked here. The parser takes the result back only if the folder is a full path and
// both numbers are nonzero; a default CopyRun would give "/PARENT=0", which handleNumber refuses.
std::vector<std::string> copyRunArguments(bool quiet, const CopyRun& copy) {
    std::vector<std::string> arguments;
    if (quiet) arguments.emplace_back("/S");
    arguments.push_back(std::string(kFolderSwitch) + copy.folder);
    arguments.push_back(std::string(kParentSwitch) + std::to_string(copy.parentProcess));
    arguments.push_back(std::string(kResultSwitch) + std::to_string(copy.resultPipe));
    return arguments;
}

int exitCodeFor(const UninstallResult& result) {
    switch (result.kind) {
        case UninstallResult::Kind::Removed: return kUninstallExitRemoved;
        case UninstallResult::Kind::NoRecord: return kUninstallExitNoRecord;
        case UninstallResult::Kind::FilesInUse: return kUninstallExitFilesInUse;
        case UninstallResult::Kind::Failed: return result.notPutBack ? kUninstallExitNotPutBack : kUninstallExitPutBack;
    }
    // Each case above returns, so only a kind outside those listed gets here.
    return kUninstallExitPutBack;
}

}  // namespace installer
