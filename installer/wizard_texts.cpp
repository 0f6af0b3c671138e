// The language tables of the main window and the shortcut dialog.
#include "wizard_texts.hpp"

namespace wizard {
namespace {

struct Row {
    TextSlot slot;
    const char* polish;
    const char* english;
    const char* stored = nullptr;  // when the designed text differs from the Polish one
};

const Row kControlTexts[] = {
    {TextSlot::RG1Caption, "Wersja językowa:", "Language version:"},
    {TextSlot::RG1Item0, "polska", "Polish"},
    {TextSlot::RG1Item1, "angielska", "English"},
    {TextSlot::GroupBox1, "Katalog docelowy instalacji:", "Target folder:"},
    {TextSlot::Button1, "Przeglądaj...", "Browse..."},
    {TextSlot::BtnDalej, "Dalej", "Next"},
    {TextSlot::BtnKoniec, "Anuluj", "Cancel"},
    {TextSlot::Form3Caption, "Skróty", "Shorcut"},
    {TextSlot::Form3GroupBox1, "Utwórz skrot do progaramu:", "Create program shortcut:"},
    {TextSlot::Form3CheckBox1, "na Pulpicie", "Desktop"},
    {TextSlot::Form3CheckBox2, "w Menu Start", "Start Menu"},
    {TextSlot::Form3BitBtn1, "Tak", "Yes"},
    {TextSlot::Form3BitBtn2, "Nie", "No", "&Nie"},
};

// The welcome lines before the one that carries the version.
const char* const kPolishWelcome[] = {" ", "Witamy w programie instalacyjnym", "programu adnimistarcji i nadzoru",
                                      "central alarmowych", "Torvane", " ", "HOLMAR", " "};
const char* const kEnglishWelcome[] = {" ", " ", "This will install administration", "and supervision software",
                                       "of security system control panels", " ", "Morva Torvane S/M/L/XL", " ",
                                       "- HOLMAR -", " "};

}  // namespace

std::optional<LanguageTexts> textsFor(int languageItem, const std::string& packageVersion) {
    if (languageItem != kPolish && languageItem != kEnglish) return std::nullopt;
    const bool polish = languageItem == kPolish;
    LanguageTexts texts;
    if (polish) {
        texts.welcomeLines.assign(std::begin(kPolishWelcome), std::end(kPolishWelcome));
        texts.welcomeLines.push_back("wersja " + packageVersion);
    } else {
        texts.welcomeLines.assign(std::begin(kEnglishWelcome), std::end(kEnglishWelcome));
        texts.welcomeLines.push_back("version " + packageVersion + " Czech");
    }
    for (const Row& row : kControlTexts) texts.controls.push_back({row.slot, polish ? row.polish : row.english});
    return texts;
}

const char* storedText(TextSlot slot) {
    for (const Row& row : kControlTexts)
        if (row.slot == slot) return row.stored ? row.stored : row.polish;
    return "";
}

}  // namespace wizard
