// The folder chooser's decisions: the tree it shows, where a typed name leads.
#include "folder_chooser.hpp"

#include "messages.hpp"
#include "paths.hpp"

namespace installer {

namespace {
bool isAbsolute(const std::string& path) { return (path.size() >= 2 && path[1] == ':') || isNetworkPath(path); }
bool isSeparator(char c) { return c == '\\' || c == '/'; }

// A path from a root with its "." and ".." parts taken out as the system takes them out, never
// above the drive ("C:") or the server's share, and one "\" between parts. Nothing else is
// resolved: a trailing full stop or blank, or a device's name, stays for the target-folder rule
// to see, which only the typed form shows.
std::string withoutDotParts(const std::string& path) {
    const bool network = path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
    const std::size_t rootParts = network ? 2 : 1;
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < path.size();) {
        std::size_t end = i;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        const std::string part = path.substr(i, end - i);
        i = end + 1;
        if (part.empty() || (parts.size() >= rootParts && part == ".")) continue;
        if (parts.size() >= rootParts && part == "..") {
            if (parts.size() > rootParts) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result = network ? "\\\\" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) result += (i ? "\\" : "") + parts[i];
    return result;
}
}  // namespace

FolderChooser::FolderChooser(const FolderSource& source, const std::string& startFolder) : source_(source) {
    current_ = canonicalFolder(startFolder);
    if (!isAbsolute(current_) || !source_.folderExists(current_)) current_ = "C:\\";
}

std::string FolderChooser::drive() const { return driveOf(current_); }

std::vector<TreeLine> FolderChooser::tree() const {
    std::vector<TreeLine> lines;
    // The drive's root keeps its "\"; a share's root has none, and its folders follow one.
    std::string path = isNetworkPath(current_) ? drive() : current_.substr(0, 3);
    lines.push_back({path, path, 0});
    std::size_t pos = isNetworkPath(current_) ? path.size() + 1 : 3;
    int depth = 1;
    while (pos < current_.size()) {
        const std::size_t end = current_.find('\\', pos);
        const std::string name = current_.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        path = pathInFolder(path, name);
        lines.push_back({name, path, depth++});
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    for (const std::string& sub : source_.subfolders(current_)) lines.push_back({sub, pathInFolder(current_, sub), depth});
    return lines;
}

std::size_t FolderChooser::currentLine(const std::vector<TreeLine>& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].path == current_) return i;
    return 0;
}

std::optional<std::string> FolderChooser::enterOn(const TreeLine& line) const {
    if (canonicalFolder(line.path) == current_) return std::nullopt;
    return line.path;
}

void FolderChooser::open(const std::string& folder) {
    const std::string target = canonicalFolder(folder);
    if (source_.folderExists(target)) current_ = target;
}

void FolderChooser::openDrive(const std::string& drive) { open(drive.substr(0, 2) + "\\"); }

std::string FolderChooser::fromRoot(const std::string& name) const {
    if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1])) return name;
    if (name.size() >= 2 && name[1] == ':') {
        if (name.size() >= 3 && isSeparator(name[2])) return name;
        const bool currentDrive = upperAscii(name.substr(0, 1)) == upperAscii(current_.substr(0, 1));
        if (currentDrive) return pathInFolder(current_, name.substr(2));
        return name.substr(0, 2) + "\\" + name.substr(2);
    }
    if (isSeparator(name[0])) return drive() + name;
    return pathInFolder(current_, name);
}

Confirmation FolderChooser::confirm(const std::string& typedName) const {
    std::string name = typedName;
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return {Confirmation::Refuse, {}, platformText(MessageId::ChooserCannotCreate)};
    const std::string path = canonicalFolder(withoutDotParts(fromRoot(name)));
    // Separators alone ("\\") name no folder at all.
    if (path.empty()) return {Confirmation::Refuse, {}, platformText(MessageId::ChooserCannotCreate)};
    if (source_.folderExists(path)) return {Confirmation::Accept, path, {}};
    return {Confirmation::AskToCreate, path, {}};
}

}  // namespace installer
