// Win32FileSystem: files and folders by the W functions, names converted at this one border.
#include "file_system.hpp"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "../image_file_range.hpp"
#include "wide_text.hpp"

namespace mytools {

namespace {
// The names in a folder, sorted: its sub-folders or its files.
std::vector<std::string> namesIn(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const std::string pattern = (folder.back() == '\\' ? folder : folder + "\\") + "*";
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

// The copy from an image's file reads through a buffer of this size: all the memory it takes,
// however large the file.
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

struct ImageFileRange {
    HMODULE module;
    std::uint64_t offset;
};

// Where BYTES lie in the file of the loaded image that holds them: when they are file data of
// one of its sections, as the payload resources of a program are.
std::optional<ImageFileRange> imageFileRange(Bytes bytes) {
    MEMORY_BASIC_INFORMATION info;
    if (bytes.empty() || !VirtualQuery(bytes.data(), &info, sizeof info) || info.Type != MEM_IMAGE) return std::nullopt;
    const auto* base = static_cast<const std::uint8_t*>(info.AllocationBase);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
    // The file header and the section table lie alike in 32- and 64-bit images.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return std::nullopt;
    std::vector<SectionPlace> sections;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
        sections.push_back({section->VirtualAddress, section->Misc.VirtualSize, section->PointerToRawData,
                            section->SizeOfRawData});
    const auto offset = fileOffsetOfRange(sections, std::uint64_t(bytes.data() - base), bytes.size());
    if (!offset) return std::nullopt;
    return ImageFileRange{reinterpret_cast<HMODULE>(const_cast<std::uint8_t*>(base)), *offset};
}

std::wstring modulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

bool writeAll(HANDLE file, Bytes bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
}

// Copies SIZE bytes from OFFSET of the module's file into OUT with the system's own reads.
bool copyFromImageFile(HANDLE out, const ImageFileRange& range, std::size_t size) {
    const std::wstring path = modulePath(range.module);
    if (path.empty()) return false;
    HANDLE in = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(range.offset);
    bool ok = SetFilePointerEx(in, at, nullptr, FILE_BEGIN);
    std::vector<std::uint8_t> buffer(std::min(size, kCopyChunk));
    for (std::size_t left = size; ok && left > 0;) {
        const DWORD want = static_cast<DWORD>(std::min(left, buffer.size()));
        DWORD got = 0;
        ok = ReadFile(in, buffer.data(), want, &got, nullptr) && got == want && writeAll(out, Bytes(buffer.data(), want));
        left -= want;
    }
    CloseHandle(in);
    return ok;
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

bool Win32FileSystem::createFolder(const std::string& path) {
    return CreateDirectoryW(win::wide(path).c_str(), nullptr) != 0;
}

bool Win32FileSystem::writeFile(const std::string& path, Bytes bytes) {
    HANDLE file = CreateFileW(win::wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Bytes of a program's image, the payload, are copied from its file, as a file copy does:
    // written from the mapping, every page of it would first be faulted in, one by one, which
    // under Wine takes longer than the copy itself. Should that copy fail, they are written
    // from memory after all.
    const std::optional<ImageFileRange> range = imageFileRange(bytes);
    const bool ok =
        (range && copyFromImageFile(file, *range, bytes.size())) || ((!range || truncate(file)) && writeAll(file, bytes));
    // A close that fails loses data the system had buffered: that too is a failed write.
    const BOOL closed = CloseHandle(file);
    return ok && closed;
}

bool Win32FileSystem::deleteFile(const std::string& path) { return DeleteFileW(win::wide(path).c_str()) != 0; }

bool Win32FileSystem::renameFile(const std::string& from, const std::string& to) {
    return MoveFileW(win::wide(from).c_str(), win::wide(to).c_str()) != 0;
}

bool Win32FileSystem::replaceFile(const std::string& from, const std::string& to) {
    // One rename within the folder: the old file stays whole until the new one takes its place.
    // Write-through: the call returns only once the new name is on the disk.
    return MoveFileExW(win::wide(from).c_str(), win::wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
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

std::vector<std::string> Win32FileSystem::subfolders(const std::string& folder) const { return namesIn(folder, true); }

std::vector<std::string> Win32FileSystem::files(const std::string& folder) const { return namesIn(folder, false); }

std::vector<std::string> Win32FileSystem::drives() const {
    std::vector<std::string> found;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i)) found.push_back(std::string(1, char('A' + i)) + ":");
    return found;
}

}  // namespace mytools
