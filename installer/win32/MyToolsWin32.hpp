// MyTools bound to Windows: the routines on the running program's own resources and the real
// file system, and the system folder.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "../MyTools.hpp"
#include "file_system.hpp"
#include "module_resources.hpp"

namespace mytools {

std::string GetSystemDir();

// The running program's own resources.
std::optional<FileList> readFileList();
[[nodiscard]] std::optional<ResourceNotFound> LoadResourceLines(const std::string& name, std::vector<std::string>& lines);
bool ExtractResourceFile(HMODULE module, const std::string& folder, const std::string& resourceName,
                         const std::string& fileName);
bool InstallPayload(const std::string& targetFolder, Gauge& gauge);

}  // namespace mytools
