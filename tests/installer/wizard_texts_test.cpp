// The variants and their texts: the one switch, the welcome lines, the control texts of both
// windows, the designed texts, and the message tables that hold them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "messages.hpp"
#include "variant.hpp"
#include "wizard_texts.hpp"

namespace {

using Id = installer::MessageId;
using installer::Language;
using Lines = std::vector<std::string>;

const installer::Variant& variant(int item) {
    const installer::Variant* v = installer::variantFor(item);
    if (!v) throw std::invalid_argument("no variant for item " + std::to_string(item));
    return *v;
}

std::string textOf(const std::vector<installer::ControlText>& controls, Id control) {
    for (const auto& c : controls)
        if (c.control == control) return c.text;
    return "<missing>";
}

TEST(LanguageSwitch, EnglishItemGivesTheElevenLinesEndingWithTheCzechVersion) {
    EXPECT_EQ(installer::textsFor(variant(1), "1.05.000").welcomeLines,
              (Lines{" ", " ", "This will install administration", "and supervision software",
                     "of security system control panels", " ", "Morva Torvane S/M/L/XL", " ", "- HOLMAR -", " ",
                     "version 1.05.000 Czech"}));
}

TEST(LanguageSwitch, PolishItemGivesNineLinesEndingWithTheVersion) {
    EXPECT_EQ(installer::textsFor(variant(0), "2.0").welcomeLines,
              (Lines{" ", "Witamy w programie instalacyjnym", "programu adnimistarcji i nadzoru", "central alarmowych",
                     "Torvane", " ", "HOLMAR", " ", "wersja 2.0"}));
}

// A version that itself holds the placeholder is shown as it is.
TEST(LanguageSwitch, VersionIsPutInOnce) {
    EXPECT_EQ(installer::textsFor(variant(0), "{}").welcomeLines.back(), "wersja {}");
    EXPECT_EQ(installer::textsFor(variant(1), "").welcomeLines.back(), "version  Czech");
}

// Both columns, and the text each control is made with before the first switch: the Polish
// one as designed, with the No button's accelerator.
TEST(LanguageSwitch, ControlTextsOfBothWindowsInTheirOrder) {
    struct Expect {
        Id control;
        const char* polish;
        const char* english;
        const char* stored = nullptr;  // when not the Polish one
    };
    const Expect mainWindow[] = {
        {Id::LanguageCaption, "Wersja językowa:", "Language version:"},
        {Id::LanguagePolish, "polska", "Polish"},
        {Id::LanguageEnglish, "angielska", "English"},
        {Id::TargetFolder, "Katalog docelowy instalacji:", "Target folder:"},
        {Id::Browse, "Przeglądaj...", "Browse..."},
        {Id::Next, "Dalej", "Next"},
        {Id::Cancel, "Anuluj", "Cancel"},
    };
    const Expect shortcutDialog[] = {
        {Id::ShortcutCaption, "Skróty", "Shorcut"},
        {Id::ShortcutGroup, "Utwórz skrot do progaramu:", "Create program shortcut:"},
        {Id::ShortcutDesktop, "na Pulpicie", "Desktop"},
        {Id::ShortcutStartMenu, "w Menu Start", "Start Menu"},
        {Id::Yes, "Tak", "Yes"},
        {Id::No, "Nie", "No", "&Nie"},
    };
    const auto pl = installer::textsFor(variant(0), "x"), en = installer::textsFor(variant(1), "x");
    const auto check = [](const auto& expected, const std::vector<installer::ControlText>& polish,
                          const std::vector<installer::ControlText>& english) {
        ASSERT_EQ(polish.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(polish[i].control, expected[i].control) << i;
            EXPECT_EQ(english[i].control, expected[i].control) << i;
            EXPECT_EQ(textOf(polish, expected[i].control), expected[i].polish);
            EXPECT_EQ(textOf(english, expected[i].control), expected[i].english);
            const char* stored = expected[i].stored ? expected[i].stored : expected[i].polish;
            EXPECT_STREQ(installer::storedText(expected[i].control), stored);
        }
    };
    check(mainWindow, pl.mainWindow, en.mainWindow);
    check(shortcutDialog, pl.shortcutDialog, en.shortcutDialog);
}

// Each licence dialog speaks its own language; the Cancel of the English one has its accelerator.
TEST(LicenceDialogs, EachIsMadeWithTheTextsOfItsLanguage) {
    struct Expect {
        Language language;
        const char *caption, *accept, *decline, *next, *cancel;
    };
    const Expect dialogs[] = {
        {Language::Polish, "Umowa licencyjna", "akceptuję umowę", "nie akceptuję", "&Dalej", "Anuluj"},
        {Language::English, "Licence agreement", "Accept", "Do not accept", "&Next", "C&ancel"},
    };
    for (const Expect& d : dialogs) {
        const installer::LicenceTexts texts = installer::licenceTexts(d.language);
        EXPECT_STREQ(texts.caption, d.caption);
        EXPECT_STREQ(texts.accept, d.accept);
        EXPECT_STREQ(texts.decline, d.decline);
        EXPECT_STREQ(texts.next, d.next);
        EXPECT_STREQ(texts.cancel, d.cancel);
    }
}

// The folder chooser is the platform's: Polish for either variant.
TEST(FolderChooserTexts, AreThePlatformsPolishOnes) {
    const installer::ChooserTexts texts = installer::chooserTexts();
    EXPECT_STREQ(texts.caption, "Wybierz folder");
    EXPECT_STREQ(texts.nameLabel, "&Nazwa folderu:");
    EXPECT_STREQ(texts.foldersLabel, "&Foldery:");
    EXPECT_STREQ(texts.filesLabel, "&Pliki: (*.*)");
    EXPECT_STREQ(texts.drivesLabel, "Dyski:");
    EXPECT_STREQ(texts.ok, "OK");
    EXPECT_STREQ(texts.cancel, "Anuluj");
    EXPECT_STREQ(texts.confirmCaption, "Potwierdź");
    EXPECT_STREQ(texts.confirmQuestion, "Wybrany folder nie istnieje. Utworzyć go?");
    EXPECT_STREQ(texts.yes, "&Tak");
    EXPECT_STREQ(texts.no, "&Nie");
}

TEST(Variants, OnlyTheTwoItemsOfTheSwitchHaveOne) {
    for (int item : {-1, 2, 7}) EXPECT_EQ(installer::variantFor(item), nullptr) << item;
    EXPECT_EQ(variant(installer::kPolishItem).language, Language::Polish);
    EXPECT_EQ(variant(installer::kPolishItem).licence, installer::Licence::Polish);
    EXPECT_EQ(variant(installer::kCzechItem).language, Language::English);
    EXPECT_EQ(variant(installer::kCzechItem).licence, installer::Licence::English);
}

// Every text a variant's windows and run can show is there in its language, and the Polish
// platform texts are there for both.
TEST(Messages, EachVariantHasEveryTextItShows) {
    const Id shown[] = {Id::LanguageCaption, Id::LanguagePolish, Id::LanguageEnglish, Id::TargetFolder, Id::Browse,
                        Id::Next, Id::Cancel, Id::Welcome, Id::VersionLine, Id::ShortcutCaption, Id::ShortcutGroup,
                        Id::ShortcutDesktop, Id::ShortcutStartMenu, Id::Yes, Id::No, Id::Copying, Id::Installed,
                        Id::CopyingFailed, Id::SetupFailed, Id::Exit, Id::FolderErrorOpening,
                        Id::FolderErrorClosing, Id::LicenceCaption, Id::LicenceAccept, Id::LicenceDecline,
                        Id::LicenceNext, Id::LicenceCancel};
    for (const Language language : {Language::Polish, Language::English})
        for (const Id id : shown)
            EXPECT_STRNE(installer::text(language, id), "") << int(language) << " " << int(id);
    // Only the Czech variant renames modules and writes the locale value.
    for (const Id id : {Id::CzechSwitchFailed, Id::RegistryFailed}) {
        EXPECT_STRNE(installer::text(Language::English, id), "");
        EXPECT_STREQ(installer::text(Language::Polish, id), "");
    }
    for (const Id id : {Id::Ok, Id::YesKey, Id::NoKey, Id::ErrorTitle, Id::ChooserCaption, Id::ChooserName,
                        Id::ChooserFolders, Id::ChooserFiles, Id::ChooserDrives, Id::ConfirmCaption,
                        Id::CreateFolderQuestion})
        EXPECT_STRNE(installer::platformText(id), "") << int(id);
    EXPECT_STREQ(installer::platformText(Id::ErrorTitle), "Błąd");
}

// Within a language each text stands at one id, but for the Cancel of the licence dialog,
// which the English dialog gives an accelerator.
TEST(Messages, NoTextTwiceInALanguage) {
    for (const Language language : {Language::Polish, Language::English}) {
        std::set<std::string> seen;
        for (int id = 0; id <= int(Id::CreateFolderQuestion); ++id) {
            const std::string text = installer::text(language, Id(id));
            if (text.empty() || Id(id) == Id::LicenceCancel) continue;
            EXPECT_TRUE(seen.insert(text).second) << text;
        }
    }
}

}  // namespace
