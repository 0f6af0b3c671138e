// Where the program's libraries may come from: the system folder only, never the folder the
// program was started from (a Downloads folder) nor the current one.
#pragma once

#include <windows.h>

namespace win {

// The first thing the program does, before any window or COM object exists: every library
// loaded from then on, by the system for us or by us, is looked for in the system folder
// alone. Where the system lacks SetDefaultDllDirectories, the current folder at least is taken
// out of the search. The few libraries that system components load late by paths of their own
// are then loaded ahead, by their full path in the system folder.
void searchSystemFolderOnly();

// A library of the system loaded by its full path in the system folder; nullptr where the system
// lacks it.
HMODULE loadSystemLibrary(const wchar_t* name);

// An entry of a library, looked up by name, as the function type Fn; nullptr where the library
// or the entry is missing (an older system).
template <typename Fn>
Fn entryOf(HMODULE library, const char* name) {
    // Through the one pointer type that converts to any other without a warning.
    return library ? reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace win
