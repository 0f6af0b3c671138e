// MyTools bound to Windows: the program's own resources, the file system, the system folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "../MyTools.hpp"

namespace mytools {

// RCDATA resources of a loaded module, used in place.
class ModuleResources : public ResourceStore {
public:
    explicit ModuleResources(HMODULE module) : module_(module) {}
    std::optional<Bytes> find(const std::string& name) const override;

private:
    HMODULE module_;
};

class Win32FileSystem : public FileSystem {
public:
    bool folderExists(const std::string& path) const override;
    bool createFolder(const std::string& path) override;
    bool writeFile(const std::string& path, Bytes bytes) override;
    bool deleteFile(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;
};

std::string GetSystemDir();

// The running program's own resources.
void LoadResourceLines(const std::string& name, std::vector<std::string>& lines);
bool ExtractResourceFile(HMODULE module, const std::string& folder, const std::string& resourceName,
                         const std::string& fileName);
bool InstallPayload(const std::string& targetFolder, Gauge& gauge);

}  // namespace mytools
