// MyTools on the running program and the real file system.
#include "MyToolsWin32.hpp"

#include "wide_text.hpp"

namespace mytools {

namespace {
ModuleResources ownResources() { return ModuleResources(GetModuleHandleW(nullptr)); }
}  // namespace

std::string GetSystemDir() {
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return win::utf8(std::wstring_view(buffer, length));
}

std::optional<FileList> readFileList() { return readFileList(ownResources()); }

std::optional<ResourceNotFound> LoadResourceLines(const std::string& name, std::vector<std::string>& lines) {
    return LoadResourceLines(ownResources(), name, lines);
}

bool ExtractResourceFile(HMODULE module, const std::string& folder, const std::string& resourceName,
                         const std::string& fileName) {
    Win32FileSystem fs;
    return ExtractResourceFile(ModuleResources(module), fs, folder, resourceName, fileName);
}

bool InstallPayload(const std::string& targetFolder, Gauge& gauge) {
    Win32FileSystem fs;
    return InstallPayload(ownResources(), fs, gauge, targetFolder);
}

}  // namespace mytools
