// The install record: what setup writes reads back the same, and anything else is refused with
// its reason, so that the uninstaller never acts on a damaged, foreign or forged list.
#include <gtest/gtest.h>

#include <string>

#include "install_record.hpp"
#include "record_names.hpp"
#include "package_check.hpp"

namespace {

using installer::InstallRecord;
using installer::RecordedVariant;
using installer::RecordFault;
using installer::RecordRefusal;

// The model record for the tests below. It must agree field for field with kText, which is its
// written form, so a change to one needs the same change in the other. The order differs: the user
// stands last here but is written ahead of the locale value. Its values exercise the format: the
// percent sign in the folder is written as %25, and the third file has a subfolder, accented
// letters and a size of 0.
const InstallRecord kRecord{
    1,
    "Holmar",
    "1.05.000",
    RecordedVariant::Czech,
    "C:\\Program Files\\Holmar 100%",
    {{"Holmar.exe", 1048576, "440efd9c9c58b8c969e6438563fa6c607e446acc9f1e1afc125956641e820448"},
     {"Halvery.dll", 16384, "7775a488b86e65d9b7e7372e0acdbb6030921c68bc99d3811bd5d037f026a024"},
     {"help\\Příručka.txt", 0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}},
    installer::RecordedLocaleValue{"SOFTWARE\\Borland\\Locales", "C:\\Program Files\\Holmar 100%\\Holmar.exe", "DLL"},
    {"S-1-5-21-1004336348-1177238915-682003330-1001", "Jan Novák"},
};

// The check's CRC-32 is zlib's of the lines above it.
const std::string kText =
    "HOLMAR-INSTALL-RECORD 1\n"
    "package\tHolmar\t1.05.000\n"
    "variant\tCzech\n"
    "folder\tC:\\Program Files\\Holmar 100%25\n"
    "user\tS-1-5-21-1004336348-1177238915-682003330-1001\tJan Novák\n"
    "locale\tSOFTWARE\\Borland\\Locales\tC:\\Program Files\\Holmar 100%25\\Holmar.exe\tDLL\n"
    "file\tHolmar.exe\t1048576\t440efd9c9c58b8c969e6438563fa6c607e446acc9f1e1afc125956641e820448\n"
    "file\tHalvery.dll\t16384\t7775a488b86e65d9b7e7372e0acdbb6030921c68bc99d3811bd5d037f026a024\n"
    "file\thelp\\Příručka.txt\t0\te3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
    "check\te3b53352\n";

// Must stay the exact last line of kText. A change to any line above it changes the checksum,
// which is then to be altered here, in kText and in the capitals case of the refusal table.
const std::string kCheckLine = "check\te3b53352\n";
// Cuts by length alone, 15 bytes here, without comparing the tail. The line end of the last file
// line stays in, because the checksum covers it too. The definition has to follow kText and
// kCheckLine, since globals of one source file are initialised in order.
const std::string kBody = kText.substr(0, kText.size() - kCheckLine.size());

// A text with a check that matches it, as a forger or a careless editor would make it: only its
// content can be refused.
std::string sealed(const std::string& body) {
    // Made on the first call and shared by all later ones.
    static const installer::Crc32 crc;
    const std::uint32_t value = crc({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(8, '0');
    // Takes four bits at a time from the top: for 0xe3b53352, i = 0 shifts by 28 and gives "e", i
    // = 7 shifts by 0 and gives "2". Small values keep their leading zeros, so there are always
    // eight digits, and in small letters, as the reader refuses the same check in capitals.
    for (int i = 0; i < 8; ++i) hex[std::size_t(i)] = kDigits[(value >> (28 - 4 * i)) & 0xF];
    return body + "check\t" + hex + "\n";
}

// Changes the first occurrence only, so the text sought has to be long enough to hit the intended
// line. "Holmar 100%25\n" with its line end finds the folder line, and could not match the locale
// line, where the same folder is followed by a file name.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The test
    // is marked failed and goes on, so the guard below is needed: replace at npos would throw.
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Seals the text anew after the change, so the check matches and the reader gets as far as the
// altered line. With replaced(kText, ...) the old check stays and the same change would be
// reported as DamagedCheck.
std::string refusedBody(const std::string& what, const std::string& with) { return sealed(replaced(kBody, what, with)); }

// Holds writer and reader each against the literal text. A round trip alone would still pass if
// both changed the format in the same way.
TEST(InstallRecord, WritesOneLineAFactAndAFileAndItsCheck) {
    EXPECT_EQ(installer::recordText(kRecord), kText);
    const auto reading = installer::readRecord(kText);
    // ASSERT ends the test here if the text was refused; std::get on the other alternative would
    // throw.
    ASSERT_TRUE(std::holds_alternative<InstallRecord>(reading));
    EXPECT_EQ(std::get<InstallRecord>(reading), kRecord);
}

// The seal above is the writer's own: a text sealed so is the text the record writes.
TEST(InstallRecord, TheTestsSealIsTheChecksOwn) { EXPECT_EQ(sealed(kBody), kText); }

// Round trips at the edges of what a record may hold, compared as whole records so that a field
// lost on the way shows.
TEST(InstallRecord, ReadsBackWhatItWrites) {
    InstallRecord bare = kRecord;
    // No file lines and no locale line at all: both may be absent, unlike the user or the folder,
    // whose absence is a MissingField.
    bare.files.clear();
    bare.locale.reset();
    bare.variant = RecordedVariant::Polish;
    InstallRecord awkward = kRecord;
    awkward.folder = "\\\\server\\share\\Holmar";
    awkward.user.name = "tab\there, line\r\nend, 100%, del\x7f";
    // Empty data is accepted, while an empty value name on the same line is refused as EmptyField.
    awkward.locale->data = "";
    // The largest 64-bit size; one more, 18446744073709551616, is in the refusal table as BadSize.
    awkward.files[0].size = 18446744073709551615u;
    InstallRecord onRoot = kRecord;
    // Only on a drive's root does the folder keep its closing separator; on a longer folder the
    // refusal table expects BadFolder for it.
    onRoot.folder = "D:\\";
    for (const InstallRecord& record : {bare, awkward, onRoot}) {
        const std::string text = installer::recordText(record);
        const auto reading = installer::readRecord(text);
        ASSERT_TRUE(std::holds_alternative<InstallRecord>(reading)) << text;
        EXPECT_EQ(std::get<InstallRecord>(reading), record) << text;
    }
}

TEST(InstallRecord, EscapesWhatCouldEndAFieldOrALine) {
    InstallRecord record = kRecord;
    record.user.name = "a\tb\r\nc%";
    const std::string text = installer::recordText(record);
    // Tab becomes %09, carriage return %0D, line feed %0A and the percent sign itself %25, with
    // capital hex digits. The search runs from the tab before the account to the line end, so
    // nothing unescaped can stand around the name unnoticed.
    EXPECT_NE(text.find("\tS-1-5-21-1004336348-1177238915-682003330-1001\ta%09b%0D%0Ac%25\n"), std::string::npos) << text;
}

TEST(InstallRecord, RefusesWhatItDidNotWriteAndSaysWhy) {
    // The line counts from 1 in the altered text, so an inserted or removed line shifts it.
    struct Case {
        const char* why;
        std::string text;
        RecordFault fault;
        std::size_t line;
    };
    // A well-formed digest for the added file lines, so that their place is what gets them refused
    // and not their content.
    const std::string holmarDigest = "440efd9c9c58b8c969e6438563fa6c607e446acc9f1e1afc125956641e820448";
    const Case cases[] = {
        {"empty", "", RecordFault::Foreign, 1},
        {"some other file", "[Setup]\nFolder=C:\\Holmar\n", RecordFault::Foreign, 1},
        {"a journal", replaced(kText, "INSTALL-RECORD 1", "SETUP-JOURNAL 1"), RecordFault::Foreign, 1},
        {"a version that is no number", refusedBody("RECORD 1", "RECORD one"), RecordFault::Foreign, 1},
        {"another format version", refusedBody("RECORD 1", "RECORD 2"), RecordFault::OtherVersion, 1},
        {"a byte changed", replaced(kText, "16384", "16385"), RecordFault::DamagedCheck, 10},
        {"its check in capitals", replaced(kText, "e3b53352", "E3B53352"), RecordFault::DamagedCheck, 10},
        {"no line end after the check", kText.substr(0, kText.size() - 1), RecordFault::DamagedCheck, 10},
        {"cut short before the check", kBody, RecordFault::DamagedCheck, 9},
        {"a line after the check", kText + "file\tx\t0\t" + holmarDigest + "\n", RecordFault::DamagedCheck, 11},
        {"a line of an unknown kind", refusedBody("variant", "shortcut\tdesktop\nvariant"), RecordFault::UnknownLine, 3},
        {"an empty line", refusedBody("variant", "\nvariant"), RecordFault::UnknownLine, 3},
        {"the variant ahead of the package", refusedBody("package\tHolmar\t1.05.000\nvariant\tCzech",
                                                         "variant\tCzech\npackage\tHolmar\t1.05.000"),
         RecordFault::LineOutOfPlace, 3},
        {"a file ahead of the locale value", refusedBody("locale\tSOFTWARE", "file\tx\t0\t" + holmarDigest + "\nlocale\tSOFTWARE"),
         RecordFault::LineOutOfPlace, 7},
        {"the variant twice", refusedBody("variant\tCzech\n", "variant\tCzech\nvariant\tPolish\n"),
         RecordFault::RepeatedField, 4},
        {"the locale value twice", refusedBody("file\tHolmar.exe", "locale\tK\tV\tD\nfile\tHolmar.exe"),
         RecordFault::RepeatedField, 7},
        {"no user", refusedBody("user\tS-1-5-21-1004336348-1177238915-682003330-1001\tJan Novák\n", ""),
         RecordFault::MissingField, 9},
        {"no folder", refusedBody("folder\tC:\\Program Files\\Holmar 100%25\n", ""), RecordFault::MissingField, 9},
        {"a file without its digest", refusedBody("\t16384\t7775a488b86e65d9b7e7372e0acdbb6030921c68bc99d3811bd5d037f026a024", "\t16384"),
         RecordFault::FieldCount, 8},
        {"a field too many", refusedBody("variant\tCzech", "variant\tCzech\tPolish"), RecordFault::FieldCount, 3},
        {"an escape cut short", refusedBody("Holmar 100%25\n", "Holmar 100%2\n"), RecordFault::BadEscape, 4},
        {"an escape of a plain byte", refusedBody("Jan Novák", "Jan%20Novák"), RecordFault::BadEscape, 5},
        {"an escape in small letters", refusedBody("Jan Novák", "Jan%0aNovák"), RecordFault::BadEscape, 5},
        {"no package name", refusedBody("package\tHolmar", "package\t"), RecordFault::EmptyField, 2},
        {"no user name", refusedBody("\tJan Novák", "\t"), RecordFault::EmptyField, 5},
        {"no value name", refusedBody("Locales\tC:\\Program Files\\Holmar 100%25\\Holmar.exe", "Locales\t"),
         RecordFault::EmptyField, 6},
        {"an unknown variant", refusedBody("variant\tCzech", "variant\tSlovak"), RecordFault::BadVariant, 3},
        {"a relative folder", refusedBody("folder\tC:\\", "folder\t"), RecordFault::BadFolder, 4},
        {"a folder on a drive's current folder", refusedBody("folder\tC:\\", "folder\tC:"), RecordFault::BadFolder, 4},
        {"a folder with a trailing separator", refusedBody("100%25\n", "100%25\\\n"), RecordFault::BadFolder, 4},
        {"a folder that climbs", refusedBody("Files\\Holmar", "Files\\..\\Holmar"), RecordFault::BadFolder, 4},
        {"a folder with forward slashes", refusedBody("C:\\Program Files\\Holmar 100%25\n", "C:/Program Files/Holmar\n"),
         RecordFault::BadFolder, 4},
        {"an account by name", refusedBody("S-1-5-21-1004336348-1177238915-682003330-1001", "Jan"),
         RecordFault::BadAccount, 5},
        {"an account cut short", refusedBody("-682003330-1001", "-"), RecordFault::BadAccount, 5},
        {"a file above the folder", refusedBody("file\tHalvery.dll", "file\t..\\Windows\\win.ini"),
         RecordFault::NameOutOfFolder, 8},
        {"a file climbing from a subfolder", refusedBody("file\tHalvery.dll", "file\thelp\\..\\..\\boot.ini"),
         RecordFault::NameOutOfFolder, 8},
        {"a file by its full path", refusedBody("file\tHalvery.dll", "file\tC:\\Windows\\win.ini"),
         RecordFault::NameOutOfFolder, 8},
        {"a file from the root", refusedBody("file\tHalvery.dll", "file\t\\Windows\\win.ini"), RecordFault::NameOutOfFolder, 8},
        {"a file by forward slashes", refusedBody("file\tHalvery.dll", "file\thelp/../../boot.ini"),
         RecordFault::NameOutOfFolder, 8},
        {"a doubled separator", refusedBody("help\\Příručka", "help\\\\Příručka"), RecordFault::NameOutOfFolder, 9},
        {"no file name", refusedBody("file\tHalvery.dll", "file\t"), RecordFault::EmptyField, 8},
        {"a device's name", refusedBody("file\tHalvery.dll", "file\tNUL.dll"), RecordFault::BadName, 8},
        {"a name the system drops a full stop of", refusedBody("file\tHalvery.dll", "file\tHalvery.dll."),
         RecordFault::BadName, 8},
        {"a wildcard", refusedBody("file\tHalvery.dll", "file\tHal*.dll"), RecordFault::BadName, 8},
        {"a file named twice", refusedBody("file\tHalvery.dll", "file\tHolmar.exe"), RecordFault::FileNamedTwice, 8},
        {"a file named twice in other capitals", refusedBody("file\tHalvery.dll", "file\tHOLMAR.EXE"),
         RecordFault::FileNamedTwice, 8},
        {"a file named twice in accented capitals", refusedBody("file\tHalvery.dll", "file\tHELP\\PŘÍRUČKA.TXT"),
         RecordFault::FileNamedTwice, 9},
        {"a size in words", refusedBody("\t16384\t", "\tsixteen\t"), RecordFault::BadSize, 8},
        {"a negative size", refusedBody("\t16384\t", "\t-1\t"), RecordFault::BadSize, 8},
        {"a size with a leading zero", refusedBody("\t16384\t", "\t016384\t"), RecordFault::BadSize, 8},
        {"a size past 64 bits", refusedBody("\t16384\t", "\t18446744073709551616\t"), RecordFault::BadSize, 8},
        {"no size", refusedBody("\t16384\t", "\t\t"), RecordFault::BadSize, 8},
        {"a digest in capitals", refusedBody("7775a488", "7775A488"), RecordFault::BadDigest, 8},
        {"a digest cut short", refusedBody("f026a024", "f026a02"), RecordFault::BadDigest, 8},
        {"a digest too long", refusedBody("f026a024", "f026a0240"), RecordFault::BadDigest, 8},
    };
    for (const Case& c : cases) {
        const auto reading = installer::readRecord(c.text);
        // Stops at the first text that is accepted, since there is no refusal to compare; a wrong
        // fault or line below lets the remaining cases run.
        ASSERT_TRUE(std::holds_alternative<RecordRefusal>(reading)) << c.why;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument.
        EXPECT_EQ(std::get<RecordRefusal>(reading), (RecordRefusal{c.fault, c.line})) << c.why;
    }
}

TEST(InstallRecord, ARefusalReadsAsItsLineAndReason) {
    // The number comes from the refusal and the wording from its fault; both are compared in full,
    // so rewording a reason means changing it here.
    EXPECT_EQ(installer::refusalText({RecordFault::FileNamedTwice, 8}), "line 8: a file named twice");
    EXPECT_EQ(installer::refusalText({RecordFault::DamagedCheck, 10}),
              "line 10: the record's check does not match: it is damaged or cut short");
}

}  // namespace

namespace {

// The uninstall's journal and aside copies lie in the folder's parent: on a drive's root the
// root itself, on a share the share.
TEST(InstallRecord, TheUninstallJournalLiesInTheFoldersParent) {
    EXPECT_EQ(installer::uninstallJournalFolderFor("C:\\Program Files\\Morva\\Holmar"), "C:\\Program Files\\Morva");
    // The separator stays on a root: "T:" alone would mean the current folder of that drive.
    EXPECT_EQ(installer::uninstallJournalFolderFor("T:\\Holmar"), "T:\\");
    // A share gets no closing separator, unlike a drive's root.
    EXPECT_EQ(installer::uninstallJournalFolderFor("\\\\server\\share\\Holmar"), "\\\\server\\share");
}

}  // namespace
