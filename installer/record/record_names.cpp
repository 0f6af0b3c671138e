// The record's rules for its folder and its file names.
#include "record_names.hpp"

#include <string>

#include "paths.hpp"
#include "target_folder.hpp"

namespace installer {

namespace {

// The parts of a path between its "\"s.
template <typename Visit>
bool everyComponent(std::string_view path, Visit visit) {
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('\\', start);
        if (!visit(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool isPlainComponent(std::string_view part) { return !part.empty() && part != "." && part != ".."; }

bool isDeviceName(std::string_view part) {
    // The system takes the name before the first full stop, blanks off its end, for the device.
    std::string stem = upperAscii(part.substr(0, part.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == device) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

bool isForbidden(char c) {
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*/").find(c) != std::string_view::npos;
}

}  // namespace

bool isCanonicalFullFolder(std::string_view folder) {
    std::string_view below;
    if (folder.size() >= 3 && folder[1] == ':' && folder[2] == '\\' &&
        ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'))) {
        below = folder.substr(3);
    } else if (isNetworkPath(folder)) {
        below = folder.substr(2);
    } else {
        return false;
    }
    if (folder.find('/') != std::string_view::npos) return false;
    if (!below.empty() && !everyComponent(below, isPlainComponent)) return false;
    const FolderVerdict verdict = judgeTargetFolder(folder, folder, {}, {});
    return verdict.fault == FolderFault::None && verdict.folder == folder;
}

RelativeNameFault relativeNameFault(std::string_view name) {
    if (name.find(':') != std::string_view::npos || name.find('/') != std::string_view::npos ||
        !everyComponent(name, isPlainComponent))
        return RelativeNameFault::OutOfFolder;
    const bool plain = everyComponent(name, [](std::string_view part) {
        for (const char c : part)
            if (isForbidden(c)) return false;
        return part.back() != '.' && part.back() != ' ' && !isDeviceName(part);
    });
    return plain ? RelativeNameFault::None : RelativeNameFault::BadName;
}

std::string uninstallJournalFolderFor(std::string_view folder) {
    return canonicalFolder(folderPartOf(folder));
}

}  // namespace installer
