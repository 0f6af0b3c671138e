#include <gtest/gtest.h>

#include "wizard_texts.hpp"

namespace {

using wizard::TextSlot;
using Lines = std::vector<std::string>;

std::string textOf(const wizard::LanguageTexts& t, TextSlot slot) {
    for (const auto& c : t.controls)
        if (c.slot == slot) return c.text;
    return "<missing>";
}

TEST(LanguageSwitch, EnglishItemGivesTheElevenLinesEndingWithTheCzechVersion) {
    const auto t = wizard::textsFor(1, "1.05.000");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->welcomeLines,
              (Lines{" ", " ", "This will install administration", "and supervision software",
                     "of security system control panels", " ", "Morva Torvane S/M/L/XL", " ", "- HOLMAR -", " ",
                     "version 1.05.000 Czech"}));
}

TEST(LanguageSwitch, PolishItemGivesNineLinesEndingWithTheVersion) {
    const auto t = wizard::textsFor(0, "2.0");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->welcomeLines, (Lines{" ", "Witamy w programie instalacyjnym", "programu adnimistarcji i nadzoru",
                                      "central alarmowych", "Torvane", " ", "HOLMAR", " ", "wersja 2.0"}));
}

// Both columns, and the text each control is made with before the first switch: the Polish
// one as designed, with the No button's accelerator.
TEST(LanguageSwitch, ControlTextsOfBothColumnsInTheirOrder) {
    struct Expect {
        TextSlot slot;
        const char* polish;
        const char* english;
        const char* stored = nullptr;  // when not the Polish one
    };
    const Expect expected[] = {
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
    const auto pl = wizard::textsFor(0, "x"), en = wizard::textsFor(1, "x");
    ASSERT_TRUE(pl && en);
    ASSERT_EQ(pl->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(pl->controls[i].slot, expected[i].slot) << i;
        EXPECT_EQ(textOf(*pl, expected[i].slot), expected[i].polish);
        EXPECT_EQ(textOf(*en, expected[i].slot), expected[i].english);
        const char* stored = expected[i].stored ? expected[i].stored : expected[i].polish;
        EXPECT_STREQ(wizard::storedText(expected[i].slot), stored);
    }
}

TEST(LanguageSwitch, AnyOtherItemChangesNothing) {
    for (int item : {-1, 2, 7}) EXPECT_FALSE(wizard::textsFor(item, "1.0")) << item;
}

}  // namespace
