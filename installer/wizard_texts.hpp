// Every text of the main window and of the shortcut dialog in the two languages of the
// language switch (item 0 Polish, item 1 English), as data. UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wizard {

enum class TextSlot {
    RG1Caption,
    RG1Item0,
    RG1Item1,
    GroupBox1,
    Button1,
    BtnDalej,
    BtnKoniec,
    Form3Caption,
    Form3GroupBox1,
    Form3CheckBox1,
    Form3CheckBox2,
    Form3BitBtn1,
    Form3BitBtn2,
};

struct SlotText {
    TextSlot slot;
    const char* text;
};

struct LanguageTexts {
    std::vector<std::string> welcomeLines;  // the memo, in order; a blank line is " "
    std::vector<SlotText> controls;         // in the order they are set
};

inline constexpr int kPolish = 0;
inline constexpr int kEnglish = 1;

// The texts for a language item; nothing for any other index (the switch then changes nothing).
std::optional<LanguageTexts> textsFor(int languageItem, const std::string& packageVersion);

// The text a control is made with, before the first language switch: the Polish one, as the
// windows were designed.
const char* storedText(TextSlot slot);

}  // namespace wizard
