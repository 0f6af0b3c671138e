// The target-folder rule: the parts of the folder as typed, then the lengths of its full form.
#include "target_folder.hpp"

#include <algorithm>
#include <array>

#include "paths.hpp"

namespace installer {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool hasForbiddenCharacter(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || std::string_view("<>\"|?*").find(char(c)) != std::string_view::npos) return true;
        // A drive letter's colon is the only one: elsewhere it names a stream of a file.
        if (c == ':' && !(i == 1 && isLetter(typed[0]))) return true;
    }
    return false;
}

// The system takes these names, with any extension and blanks before it, for its devices
// wherever they stand in a path. Superscript one to three count as digits there. The console's
// two halves are devices too: "C:\x\CONIN$" resolves to "\\.\CONIN$".
bool isDeviceName(std::string_view part) {
    std::string_view base = part.substr(0, part.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    const std::string name = upperAscii(base);
    static constexpr std::array<std::string_view, 6> kPlain{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(kPlain.begin(), kPlain.end(), name) != kPlain.end()) return true;
    if (name.rfind("COM", 0) != 0 && name.rfind("LPT", 0) != 0) return false;
    const std::string_view number = std::string_view(name).substr(3);
    static constexpr std::array<std::string_view, 3> kSuperscripts{"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') ||
           std::find(kSuperscripts.begin(), kSuperscripts.end(), number) != kSuperscripts.end();
}

// The parts of the typed folder, separators of both kinds, empty parts (doubled separators) left out.
std::vector<std::string_view> partsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && isSeparator(path[i])) ++i;
        const std::size_t start = i;
        while (i < path.size() && !isSeparator(path[i])) ++i;
        if (i > start) parts.push_back(path.substr(start, i - start));
    }
    return parts;
}

// The faults the typed form shows. The system's full form no longer does: it drops trailing full
// stops and blanks and turns device names into device paths.
FolderFault typedFault(std::string_view typed) {
    if (typed.empty()) return FolderFault::Empty;
    if (hasForbiddenCharacter(typed)) return FolderFault::ForbiddenCharacter;
    std::vector<std::string_view> parts = partsOf(typed);
    // The root, a drive or a server's share, is the system's to name: if it is not there, the
    // folder cannot be made and the run says so. Only the folders below it are judged here.
    std::size_t firstFolder = 0;
    const bool network = typed.size() >= 2 && isSeparator(typed[0]) && isSeparator(typed[1]);
    if (network) {
        if (!parts.empty() && parts[0] == ".") return FolderFault::DeviceName;  // "\\.\" names devices
        // The system takes what lies between the second separator and the third for the server and
        // what follows up to the fourth for the share, empty or not: "\\\x\y" is share "x" of no
        // server, whose "y" it would rewrite as a folder's.
        const auto separatorFrom = [&](std::size_t from) {
            while (from < typed.size() && !isSeparator(typed[from])) ++from;
            return from;
        };
        const std::size_t serverEnd = separatorFrom(2), shareEnd = separatorFrom(serverEnd + 1);
        if (serverEnd == 2 || serverEnd + 1 >= shareEnd) return FolderFault::NoShare;
        parts = partsOf(typed.substr(shareEnd));
    } else if (typed.size() >= 2 && typed[1] == ':') {
        // "C:" alone stands for the drive's current folder; its parts follow the colon.
        if (!parts.empty() && parts[0].size() > 2) parts[0].remove_prefix(2);
        else firstFolder = 1;
    }
    for (std::size_t i = firstFolder; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part == "." || part == "..") continue;  // resolved in the full form
        if (isDeviceName(part)) return FolderFault::DeviceName;
        if (part.back() == '.' || part.back() == ' ') return FolderFault::EndsInDotOrBlank;
    }
    return FolderFault::None;
}

bool fits(std::string_view path, std::size_t limit) { return wideLength(path) <= limit; }

// Every path the installation makes in the folder fits: the folder itself, each sub-folder of a
// name, each file under its final name and the side names a run keeps it under (every run's
// tag has the same length), and the journal whenever there is something to write.
bool lengthsFit(const std::string& folder, const std::vector<std::string>& written,
                const std::vector<std::string>& renamedTo) {
    // A constant, not a static made at first use: that would bring the run-time's guard and with
    // it the exception unwinder into setup.exe.
    constexpr std::string_view kAnyTag = "00000000";
    static_assert(kAnyTag.size() == kRunTagChars);
    if (!fits(folder, kMaxFolderChars)) return false;
    const auto nameFits = [&](const std::string& name) {
        const std::size_t sep = name.find_last_of('\\');
        if (sep != std::string::npos && !fits(pathInFolder(folder, name.substr(0, sep)), kMaxFolderChars)) return false;
        return fits(pathInFolder(folder, name), kMaxPathChars);
    };
    const auto withSideName = [&](const std::string& name) {
        return nameFits(name) && nameFits(stagedNameFor(name, kAnyTag)) && nameFits(backupNameFor(name, kAnyTag));
    };
    if (!written.empty() && !nameFits(journalNameFor(kAnyTag))) return false;
    return std::all_of(written.begin(), written.end(), withSideName) &&
           std::all_of(renamedTo.begin(), renamedTo.end(), withSideName);
}

}  // namespace

FolderVerdict judgeTargetFolder(std::string_view typed, std::string_view full, const std::vector<std::string>& written,
                                const std::vector<std::string>& renamedTo) {
    if (const FolderFault fault = typedFault(typed); fault != FolderFault::None) return {fault, {}};
    std::string folder = canonicalFolder(full);
    if (folder.empty()) return {FolderFault::Unresolvable, {}};
    // The system may resolve a sound-looking name into one the rule refuses: a device's, or a
    // network path without its share ("\\server\\ " is "\\server\"). The folder used is the full
    // one, so it must pass as well.
    if (const FolderFault fault = typedFault(folder); fault != FolderFault::None) return {fault, {}};
    if (!lengthsFit(folder, written, renamedTo)) return {FolderFault::TooLong, {}};
    return {FolderFault::None, std::move(folder)};
}

FolderVerdict judgeTargetFolder(const FileSystem& fs, const std::string& typed, const std::vector<std::string>& written,
                                const std::vector<std::string>& renamedTo) {
    if (typed.empty()) return {FolderFault::Empty, {}};
    const std::optional<std::string> full = fs.fullPath(typed);
    if (!full) return {FolderFault::Unresolvable, {}};
    return judgeTargetFolder(typed, *full, written, renamedTo);
}

}  // namespace installer
