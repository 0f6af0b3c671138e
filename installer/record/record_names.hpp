// The names an install record may hold: the folder as a canonical full path, and file names
// that stay inside it and name the very file the system would open.
#pragma once

#include <string>
#include <string_view>

namespace installer {

// "C:\Program Files\Holmar" or "\\server\share\Holmar": absolute, no trailing "\" (a drive's
// root keeps its own), no "." or ".." or empty part, no "/", and nothing the folder rule refuses.
bool isCanonicalFullFolder(std::string_view folder);

enum class RelativeNameFault {
    None,
    OutOfFolder,  // absolute, on a drive, climbing with "..", or with an empty or "." part
    BadName,      // a character the system refuses, a device's name, a part the system would rename
};

// Whether a file name, relative to the folder with "\" between its parts, names a file in it.
RelativeNameFault relativeNameFault(std::string_view name);

// Where the uninstall of the installation in `folder` (canonical) keeps its journal and what it
// moves aside: the folder's parent, on the same volume (a move aside is a rename) and outside the
// folder it removes. Setup looks there too for what a stopped uninstall left.
std::string uninstallJournalFolderFor(std::string_view folder);

}  // namespace installer
