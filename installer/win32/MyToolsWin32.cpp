#include "MyToolsWin32.hpp"

#include "text_conversion.hpp"

namespace mytools {

std::optional<Bytes> ModuleResources::find(const std::string& name) const {
    HRSRC info = FindResourceA(module_, name.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!info) return std::nullopt;
    HGLOBAL handle = LoadResource(module_, info);
    const void* data = handle ? LockResource(handle) : nullptr;
    if (!data) return std::nullopt;
    return Bytes(static_cast<const std::uint8_t*>(data), SizeofResource(module_, info));
}

bool Win32FileSystem::folderExists(const std::string& path) const {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::createFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }

bool Win32FileSystem::writeFile(const std::string& path, Bytes bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // A close that fails loses data the system had buffered: that too is a failed write.
    const BOOL closed = CloseHandle(file);
    return ok && closed && written == bytes.size();
}

bool Win32FileSystem::deleteFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

bool Win32FileSystem::renameFile(const std::string& from, const std::string& to) {
    return MoveFileW(toWide(from).c_str(), toWide(to).c_str()) != 0;
}

std::string GetSystemDir() {
    char buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::string(buffer, length);
}

void LoadResourceLines(const std::string& name, std::vector<std::string>& lines) {
    LoadResourceLines(ModuleResources(GetModuleHandleA(nullptr)), name, lines);
}

bool ExtractResourceFile(HMODULE module, const std::string& folder, const std::string& resourceName,
                         const std::string& fileName) {
    Win32FileSystem fs;
    return ExtractResourceFile(ModuleResources(module), fs, folder, resourceName, fileName);
}

bool InstallPayload(const std::string& targetFolder, Gauge& gauge) {
    Win32FileSystem fs;
    return InstallPayload(ModuleResources(GetModuleHandleA(nullptr)), fs, gauge, targetFolder);
}

}  // namespace mytools
