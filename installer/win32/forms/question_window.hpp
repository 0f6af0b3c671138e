// The question window: a question with two buttons of our own texts, for the folder chooser's
// confirmation (the platform's message box would answer in the system's language).
#pragma once

#include <windows.h>

#include <string>

namespace win {

// True for the first button (IDYES), false for the second, Escape or the close box (IDNO).
bool askYesNo(HWND owner, const std::string& title, const std::string& question, const std::string& yes,
              const std::string& no);

}  // namespace win
