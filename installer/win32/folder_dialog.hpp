// The folder chooser of Browse, with its Polish texts.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ui {

// Opens on startFolder; gives the chosen folder, created at once with its parents when it was
// new and the user agreed, or nothing when cancelled.
std::optional<std::string> chooseFolder(HWND owner, const std::string& startFolder);

// A question with two buttons of our own texts; true for the first.
bool askYesNo(HWND owner, const std::string& title, const std::string& question, const std::string& yes,
              const std::string& no);

}  // namespace ui
