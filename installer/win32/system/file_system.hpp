// The Windows file system through the wide API: what MyTools writes with and what the folder
// chooser shows, in one adapter. Paths are UTF-8 on our side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "folder_chooser.hpp"
#include "ports.hpp"

namespace win {

class Win32FileSystem : public installer::FileSystem, public installer::FolderSource {
public:
    bool folderExists(const std::string& path) const override;
    bool fileExists(const std::string& path) const override;
    installer::Outcome createFolder(const std::string& path) override;
    installer::Outcome writeFile(const std::string& path, installer::Bytes bytes) override;
    installer::Outcome deleteFile(const std::string& path) override;
    installer::Outcome renameFile(const std::string& from, const std::string& to) override;
    installer::Outcome replaceFile(const std::string& from, const std::string& to) override;
    std::optional<std::string> fullPath(const std::string& path) const override;
    bool fileInUse(const std::string& path) const override;
    std::optional<std::uint64_t> freeSpace(const std::string& folder) const override;
    std::vector<std::string> filesIn(const std::string& folder) const override;
    std::optional<std::string> readFile(const std::string& path) const override;
    static constexpr long long kMaxReadFile = 1 << 20;

    std::vector<std::string> subfolders(const std::string& folder) const override;
    std::vector<std::string> files(const std::string& folder) const override;
    std::vector<std::string> drives() const override;
};

}  // namespace win
