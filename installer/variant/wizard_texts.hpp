// The texts of the main window and the shortcut dialog for a variant: the welcome lines and the
// controls the language switch sets, each named by the message id of its text; and those the
// licence dialog of a language and the folder chooser are made with. UTF-8.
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

// A licence dialog's texts, in its own language.
struct LicenceTexts {
    const char* caption;
    const char* accept;   // RadioButton1
    const char* decline;  // RadioButton2
    const char* next;     // BitBtn1
    const char* cancel;   // BitBtn2
    const char* question; // GroupBox1's name for screen readers: it shows no caption
};
LicenceTexts licenceTexts(installer::Language language);

// The folder chooser's texts: the platform's, Polish whatever the variant.
struct ChooserTexts {
    const char* caption;
    const char* nameLabel;
    const char* foldersLabel;
    const char* filesLabel;
    const char* drivesLabel;
    const char* ok;
    const char* cancel;
    // The box that asks before a folder is made.
    const char* confirmCaption;
    const char* confirmQuestion;
    const char* yes;
    const char* no;
};
ChooserTexts chooserTexts();

}  // namespace installer
