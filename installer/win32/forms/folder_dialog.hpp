// The folder chooser of Browse, with its Polish texts.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "folder_chooser.hpp"
#include "ports.hpp"

namespace win {

// Whether a new folder may be made: one the installation would refuse is not.
using MayCreate = std::function<bool(const std::string& folder)>;

// Opens on startFolder and shows the folders' tree; gives the chosen folder, created at once in
// fs with its parents when it was new, the user agreed and mayCreate allows it, or nothing when
// cancelled.
std::optional<std::string> chooseFolder(HWND owner, const std::string& startFolder, const installer::FolderSource& folders,
                                        installer::FileSystem& fs, const MayCreate& mayCreate);

}  // namespace win
