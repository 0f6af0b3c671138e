// The folder chooser's decisions: the tree it shows, where a typed name leads.
#include "folder_chooser.hpp"

namespace installer {

namespace {
bool isDriveRoot(const std::string& path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }
bool isAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || (path.size() >= 2 && path[0] == '\\' && path[1] == '\\');
}
std::string joined(const std::string& folder, const std::string& name) {
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// "C:\a\b\" -> "C:\a\b"; a drive's root keeps its backslash ("C:\").
std::string normalisedFolder(std::string path) {
    if (path.size() == 2 && path[1] == ':') return path + "\\";
    while (path.size() > 1 && path.back() == '\\' && !isDriveRoot(path)) path.pop_back();
    return path;
}
}  // namespace

FolderChooser::FolderChooser(const FolderSource& source, const std::string& startFolder) : source_(source) {
    current_ = normalisedFolder(startFolder);
    if (!isAbsolute(current_) || !source_.folderExists(current_)) current_ = "C:\\";
}

std::vector<TreeLine> FolderChooser::tree() const {
    std::vector<TreeLine> lines;
    std::string path = current_.substr(0, 3);  // the drive's root
    lines.push_back({path, path, 0});
    std::size_t pos = 3;
    int depth = 1;
    while (pos < current_.size()) {
        const std::size_t end = current_.find('\\', pos);
        const std::string name = current_.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        path = joined(path, name);
        lines.push_back({name, path, depth++});
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    for (const std::string& sub : source_.subfolders(current_)) lines.push_back({sub, joined(current_, sub), depth});
    return lines;
}

std::size_t FolderChooser::currentLine(const std::vector<TreeLine>& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].path == current_) return i;
    return 0;
}

std::optional<std::string> FolderChooser::enterOn(const TreeLine& line) const {
    if (normalisedFolder(line.path) == current_) return std::nullopt;
    return line.path;
}

void FolderChooser::open(const std::string& folder) {
    const std::string target = normalisedFolder(folder);
    if (source_.folderExists(target)) current_ = target;
}

void FolderChooser::openDrive(const std::string& drive) { open(drive.substr(0, 2) + "\\"); }

Confirmation FolderChooser::confirm(const std::string& typedName) const {
    std::string name = typedName;
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return {Confirmation::Refuse, {}, kCannotCreate};
    const std::string path = normalisedFolder(isAbsolute(name) ? name : joined(current_, name));
    if (source_.folderExists(path)) return {Confirmation::Accept, path, {}};
    return {Confirmation::AskToCreate, path, {}};
}

}  // namespace installer
