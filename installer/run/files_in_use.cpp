// The files-in-use check: each name once, asked of the file system in the folder.
#include "files_in_use.hpp"

#include <algorithm>

#include "target_folder.hpp"

namespace installer {

std::vector<std::string> filesInUse(const FileSystem& fs, const std::string& folder,
                                    const std::vector<std::string>& names) {
    std::vector<std::string> asked;  // in capitals, as the system compares them
    std::vector<std::string> held;
    for (const std::string& name : names) {
        std::string key = upperAscii(name);
        if (std::find(asked.begin(), asked.end(), key) != asked.end()) continue;
        asked.push_back(std::move(key));
        if (fs.fileInUse(pathInFolder(folder, name))) held.push_back(name);
    }
    return held;
}

}  // namespace installer
