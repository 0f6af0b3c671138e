// The uninstaller's texts in the language of the installation it removes: the question, the
// closing box of each result, and the quiet form's refusals. UTF-8, lines split by "\r\n" as
// the system's boxes split them.
#pragma once

#include <string>
#include <vector>

#include "install_record.hpp"
#include "messages.hpp"
#include "uninstall_run.hpp"

namespace installer {

// The boxes' titles and the question's buttons.
struct UninstallTexts {
    const char* caption;       // the question's and the closing box's title
    const char* errorTitle;    // the platform's, Polish whatever the language
    const char* confirmTitle;  // the platform's, Polish whatever the language
    const char* yes;           // with the accelerator, as the platform's questions have theirs
    const char* no;
};
UninstallTexts uninstallTexts(Language language);

// The windows of the Czech variant speak English, those of the Polish variant Polish.
Language uninstallLanguage(RecordedVariant variant);

// "Remove Holmar 1.05.000 from C:\Program Files\Holmar?"
std::string uninstallQuestion(Language language, const std::string& packageVersion, const std::string& folder);

// The box that closes a run, whatever its result; logPath is named where the log tells more.
std::string uninstallResultText(Language language, const UninstallResult& result, const std::string& logPath);

std::string uninstallAlreadyRunningText(Language language);
std::string unknownArgumentText(Language language, const std::string& argument);

}  // namespace installer
