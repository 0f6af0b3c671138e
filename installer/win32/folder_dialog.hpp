// The folder chooser of Browse, with its Polish texts.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "../folder_chooser.hpp"
#include "../ports.hpp"

namespace ui {

// Opens on startFolder and shows the folders' tree; gives the chosen folder, created at once in
// fs with its parents when it was new and the user agreed, or nothing when cancelled.
std::optional<std::string> chooseFolder(HWND owner, const std::string& startFolder, const wizard::FolderSource& folders,
                                        mytools::FileSystem& fs);

}  // namespace ui
