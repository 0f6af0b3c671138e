// The texts of the main window and the shortcut dialog for a variant: the welcome lines and the
// controls the language switch sets, each named by the message id of its text. UTF-8.
#pragma once

#include <string>
#include <vector>

#include "messages.hpp"
#include "variant.hpp"

namespace installer {

struct ControlText {
    installer::MessageId control;
    const char* text;
};

struct LanguageTexts {
    std::vector<std::string> welcomeLines;   // the memo, in order; a blank line is " "
    std::vector<ControlText> mainWindow;     // in the order they are set
    std::vector<ControlText> shortcutDialog;  // handed to the shortcut dialog, in the order they are set
};

LanguageTexts textsFor(const installer::Variant& variant, const std::string& packageVersion);

// The text a control is made with, before the first language switch: the Polish one, as the
// windows were designed, but for the shortcut dialog's No, which has its accelerator.
const char* storedText(installer::MessageId control);

}  // namespace installer
