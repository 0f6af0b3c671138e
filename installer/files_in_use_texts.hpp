// The texts of the box that names the files in use, per variant, as data, and its message. UTF-8.
#pragma once

#include <string>
#include <vector>

namespace mytools {

struct FilesInUseTexts {
    const char* opening;  // before the names
    const char* closing;  // after them: what to do, with the box's buttons Retry and Cancel
};

// The Czech variant speaks English; the Polish one Polish, naming the buttons as a Polish system
// labels them.
inline constexpr FilesInUseTexts kFilesInUseEnglish{
    "These files are in use by a running program:",
    "Close the program and press Retry, or press Cancel.",
};
inline constexpr FilesInUseTexts kFilesInUsePolish{
    "Następujące pliki są używane przez uruchomiony program:",
    "Zamknij ten program i naciśnij „Ponów próbę” albo naciśnij „Anuluj”.",
};

// The opening line, the names one a line, the closing line; lines end with CR LF.
std::string filesInUseMessage(const FilesInUseTexts& texts, const std::vector<std::string>& names);

}  // namespace mytools
