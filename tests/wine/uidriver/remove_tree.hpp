// Removing a file or a folder with everything in it: for the driver's scripts, the Windows
// tests and the benchmarks that write into folders of their own.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace testfiles {

// What could not be removed, and the system's error code for it.
struct RemoveFailure {
    std::wstring path;
    DWORD error = 0;
};

// Removes PATH: a file, or a folder with all it holds, read-only entries included; a link to
// a folder is removed, not followed. Nothing when PATH is gone, or was never there.
std::optional<RemoveFailure> removeTree(const std::wstring& path);

}  // namespace testfiles
