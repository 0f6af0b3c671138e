// Making a folder with every missing parent, outermost first.
#include "force_directories.hpp"

#include "paths.hpp"

namespace installer {

bool ForceDirectories(FileSystem& fs, std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.empty()) return false;
    if (fs.folderExists(path)) return true;
    const std::string parent = folderPartOf(path);
    // A drive ("C:") or a server share ends the climb: it cannot be created.
    if (isBareDrive(path)) return false;
    if (!parent.empty() && parent != path) ForceDirectories(fs, parent);
    return !fs.createFolder(path) || fs.folderExists(path);
}

}  // namespace installer
