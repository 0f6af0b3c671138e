// Listing a folder without following what lies in it, digests read whole, empty folders removed
// one by one, and a link's target read through IShellLinkW.
#include "uninstall_files.hpp"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "sha256.hpp"
#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

// What is missing rather than unreadable: the uninstaller may go on without it.
bool meansNotThere(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

template <class Thing>
installer::Reading<Thing> failed(DWORD error) {
    if (meansNotThere(error)) return {};
    return {std::nullopt, systemError(error)};
}

struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

}  // namespace

installer::Reading<installer::FolderListing> Win32UninstallFiles::list(const std::string& folder) const {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(wide(folder + "\\*").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return failed<installer::FolderListing>(GetLastError());
    installer::FolderListing listing;
    DWORD error = ERROR_SUCCESS;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // A junction or a link to a folder counts as a folder of its own: never followed.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            listing.folders.push_back(utf8(name));
        else
            listing.files.push_back(utf8(name));
    } while (FindNextFileW(search, &found));
    error = GetLastError();
    FindClose(search);
    // A listing cut short is no listing: an uninstaller that took it for whole might empty a
    // folder it has not seen.
    if (error != ERROR_NO_MORE_FILES) return {std::nullopt, systemError(error)};
    return {listing, std::nullopt};
}

installer::Reading<installer::FileDigest> Win32UninstallFiles::digest(const std::string& path) const {
    const Handle file{CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) return failed<installer::FileDigest>(GetLastError());
    installer::FileDigest d;
    if (auto error = sha256OfFile(file.h, d.sha256, d.size)) return {std::nullopt, error};
    return {d, std::nullopt};
}

installer::Outcome Win32UninstallFiles::removeEmptyFolder(const std::string& path) {
    return outcomeOf(RemoveDirectoryW(wide(path).c_str()));
}

installer::Reading<std::string> Win32UninstallFiles::linkTarget(const std::string& linkPath) const {
    const std::wstring path = wide(linkPath);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return failed<std::string>(GetLastError());
    IShellLinkW* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&link));
    if (FAILED(result)) return {std::nullopt, systemError(static_cast<unsigned long>(result))};
    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) result = file->Load(path.c_str(), STGM_READ);
    // The target as stored, not one the shell resolves again: a link moved to another
    // installation's Holmar.exe is not this one's.
    wchar_t target[MAX_PATH] = {};
    if (SUCCEEDED(result)) result = link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    if (file) file->Release();
    link->Release();
    if (FAILED(result)) return {std::nullopt, systemError(static_cast<unsigned long>(result))};
    return {utf8(target), std::nullopt};
}

}  // namespace win
