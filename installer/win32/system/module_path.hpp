// The file a loaded module was loaded from.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// The full path of MODULE's file (nullptr: the program's own), however long; empty when the
// system cannot tell.
std::wstring modulePath(HMODULE module);

}  // namespace win
