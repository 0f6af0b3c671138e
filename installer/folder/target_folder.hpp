// Whether a target folder can hold the installation: names the system refuses or rewrites, and
// the length every installed path must fit in. Portable; the system's resolution comes in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "paths.hpp"
#include "ports.hpp"

namespace installer {

// MAX_PATH less its terminating zero. The links and every program that is not long-path aware
// (Holmar among them) cannot use a longer path, so no installed file may have one.
inline constexpr std::size_t kMaxPathChars = 259;
// CreateDirectoryW keeps room for an 8.3 name in MAX_PATH (260 - 12, terminating zero included):
// a longer folder cannot be made, whatever goes into it.
inline constexpr std::size_t kMaxFolderChars = 247;

enum class FolderFault {
    None,
    Empty,               // nothing typed
    Unresolvable,        // the system gives no full form of it
    NoShare,             // "\\server" or "\\server\": a network path without a share holds no folder
    DeviceName,          // CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9, LPT1-9 as a part, with any
                         // extension, or "\\.\"
    ForbiddenCharacter,  // < > : " | ? * or a control character; ':' only right after the drive letter
    EndsInDotOrBlank,    // a part the system would silently rename: files would land elsewhere than named
    TooLong,             // the folder, or a file or sub-folder installed into it, does not fit in MAX_PATH
};

struct FolderVerdict {
    FolderFault fault = FolderFault::None;
    // When there is no fault: the full, canonical folder every file, the locale value's name and the
    // links are formed from. No trailing "\" except for a drive's root ("C:\").
    std::string folder;
};

// The rule. typed: the folder as the user gave it (the system rewrites some names, so only this
// form shows them); full: the system's full form of it (FileSystem::fullPath). written: every name
// the payload writes, relative to the folder (each also lies there under its temporary name while
// it is written); renamedTo: every other name the run renames a file to or moves one aside from
// (each also lies there under its backup name until the run ends).
FolderVerdict judgeTargetFolder(std::string_view typed, std::string_view full, const std::vector<std::string>& written,
                                const std::vector<std::string>& renamedTo);

// The same, with the full form asked of the file system.
FolderVerdict judgeTargetFolder(const FileSystem& fs, const std::string& typed, const std::vector<std::string>& written,
                                const std::vector<std::string>& renamedTo);

}  // namespace installer
