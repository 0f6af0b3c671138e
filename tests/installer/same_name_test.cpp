// File names compared as the system compares them: capitals and small letters are one, the
// accented letters of Czech and Polish names included, and different letters stay different.
#include <gtest/gtest.h>

#include "same_name.hpp"

namespace {

TEST(SameName, TakesCapitalsAndSmallLettersForOne) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Holmar.exe", "HOLMAR.EXE", true},
        {"help\\Příručka.txt", "HELP\\PŘÍRUČKA.TXT", true},
        {"łódź żółć", "ŁÓDŹ ŻÓŁĆ", true},
        {"ďťň ěů", "ĎŤŇ ĚŮ", true},
        {"ÿ", "Ÿ", true},
        {"Holmar.exe", "Holmar.ex", false},
        {"a", "á", false},
        {"l", "ł", false},
        {"z", "ž", false},
        {"ź", "ż", false},
        {"÷", "×", false},  // neither is a letter
        {"\xC5", "\xC5", true},
        {"\xC5", "\xC4", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(installer::sameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(installer::sameName(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(SameName, FoldsToCapitals) {
    EXPECT_EQ(installer::foldedName("Příručka žluťoučká.txt"), "PŘÍRUČKA ŽLUŤOUČKÁ.TXT");
    EXPECT_EQ(installer::foldedName("Łódź"), "ŁÓDŹ");
}

}  // namespace
