// Where the program's libraries may come from: the system folder only, never the folder the
// program was started from (a Downloads folder) nor the current one.
#pragma once

namespace win {

// The first thing the program does, before any window or COM object exists: every library
// loaded from then on, by the system for us or by us, is looked for in the system folder
// alone. Where the system lacks SetDefaultDllDirectories, the current folder at least is taken
// out of the search.
void searchSystemFolderOnly();

}  // namespace win
