// Win32FileSystem: files and folders by the W functions, names converted at this one border.
#include "file_system.hpp"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "paths.hpp"
#include "image_file.hpp"
#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {

namespace {
// The names in a folder, sorted: its sub-folders or its files.
std::vector<std::string> namesIn(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const std::string pattern = installer::pathInFolder(folder, "*");
    HANDLE h = FindFirstFileW(win::wide(pattern).c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = win::utf8(found.cFileName);
        const bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (name != "." && name != ".." && isFolder == folders) names.push_back(name);
    } while (FindNextFileW(h, &found));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

bool writeAll(HANDLE file, installer::Bytes bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
}

// Back to an empty file, for a second try.
bool truncate(HANDLE file) {
    LARGE_INTEGER start;
    start.QuadPart = 0;
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}
}  // namespace

bool Win32FileSystem::folderExists(const std::string& path) const {
    const DWORD attributes = GetFileAttributesW(win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::fileExists(const std::string& path) const {
    const DWORD attributes = GetFileAttributesW(win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

installer::Outcome Win32FileSystem::createFolder(const std::string& path) {
    return outcomeOf(CreateDirectoryW(win::wide(path).c_str(), nullptr) != 0);
}

installer::Outcome Win32FileSystem::writeFile(const std::string& path, installer::Bytes bytes) {
    HANDLE file = CreateFileW(win::wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return outcomeOf(false);
    // Bytes of a program's image, the payload, are copied from its file, as a file copy does.
    // Other bytes, or a copy that fails part way, are written from memory, into the file
    // emptied of whatever the copy wrote.
    const bool ok = win::readFromImageFile(bytes, [file](installer::Bytes piece) { return writeAll(file, piece); }) ||
                    (truncate(file) && writeAll(file, bytes));
    installer::Outcome failed = outcomeOf(ok);  // read before the close sets an error of its own
    // A close that fails loses data the system had buffered: that too is a failed write.
    const bool closed = CloseHandle(file) != 0;
    if (!failed && !closed) failed = outcomeOf(false);
    return failed;
}

installer::Outcome Win32FileSystem::deleteFile(const std::string& path) {
    return outcomeOf(DeleteFileW(win::wide(path).c_str()) != 0);
}

installer::Outcome Win32FileSystem::renameFile(const std::string& from, const std::string& to) {
    return outcomeOf(MoveFileW(win::wide(from).c_str(), win::wide(to).c_str()) != 0);
}

installer::Outcome Win32FileSystem::replaceFile(const std::string& from, const std::string& to) {
    // One rename within the folder: the old file stays whole until the new one takes its place.
    // Write-through: the call returns only once the new name is on the disk.
    return outcomeOf(MoveFileExW(win::wide(from).c_str(), win::wide(to).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0);
}

std::optional<std::string> Win32FileSystem::fullPath(const std::string& path) const {
    const std::wstring typed = win::wide(path);
    // The first call asks for the size (terminating zero included); the second fills the buffer.
    const DWORD size = GetFullPathNameW(typed.c_str(), 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(typed.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return std::nullopt;
    full.resize(length);
    return win::utf8(full);
}

namespace {
// Opens the file for the access asked, sharing nothing; the error when it cannot.
DWORD exclusiveOpenError(const std::wstring& path, DWORD access) {
    HANDLE file = CreateFileW(path.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(file);
    return ERROR_SUCCESS;
}

bool heldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }
}  // namespace

bool Win32FileSystem::fileInUse(const std::string& path) const {
    const std::wstring file = win::wide(path);
    const DWORD error = exclusiveOpenError(file, GENERIC_READ | GENERIC_WRITE);
    if (heldByAnother(error)) return true;
    // Access denied may be decided before the sharing test and so hide whether a program holds
    // the file: a read-only file, or one we may only read, is asked again for reading alone.
    // Whatever still refuses without a sharing violation (a folder, no right at all) no program
    // holds, and closing one would not help.
    if (error == ERROR_ACCESS_DENIED) return heldByAnother(exclusiveOpenError(file, GENERIC_READ));
    return false;
}

std::optional<std::uint64_t> Win32FileSystem::freeSpace(const std::string& folder) const {
    ULARGE_INTEGER available;
    // The folder itself, not its drive's root: a mounted volume or a share's quota answers there.
    if (!GetDiskFreeSpaceExW(win::wide(installer::pathInFolder(folder, "")).c_str(), &available, nullptr, nullptr))
        return std::nullopt;
    return available.QuadPart;
}

std::vector<std::string> Win32FileSystem::filesIn(const std::string& folder) const { return namesIn(folder, false); }

std::optional<std::string> Win32FileSystem::readFile(const std::string& path) const {
    HANDLE file = CreateFileW(win::wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> text;
    LARGE_INTEGER size;
    // Journals are a few kilobytes; anything far larger is not one.
    if (GetFileSizeEx(file, &size) && size.QuadPart <= kMaxReadFile) {
        std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD got = 0;
        if (bytes.empty() || (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                              got == bytes.size()))
            text = std::move(bytes);
    }
    CloseHandle(file);
    return text;
}

std::vector<std::string> Win32FileSystem::subfolders(const std::string& folder) const { return namesIn(folder, true); }

std::vector<std::string> Win32FileSystem::files(const std::string& folder) const { return namesIn(folder, false); }

std::vector<std::string> Win32FileSystem::drives() const {
    std::vector<std::string> found;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i)) found.push_back(std::string(1, char('A' + i)) + ":");
    return found;
}

}  // namespace win
