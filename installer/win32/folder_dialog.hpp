// The folder chooser of Browse, with its Polish texts.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ui {

// Opens on startFolder; gives the chosen folder, created at once with its parents when it was
// new and the user agreed, or nothing when cancelled.
std::optional<std::string> chooseFolder(HWND owner, const std::string& startFolder);

}  // namespace ui
