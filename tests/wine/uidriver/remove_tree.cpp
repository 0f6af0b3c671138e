// removeTree: depth first, stopping at the first entry that stays.
#include "remove_tree.hpp"

namespace testfiles {

std::optional<RemoveFailure> removeTree(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
        std::optional<RemoveFailure> failure;
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..") failure = removeTree(path + L"\\" + name);
            } while (!failure && FindNextFileW(search, &found));
            FindClose(search);
        }
        if (failure) return failure;
    }
    if (folder ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str())) return std::nullopt;
    return RemoveFailure{path, GetLastError()};
}

}  // namespace testfiles
