// The variants and their texts: the one switch, the welcome lines, what both windows read as
// made and after each switch, and the message tables that hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// A window as its user reads it: each control's caption, first as the control is made, then as
// each language switch leaves it. A switch sets only controls of the window, each once, in
// the window's order.
class Shown {
public:
    explicit Shown(std::vector<Id> controls) : controls_(std::move(controls)) {
        for (const Id c : controls_) captions_[c] = installer::storedText(c);
    }
    void switchTo(const std::vector<installer::ControlText>& texts) {
        auto next = controls_.begin();
        for (const installer::ControlText& t : texts) {
            const auto at = std::find(next, controls_.end(), t.control);
            ASSERT_NE(at, controls_.end()) << "set out of order, twice, or not a control here: " << t.text;
            captions_[t.control] = t.text;
            next = at + 1;
        }
    }
    Lines captions() const {
        Lines shown;
        for (const Id c : controls_) shown.push_back(captions_.at(c));
        return shown;
    }

private:
    std::vector<Id> controls_;
    std::map<Id, std::string> captions_;
};

// The main window's controls that carry a caption, in their order: the language selector's
// caption and items, the folder box, Browse, Next, Cancel and OK.
Shown mainWindow() {
    return Shown({Id::LanguageCaption, Id::LanguagePolish, Id::LanguageEnglish, Id::TargetFolder, Id::Browse, Id::Next,
                  Id::Cancel, Id::Ok});
}
// The shortcut dialog's: its caption, its group box, the two check boxes, Yes and No.
Shown shortcutDialog() {
    return Shown({Id::ShortcutCaption, Id::ShortcutGroup, Id::ShortcutDesktop, Id::ShortcutStartMenu, Id::Yes, Id::No});
}

const Lines kPolishMainWindow{"Wersja językowa:", "polska", "angielska", "Katalog docelowy instalacji:",
                              "Przeglądaj...", "Dalej", "Anuluj", "OK"};

// Before any switch both windows read as designed, in Polish; the shortcut dialog's No with its
// accelerator.
TEST(LanguageSwitch, TheWindowsAsMadeReadInPolish) {
    EXPECT_EQ(mainWindow().captions(), kPolishMainWindow);
    EXPECT_EQ(shortcutDialog().captions(),
              (Lines{"Skróty", "Utwórz skrot do progaramu:", "na Pulpicie", "w Menu Start", "Tak", "&Nie"}));
}

// This package: every caption of both windows in English, but OK, which no switch touches.
TEST(LanguageSwitch, TheCzechItemShowsBothWindowsInEnglish) {
    const auto texts = installer::textsFor(variant(installer::kCzechItem), "1.05.000");
    Shown main = mainWindow(), shortcut = shortcutDialog();
    main.switchTo(texts.mainWindow);
    shortcut.switchTo(texts.shortcutDialog);
    EXPECT_EQ(main.captions(), (Lines{"Language version:", "Polish", "English", "Target folder:", "Browse...", "Next",
                                      "Cancel", "OK"}));
    EXPECT_EQ(shortcut.captions(),
              (Lines{"Shorcut", "Create program shortcut:", "Desktop", "Start Menu", "Yes", "No"}));
}

// Back to Polish after English: no English caption is left anywhere; the switch's No has no
// accelerator.
TEST(LanguageSwitch, ThePolishItemAfterTheCzechOneLeavesNoEnglishCaption) {
    Shown main = mainWindow(), shortcut = shortcutDialog();
    for (const int item : {installer::kCzechItem, installer::kPolishItem}) {
        const auto texts = installer::textsFor(variant(item), "1.05.000");
        main.switchTo(texts.mainWindow);
        shortcut.switchTo(texts.shortcutDialog);
    }
    EXPECT_EQ(main.captions(), kPolishMainWindow);
    EXPECT_EQ(shortcut.captions(),
              (Lines{"Skróty", "Utwórz skrot do progaramu:", "na Pulpicie", "w Menu Start", "Tak", "Nie"}));
}

// Each licence dialog speaks its own language; the Cancel of the English one has its accelerator.
TEST(LicenceDialogs, EachIsMadeWithTheTextsOfItsLanguage) {
    struct Expect {
        Language language;
        const char *caption, *accept, *decline, *next, *cancel, *question;
    };
    const Expect dialogs[] = {
        {Language::Polish, "Umowa licencyjna", "akceptuję umowę", "nie akceptuję", "&Dalej", "Anuluj",
         "Czy akceptujesz umowę licencyjną?"},
        {Language::English, "Licence agreement", "Accept", "Do not accept", "&Next", "C&ancel",
         "Do you accept the licence agreement?"},
    };
    for (const Expect& d : dialogs) {
        const installer::LicenceTexts texts = installer::licenceTexts(d.language);
        EXPECT_STREQ(texts.caption, d.caption);
        EXPECT_STREQ(texts.accept, d.accept);
        EXPECT_STREQ(texts.decline, d.decline);
        EXPECT_STREQ(texts.next, d.next);
        EXPECT_STREQ(texts.cancel, d.cancel);
        EXPECT_STREQ(texts.question, d.question);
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

// The boxes before the window is used speak the item's language, and English (the preset
// Czech variant's) for an item the switch does not have.
TEST(Variants, BoxesSpeakTheItemsLanguageOrThePresetOne) {
    const struct {
        int item;
        Language expected;
    } cases[] = {{0, Language::Polish}, {1, Language::English}, {-1, Language::English}, {2, Language::English}};
    for (const auto& c : cases) EXPECT_EQ(installer::boxLanguage(c.item), c.expected) << c.item;
}

// Every text a variant's windows and run can show is there in its language, and the Polish
// platform texts are there for both.
TEST(Messages, EachVariantHasEveryTextItShows) {
    const Id shown[] = {Id::LanguageCaption, Id::LanguagePolish, Id::LanguageEnglish, Id::TargetFolder, Id::Browse,
                        Id::Next, Id::Cancel, Id::Welcome, Id::VersionLine, Id::ShortcutCaption, Id::ShortcutGroup,
                        Id::ShortcutDesktop, Id::ShortcutStartMenu, Id::Yes, Id::No, Id::Copying, Id::Installed,
                        Id::CopyingFailed, Id::SetupFailed, Id::Exit, Id::FolderErrorOpening,
                        Id::FolderErrorClosing, Id::LicenceCaption, Id::LicenceAccept, Id::LicenceDecline,
                        Id::LicenceNext, Id::LicenceCancel, Id::LicenceQuestion};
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
                        Id::CreateFolderQuestion, Id::ChooserCannotCreate, Id::SystemError, Id::OutOfMemory,
                        Id::InternalError})
        EXPECT_STRNE(installer::platformText(id), "") << int(id);
    EXPECT_STREQ(installer::platformText(Id::ErrorTitle), "Błąd");
}

// Within a language each text stands at one id, but for the Cancel of the licence dialog,
// which the English dialog gives an accelerator.
TEST(Messages, NoTextTwiceInALanguage) {
    for (const Language language : {Language::Polish, Language::English}) {
        std::set<std::string> seen;
        for (int id = 0; id <= int(Id::InternalError); ++id) {
            const std::string text = installer::text(language, Id(id));
            if (text.empty() || Id(id) == Id::LicenceCancel) continue;
            EXPECT_TRUE(seen.insert(text).second) << text;
        }
    }
}

}  // namespace
