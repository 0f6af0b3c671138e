// The texts of the installation run in its two variants (item 0 Polish, item 1 Czech), as data. UTF-8.
#pragma once

#include <string>

namespace setuprun {

struct RunTexts {
    const char* copying;                 // the memo line while the files are written
    const char* success;                 // the memo line after a successful run
    const char* copyingFailed;           // code -333
    const char* czechSwitchFailed;       // code -444; nullptr where the variant cannot produce it
    const char* registryFailed;          // code -222; nullptr where the variant cannot produce it
    const char* closing;                 // after the failure line
    const char* cancelCaption;           // BtnKoniec after a failure
    const char* folderErrorOpening;      // before the folder
    const char* folderErrorClosing;      // on the box's second line
};

// The platform's title of the folder error box, the same in both variants.
inline constexpr const char* kFolderErrorTitle = "Błąd";

// The texts of a language item; nullptr for an item that has no variant.
const RunTexts* runTextsFor(int languageItem);

// The failure line of a result code; empty for a code the variant does not report.
std::string failureLine(const RunTexts& texts, int resultCode);

// The folder error box's message: opening text, folder, ". ", a lone carriage return, closing text.
std::string folderErrorMessage(const RunTexts& texts, const std::string& targetFolder);

}  // namespace setuprun
