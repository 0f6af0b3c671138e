// The run's journal: what it writes reads back the same, and anything else is refused, so a
// damaged or foreign file is never taken for a list of things to undo.
#include <gtest/gtest.h>

#include "fakes.hpp"
#include "install_transaction.hpp"
#include "journal.hpp"

namespace {

using installer::Journal;
using installer::JournalEntry;
using Kind = JournalEntry::Kind;

const Journal kJournal{"0a1b2c3d",
                       {{Kind::Stage, "help\\Holmar.hlp", {}, false, {}},
                        {Kind::Place, "Holmar.exe", {}, true, {}},
                        {Kind::Remove, "211.XXX", {}, false, {}},
                        {Kind::Rename, "Holmar.cz", "Holmar.dll", false, {}},
                        {Kind::LocaleValue, "C:\\Żółw 100%\\Holmar.exe", "SOFTWARE\\Borland\\Locales", true,
                         "a\tb\r\nc"}}};

const std::string kText =
    "HOLMAR-SETUP-JOURNAL 1\n"
    "tag\t0a1b2c3d\n"
    "stage\thelp\\Holmar.hlp\n"
    "place\t1\tHolmar.exe\n"
    "remove\t211.XXX\n"
    "rename\t0\tHolmar.cz\tHolmar.dll\n"
    "locale\tSOFTWARE\\Borland\\Locales\tC:\\Żółw 100%25\\Holmar.exe\t1\ta%09b%0D%0Ac\n"
    "end\n";

TEST(Journal, WritesOneLineAnEntryWithFieldsThatCannotSplitEscaped) {
    EXPECT_EQ(installer::journalText(kJournal), kText);
    EXPECT_EQ(installer::parseJournal(kText), kJournal);
}

TEST(Journal, AnEmptyJournalReadsBack) {
    const Journal empty{"ffffffff", {}};
    EXPECT_EQ(installer::parseJournal(installer::journalText(empty)), empty);
}

TEST(Journal, RefusesWhatItDidNotWrite) {
    struct Case {
        const char* why;
        std::string text;
    };
    const auto replaced = [](const std::string& what, const std::string& with) {
        std::string text = kText;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short before its end", kText.substr(0, kText.size() - 4)},
        {"no line end after end", kText.substr(0, kText.size() - 1)},
        {"another header", replaced("JOURNAL 1", "JOURNAL 2")},
        {"a tag of seven digits", replaced("0a1b2c3d", "0a1b2c3")},
        {"a tag in capitals", replaced("0a1b2c3d", "0A1B2C3D")},
        {"an unknown kind", replaced("remove\t", "erase\t")},
        {"a flag other than 0 or 1", replaced("place\t1", "place\t2")},
        {"a field too many", replaced("remove\t211.XXX", "remove\t211.XXX\tx")},
        {"a field too few", replaced("\tHolmar.dll", "")},
        {"an empty name", replaced("remove\t211.XXX", "remove\t")},
        {"an escape cut short", replaced("%25", "%2")},
        {"an escape of a plain byte", replaced("100%25", "100%41")},
        {"an escape in small letters", replaced("%0D", "%0d")},
        {"a raw control byte", replaced("Holmar.exe\n", "Holmar.exe\r\n")},
        {"lines after end", kText + "stage\tx\nend\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(installer::parseJournal(c.text), std::nullopt) << c.why;
}

// The Apps & features entry's key and values, a string's and a number's old data among them.
Journal appsJournal() {
    JournalEntry text{Kind::AppsValue, "DisplayName", "SOFTWARE\\Uninstall\\Holmar-F63BAEC3", true, "Holmar\t1"};
    JournalEntry number{Kind::AppsValue, "NoRepair", "SOFTWARE\\Uninstall\\Holmar-F63BAEC3", true, {}};
    number.oldType = installer::RegistryValue::Type::Dword;
    number.oldNumber = 4294967295u;
    return {"0a1b2c3d",
            {{Kind::AppsKey, {}, "SOFTWARE\\Uninstall\\Holmar-F63BAEC3", true, {}},
             text,
             number,
             {Kind::AppsValue, "NoModify", "SOFTWARE\\Uninstall\\Holmar-F63BAEC3", false, {}}}};
}

const std::string kAppsText =
    "HOLMAR-SETUP-JOURNAL 1\n"
    "tag\t0a1b2c3d\n"
    "appskey\tSOFTWARE\\Uninstall\\Holmar-F63BAEC3\t1\n"
    "appsvalue\tSOFTWARE\\Uninstall\\Holmar-F63BAEC3\tDisplayName\t1\ts\tHolmar%091\n"
    "appsvalue\tSOFTWARE\\Uninstall\\Holmar-F63BAEC3\tNoRepair\t1\td\t4294967295\n"
    "appsvalue\tSOFTWARE\\Uninstall\\Holmar-F63BAEC3\tNoModify\t0\ts\t\n"
    "end\n";

TEST(Journal, TheAppsEntryReadsBackWithItsOldStringsAndNumbers) {
    EXPECT_EQ(installer::journalText(appsJournal()), kAppsText);
    EXPECT_EQ(installer::parseJournal(kAppsText), appsJournal());
}

TEST(Journal, RefusesAnAppsEntryItDidNotWrite) {
    const auto replaced = [](const std::string& what, const std::string& with) {
        std::string text = kAppsText;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"a key's flag other than 0 or 1", replaced("Holmar-F63BAEC3\t1\n", "Holmar-F63BAEC3\t2\n")},
        {"a key without its flag", replaced("Holmar-F63BAEC3\t1\n", "Holmar-F63BAEC3\n")},
        {"an empty key", replaced("appskey\tSOFTWARE\\Uninstall\\Holmar-F63BAEC3", "appskey\t")},
        {"an empty value name", replaced("\tNoModify\t", "\t\t")},
        {"a type other than s or d", replaced("\td\t", "\tx\t")},
        {"a number beyond 32 bits", replaced("4294967295", "4294967296")},
        {"a number with a sign", replaced("4294967295", "-1")},
        {"a number with a leading zero", replaced("4294967295", "04294967")},
        {"an empty number", replaced("4294967295", "")},
        {"a value without its old data", replaced("\t0\ts\t\n", "\t0\ts\n")},
    };
    for (const auto& [why, text] : cases) EXPECT_EQ(installer::parseJournal(text), std::nullopt) << why;
}

// A file that looks like a journal by its name but is none, or names another run's tag, is
// left where it is: nothing is undone by it.
TEST(UndoStoppedRuns, LeavesAFileThatIsNoJournalOfItsOwnAlone) {
    for (const std::string& text : {std::string("not a journal"),
                                    installer::journalText({"00000001", {{Kind::Place, "Holmar.exe", {}, false, {}}}})}) {
        fakes::FileSystem fs;
        fakes::CallLog calls;
        fakes::Registry registry{calls};
        fakes::Log log;
        fs.files["C:\\target\\~setup.0000abcd.journal"] = fakes::bytes(text);
        fs.files["C:\\target\\Holmar.exe"] = fakes::bytes("mine");
        const auto before = fs.files;
        EXPECT_TRUE(installer::undoStoppedRuns(fs, registry, log, "C:\\target"));
        EXPECT_EQ(fs.files, before);
    }
}

}  // namespace
