// The library search of the process, narrowed to the system folder, and the libraries that
// are loaded ahead from there.
#include "dll_search.hpp"

#include <windows.h>

#include <string>

#include "MyToolsWin32.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

// Libraries the system's own components load late, while the windows draw (themes and their
// blending), by delayed imports. Such an import need not go through the search narrowed here:
// Wine's looks in the program's folder first, whatever the process asked for. Loaded ahead by
// their full system path, they are found already loaded when the delayed import comes.
constexpr const wchar_t* kLoadedAhead[] = {L"uxtheme.dll", L"msimg32.dll"};

}  // namespace

HMODULE loadSystemLibrary(const wchar_t* name) {
    const std::string folder = win::GetSystemDir();
    if (folder.empty()) return nullptr;
    const std::wstring path = wide(folder) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void searchSystemFolderOnly() {
    // Looked up rather than imported: systems without it (before the 2011 update of Windows 7)
    // must still start the program.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories =
        entryOf<SetDefaultDllDirectoriesFn>(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (!setDefaultDllDirectories || !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
    // A system without one simply goes on without it, as it would have anyway.
    for (const wchar_t* name : kLoadedAhead) loadSystemLibrary(name);
}

}  // namespace win
