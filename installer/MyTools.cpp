// MyTools: the installer's rules for the file list, resource names and writing the payload.
#include "MyTools.hpp"

#include "paths.hpp"

namespace installer {

std::vector<std::string> splitLines(Bytes text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && text[i] != 0) {
        const std::size_t start = i;
        while (i < end && text[i] != 0 && text[i] != '\r' && text[i] != '\n') ++i;
        lines.emplace_back(reinterpret_cast<const char*>(text.data()) + start, i - start);
        if (i < end && text[i] == '\r') ++i;
        if (i < end && text[i] == '\n') ++i;
    }
    return lines;
}

std::string resourceNameFor(std::string_view fileName) {
    std::string name(fileName);
    for (char& c : name)
        if (c == ' ' || c == '-' || c == '.' || c == '\\') c = '_';
    return name;
}

std::string FileNameWithoutExt(std::string_view path) {
    const std::string_view name = namePartOf(path);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

bool ForceDirectories(FileSystem& fs, std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.empty()) return false;
    if (fs.folderExists(path)) return true;
    const std::string parent = folderPartOf(path);
    // A drive ("C:") or a server share ends the climb: it cannot be created.
    if (isBareDrive(path)) return false;
    if (!parent.empty() && parent != path) ForceDirectories(fs, parent);
    return fs.createFolder(path) || fs.folderExists(path);
}

std::optional<FileList> fileListOf(Bytes text) {
    std::vector<std::string> lines = splitLines(text);
    if (lines.empty()) return std::nullopt;
    FileList list;
    list.version = std::move(lines.back());
    lines.pop_back();
    list.files = std::move(lines);
    return list;
}

std::optional<FileList> readFileList(const ResourceStore& resources) {
    const auto bytes = resources.find(resourceNameFor(kFileListName));
    return bytes ? fileListOf(*bytes) : std::nullopt;
}

std::optional<ResourceNotFound> LoadResourceLines(const ResourceStore& resources, const std::string& name,
                                                  std::vector<std::string>& lines) {
    lines.clear();
    const auto bytes = resources.find(name);
    if (!bytes) return ResourceNotFound{"Resource " + name + " not found"};
    lines = splitLines(*bytes);
    return std::nullopt;
}

bool ExtractResourceFile(const ResourceStore& resources, FileSystem& fs, const std::string& folder,
                         const std::string& resourceName, const std::string& fileName) {
    const auto bytes = resources.find(resourceName);
    if (!bytes) return false;
    const std::string subFolder = folderPartOf(fileName);
    if (!subFolder.empty()) ForceDirectories(fs, folder + subFolder);  // a failure shows in the write below
    const std::string path = folder + fileName;
    const std::string temporary = folder + temporaryNameFor(fileName);
    if (fs.writeFile(temporary, *bytes) && fs.replaceFile(temporary, path)) return true;
    fs.deleteFile(temporary);  // what a failed write left, or the whole file that could not take the old one's place
    return false;
}

bool InstallPayload(const ResourceStore& resources, FileSystem& fs, Gauge& gauge, const std::string& targetFolder) {
    const std::string folder = pathInFolder(targetFolder, "");  // "C:\" keeps its one separator
    // A missing or empty list would give the gauge a maximum below its minimum; an over-long
    // one overflows the 16-bit counters. Each ends the run before anything is written.
    const std::optional<FileList> list = readFileList(resources);
    if (!list) return false;
    gauge.setProgress(0);
    if (list->files.size() >= kMaxListLines) return false;
    gauge.setMaximum(static_cast<int>(list->files.size()));

    bool complete = true;
    int written = 0;
    for (const std::string& name : list->files) {
        if (name.size() > kMaxNameChars) return false;  // an error, not a failed file: the list stays
        if (!ExtractResourceFile(resources, fs, folder, resourceNameFor(name), name)) {
            complete = false;
            break;
        }
        gauge.setProgress(++written);
    }
    fs.deleteFile(folder + kFileListName);
    return complete;
}

bool WriteRegistryString(Registry& registry, const std::string& key, const std::string& valueName,
                         const std::string& data) {
    // Closed on the way out, also when a registry that does throw (a test's) lets an error pass.
    struct KeyCloser {
        Registry& registry;
        ~KeyCloser() { registry.closeKey(); }
    } closer{registry};
    return registry.createKey(key) && registry.setString(valueName, data);
}

namespace {
// The folder the shell-folder settings name; the shell's own when the value is missing or
// empty, since an empty folder would put the link at the root of the current drive.
std::string shellFolder(Shell& shell, Registry& registry, bool desktop) {
    const auto named = registry.readString(kShellFoldersKey, desktop ? "Desktop" : "Programs");
    if (named && !named->empty()) return *named;
    return shell.knownFolder(desktop ? ShellFolder::Desktop : ShellFolder::Programs);
}
}  // namespace

std::optional<std::string> CreateProgramShortcut(Shell& shell, Registry& registry, FileSystem& fs,
                                                 const std::string& targetPath, const std::string& arguments,
                                                 const std::string& workingDirectory,
                                                 const std::string& groupFolderName, bool onDesktop) {
    std::string error;
    const std::unique_ptr<ShellLinkObject> link = shell.createShellLink(error);
    if (!link) return error;
    if (auto error = link->setArguments(arguments)) return error;
    if (auto error = link->setPath(targetPath)) return error;
    if (auto error = link->setWorkingDirectory(workingDirectory)) return error;

    std::string folder = shellFolder(shell, registry, onDesktop);
    if (folder.empty()) return std::nullopt;  // nowhere sound to put it: no link, and nothing the user could mend
    if (!onDesktop) {
        folder += "\\" + groupFolderName;
        fs.createFolder(folder);  // an existing group, or one that cannot be made, shows in the save
    }
    return link->save(folder + "\\" + FileNameWithoutExt(targetPath) + ".lnk");
}

std::optional<std::string> makeChosenShortcuts(Shell& shell, Registry& registry, FileSystem& fs,
                                               const std::string& targetFolder, bool desktopChecked,
                                               bool startMenuChecked) {
    const std::string target = pathInFolder(targetFolder, kProgramFileName);
    for (const bool onDesktop : {true, false}) {
        if (!(onDesktop ? desktopChecked : startMenuChecked)) continue;
        if (auto error = CreateProgramShortcut(shell, registry, fs, target, kShortcutArguments, targetFolder,
                                               kProgramGroup, onDesktop))
            return error;
    }
    return std::nullopt;
}

}  // namespace installer
