// The library search of the process, narrowed to the system folder.
#include "dll_search.hpp"

#include <windows.h>

namespace win {

void searchSystemFolderOnly() {
    // Looked up rather than imported: systems without it (before the 2011 update of Windows 7)
    // must still start the program.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const FARPROC proc = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    // Through the one pointer type that converts to any other without a warning.
    const auto setDefaultDllDirectories =
        reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(proc));
    if (!setDefaultDllDirectories || !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
}

}  // namespace win
