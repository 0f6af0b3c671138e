// The uninstall journal as a file: the text it writes for a run of every kind of step, and the
// texts its reader refuses, a stopped write's among them.
#include "uninstall_journal.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using installer::AppsEntryValue;
using installer::UninstallJournal;
using installer::UninstallJournalEntry;
using Kind = UninstallJournalEntry::Kind;

// One entry for each kind of step. The fields a kind has no use for stay empty, since the struct
// is filled by position: a move needs two paths, a folder one, and a locale value its name, user,
// key and data. The apps entry alone carries a list of values.
UninstallJournal everyKind() {
    UninstallJournalEntry move{Kind::Move, "C:\\Program Files\\Holmar\\Holmar.exe",
                               "C:\\Program Files\\1.Holmar.exe.0000abcd.old~", "", "", "", {}};
    UninstallJournalEntry folder{Kind::Folder, "C:\\Program Files\\Holmar", "", "", "", "", {}};
    UninstallJournalEntry value{Kind::LocaleValue, "C:\\Program Files\\Holmar\\Holmar.exe", "", "S-1-5-21-1-2-3-1001",
                                "SOFTWARE\\Borland\\Locales", "DLL", {}};
    UninstallJournalEntry apps{Kind::AppsEntry, "Holmar-1A2B3C4D", "", "", "", "",
                               {{"DisplayName", AppsEntryValue::Type::String, "Holmar 1.05.000 Czech", 0},
                                {"NoModify", AppsEntryValue::Type::Dword, "", 1}}};
    return UninstallJournal{"0000abcd", {move, folder, value, apps}};
}

// Spelled out by hand, so that the written form is held to a fixed text. Fields are parted by tabs
// and every line, the last too, ends in a line feed. The value line has its own order: user, key,
// name, data. An apps value takes three fields, such as NoModify, d, 1.
const std::string kEveryKindText =
    "HOLMAR-UNINSTALL-JOURNAL 1\n"
    "tag\t0000abcd\n"
    "move\tC:\\Program Files\\Holmar\\Holmar.exe\tC:\\Program Files\\1.Holmar.exe.0000abcd.old~\n"
    "folder\tC:\\Program Files\\Holmar\n"
    "value\tS-1-5-21-1-2-3-1001\tSOFTWARE\\Borland\\Locales\tC:\\Program Files\\Holmar\\Holmar.exe\tDLL\n"
    "apps\tHolmar-1A2B3C4D\tDisplayName\ts\tHolmar 1.05.000 Czech\tNoModify\td\t1\n"
    "end\n";

// The text is compared before it is read back, because a round trip alone would still pass if
// writer and reader changed together.
TEST(UninstallJournal, WritesEachKindOfStepAndReadsItBack) {
    EXPECT_EQ(installer::uninstallJournalText(everyKind()), kEveryKindText);
    const auto read = installer::parseUninstallJournal(kEveryKindText);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, everyKind());
    EXPECT_EQ(installer::uninstallJournalNameFor("0000abcd"), "~uninstall.0000abcd.journal");
}

TEST(UninstallJournal, RefusesWhatItDidNotWrite) {
    // Swaps the first match only. The sought text must occur, as replace throws when find returns
    // npos.
    const auto replaced = [](std::string from, std::string to) {
        std::string text = kEveryKindText;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Apart from the empty text, each case spoils the good text in one place, so a refusal can
    // only come from that place. Taking off 4 characters drops all of "end" and its line feed;
    // taking off 1 leaves "end" unfinished.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"nothing", ""},
        {"cut short before its end line", kEveryKindText.substr(0, kEveryKindText.size() - 4)},
        {"the end line without its line end", kEveryKindText.substr(0, kEveryKindText.size() - 1)},
        {"another format", replaced("JOURNAL 1", "JOURNAL 2")},
        {"setup's journal, not this one", replaced("HOLMAR-UNINSTALL-JOURNAL 1", "HOLMAR-SETUP-JOURNAL 1")},
        {"a tag in capitals", replaced("0000abcd\n", "0000ABCD\n")},
        {"an unknown step", replaced("folder\t", "tree\t")},
        {"a value without its data", replaced("\tDLL\n", "\n")},
        {"a number that is no number", replaced("\td\t1\n", "\td\tone\n")},
        {"a kind of value it never writes", replaced("\ts\tHolmar", "\tx\tHolmar")},
    };
    for (const auto& c : cases) EXPECT_FALSE(installer::parseUninstallJournal(c.text).has_value()) << c.what;
}

}  // namespace
