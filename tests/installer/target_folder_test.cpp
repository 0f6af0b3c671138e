// The target-folder rule over the fake file system's resolution: names refused as typed, the
// canonical folder of those accepted, and the length limits on both sides of each boundary.
#include <gtest/gtest.h>

#include "MyTools.hpp"
#include "fakes.hpp"
#include "full_path_cases.hpp"
#include "target_folder.hpp"

namespace {

using installer::FolderFault;
using Names = std::vector<std::string>;

// The package's list and the Czech variant's rename destinations. The longest path is a side
// name of "Q51_server.exe" ("Q51_server.exe.0a1b2c3d.new~"): 28 characters after the folder and its "\".
const Names kWritten{"Halvery.cz", "file.lst", "Q51_server.exe", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"};
const Names kRenamedTo{"Holmar.dll", "Halvery.dll"};

const char* nameOf(FolderFault f) {
    switch (f) {
        case FolderFault::None: return "None";
        case FolderFault::Empty: return "Empty";
        case FolderFault::Unresolvable: return "Unresolvable";
        case FolderFault::NoShare: return "NoShare";
        case FolderFault::DeviceName: return "DeviceName";
        case FolderFault::ForbiddenCharacter: return "ForbiddenCharacter";
        case FolderFault::EndsInDotOrBlank: return "EndsInDotOrBlank";
        case FolderFault::TooLong: return "TooLong";
    }
    return "?";
}

struct TypedCase {
    std::string typed;
    FolderFault fault;
    std::string folder;  // the canonical folder when accepted
};

TEST(TargetFolder, NamesAsTypedAndTheCanonicalFolderOfThoseAccepted) {
    const TypedCase cases[] = {
        {"C:\\Program Files\\Holmar", FolderFault::None, "C:\\Program Files\\Holmar"},
        {"C:/Program Files//Holmar/", FolderFault::None, "C:\\Program Files\\Holmar"},
        {"C:\\a\\.\\b\\..\\Holmar\\", FolderFault::None, "C:\\a\\Holmar"},
        {"C:\\..\\..", FolderFault::None, "C:\\"},
        {"C:\\", FolderFault::None, "C:\\"},
        {"Holmar", FolderFault::None, "C:\\work\\Holmar"},
        {"..\\Holmar", FolderFault::None, "C:\\Holmar"},
        {"\\Holmar", FolderFault::None, "C:\\Holmar"},
        {"D:Holmar", FolderFault::None, "D:\\Holmar"},
        {"c:Holmar", FolderFault::None, "C:\\work\\Holmar"},
        {"\\\\server\\share", FolderFault::None, "\\\\server\\share"},
        {"\\\\server\\share\\", FolderFault::None, "\\\\server\\share"},
        {"\\\\server\\share\\..\\Holmar", FolderFault::None, "\\\\server\\share\\Holmar"},
        {"//server/share/Holmar", FolderFault::None, "\\\\server\\share\\Holmar"},
        {"C:\\ Holmar\\a.b\\.x", FolderFault::None, "C:\\ Holmar\\a.b\\.x"},
        {"C:\\Zabezpečení\\Složka", FolderFault::None, "C:\\Zabezpečení\\Složka"},
        // Names that only begin like a device's.
        {"C:\\CONSOLE\\COM10\\LPT0\\NULL.txt\\AUXILIARY\\PRN1\\COMx", FolderFault::None,
         "C:\\CONSOLE\\COM10\\LPT0\\NULL.txt\\AUXILIARY\\PRN1\\COMx"},

        {"", FolderFault::Empty, ""},
        {"\\\\server", FolderFault::NoShare, ""},
        {"\\\\server\\", FolderFault::NoShare, ""},
        {"\\\\", FolderFault::NoShare, ""},
        // Server and share as the system reads them, between single separators: a doubled one
        // leaves the share or the server empty ("\\\x\y" is share "x" of no server).
        {"\\\\server\\\\ ", FolderFault::NoShare, ""},
        {"\\\\server\\\\share\\Holmar", FolderFault::NoShare, ""},
        {"\\\\\\x\\y...\\Holmar", FolderFault::NoShare, ""},

        {"C:\\CON", FolderFault::DeviceName, ""},
        {"C:\\con\\Holmar", FolderFault::DeviceName, ""},
        {"C:\\Holmar\\Nul.txt", FolderFault::DeviceName, ""},
        {"C:\\aux .log\\x", FolderFault::DeviceName, ""},
        {"C:\\x\\prn", FolderFault::DeviceName, ""},
        {"C:\\x\\COM1", FolderFault::DeviceName, ""},
        {"C:\\x\\com9.a.b", FolderFault::DeviceName, ""},
        {"C:\\LPT1", FolderFault::DeviceName, ""},
        {"C:\\lpt9.dat", FolderFault::DeviceName, ""},
        {"C:\\COM\xC2\xB9", FolderFault::DeviceName, ""},
        {"C:\\LPT\xC2\xB3.x", FolderFault::DeviceName, ""},
        {"CON", FolderFault::DeviceName, ""},
        {"C:CON", FolderFault::DeviceName, ""},
        {"\\\\server\\share\\NUL", FolderFault::DeviceName, ""},
        {"\\\\.\\pipe", FolderFault::DeviceName, ""},
        // The console's input and output: the system resolves "C:\x\CONIN$" to "\\.\CONIN$".
        {"C:\\x\\CONIN$", FolderFault::DeviceName, ""},
        {"C:\\x\\conout$.txt\\y", FolderFault::DeviceName, ""},

        {"C:\\a<b", FolderFault::ForbiddenCharacter, ""},
        {"C:\\a>b", FolderFault::ForbiddenCharacter, ""},
        {"C:\\a\"b", FolderFault::ForbiddenCharacter, ""},
        {"C:\\a|b", FolderFault::ForbiddenCharacter, ""},
        {"C:\\a?b", FolderFault::ForbiddenCharacter, ""},
        {"C:\\a*", FolderFault::ForbiddenCharacter, ""},
        {"C:\\a\tb", FolderFault::ForbiddenCharacter, ""},
        {"C:\\a\x1f", FolderFault::ForbiddenCharacter, ""},
        {std::string("C:\\a\0b", 6), FolderFault::ForbiddenCharacter, ""},
        {"C:\\Holmar:stream", FolderFault::ForbiddenCharacter, ""},
        {"C:\\Holmar\\x:", FolderFault::ForbiddenCharacter, ""},
        {"C::\\Holmar", FolderFault::ForbiddenCharacter, ""},
        {"1:\\Holmar", FolderFault::ForbiddenCharacter, ""},
        {":\\Holmar", FolderFault::ForbiddenCharacter, ""},
        {" C:\\Holmar", FolderFault::ForbiddenCharacter, ""},
        {"\\\\?\\C:\\Holmar", FolderFault::ForbiddenCharacter, ""},
        {"\\\\server:1\\share", FolderFault::ForbiddenCharacter, ""},

        // The system drops these full stops and blanks: the files would land in "C:\Holmar".
        {"C:\\Holmar.", FolderFault::EndsInDotOrBlank, ""},
        {"C:\\Holmar ", FolderFault::EndsInDotOrBlank, ""},
        {"C:\\Holmar. .\\", FolderFault::EndsInDotOrBlank, ""},
        {"C:\\Holmar.\\x", FolderFault::EndsInDotOrBlank, ""},
        {"C:\\Holmar \\x", FolderFault::EndsInDotOrBlank, ""},
        {"C:\\a\\...", FolderFault::EndsInDotOrBlank, ""},
        {"C:\\   ", FolderFault::EndsInDotOrBlank, ""},
        {"Holmar.", FolderFault::EndsInDotOrBlank, ""},
        {"\\\\server\\share\\x.", FolderFault::EndsInDotOrBlank, ""},
    };
    for (const TypedCase& c : cases) {
        fakes::FileSystem fs;
        const installer::FolderVerdict v = installer::judgeTargetFolder(fs, c.typed, kWritten, kRenamedTo);
        EXPECT_STREQ(nameOf(v.fault), nameOf(c.fault)) << testing::PrintToString(c.typed);
        EXPECT_EQ(v.folder, c.folder) << testing::PrintToString(c.typed);
    }
}

// The fake resolves as the system does; the same table holds the real one under Wine.
TEST(TargetFolder, TheFakeResolvesFullPathsAsTheSystemDoes) {
    fakes::FileSystem fs;
    fs.currentFolder = fullpathcases::kCurrentFolder;
    for (const fullpathcases::Case& c : fullpathcases::cases())
        EXPECT_EQ(fs.fullPath(c.typed), std::optional<std::string>(c.full)) << c.typed;
}

TEST(TargetFolder, AFolderTheSystemCannotResolveIsRefused) {
    struct Unresolving : fakes::FileSystem {
        std::optional<std::string> fullPath(const std::string&) const override { return std::nullopt; }
    } fs;
    EXPECT_EQ(installer::judgeTargetFolder(fs, "C:\\Holmar", kWritten, kRenamedTo).fault, FolderFault::Unresolvable);
}

// A full folder of exactly `length` characters of the wide API: "C:\" and parts of `unit`
// (one character of the wide API, however many bytes), at most 100 a part.
std::string folderOfLength(std::size_t length, const std::string& unit = "a") {
    std::string folder = "C:\\";
    std::size_t units = 3, inPart = 0;
    while (units < length) {
        if (inPart == 100 && units + 1 < length) {
            folder += '\\';
            inPart = 0;
        } else {
            folder += unit;
            ++inPart;
        }
        ++units;
    }
    return folder;
}

struct LengthCase {
    const char* why;
    std::string folder;
    Names written;
    Names renamedTo;
    FolderFault fault;
};

TEST(TargetFolder, EveryInstalledPathFitsInMaxPathOnBothSidesOfTheBoundary) {
    const std::string czech = "\xC4\x8D";           // č: two bytes, one unit
    const std::string beyondBmp = "\xF0\x9F\x98\x80";  // four bytes, two units (a surrogate pair)
    const LengthCase cases[] = {
        // 230 + "\" + "Q51_server.exe.0a1b2c3d.new~" = 259.
        {"the package, longest side name fits", folderOfLength(230), kWritten, kRenamedTo, FolderFault::None},
        {"the package, one character more", folderOfLength(231), kWritten, kRenamedTo, FolderFault::TooLong},
        {"a folder of 317 characters", folderOfLength(317), kWritten, kRenamedTo, FolderFault::TooLong},
        // Counted in units of the wide API, not in bytes or characters.
        {"Czech letters count once", folderOfLength(230, czech), kWritten, kRenamedTo, FolderFault::None},
        {"Czech letters, one more", folderOfLength(231, czech), kWritten, kRenamedTo, FolderFault::TooLong},
        {"a pair counts twice", "C:\\" + beyondBmp + std::string(225, 'a'), kWritten, kRenamedTo, FolderFault::None},
        {"a pair, one more", "C:\\" + beyondBmp + std::string(226, 'a'), kWritten, kRenamedTo, FolderFault::TooLong},
        // A rename destination longer than every written name: its backup name
        // ("rrr...r.0a1b2c3d.old~", 44 characters) counts.
        {"rename destination's backup fits", folderOfLength(259 - 1 - 44), {"a"}, {std::string(30, 'r')},
         FolderFault::None},
        {"rename destination's backup, one more", folderOfLength(259 - 1 - 43), {"a"}, {std::string(30, 'r')},
         FolderFault::TooLong},
        // The side name ("wwwwwwwwww.0a1b2c3d.new~", 24 characters) counts even when the final name would fit.
        {"side name fits", folderOfLength(259 - 1 - 24), {std::string(10, 'w')}, {}, FolderFault::None},
        {"final name fits, side name not", folderOfLength(259 - 1 - 23), {std::string(10, 'w')}, {},
         FolderFault::TooLong},
        // The journal ("~setup.0a1b2c3d.journal", 23 characters) is written beside even the shortest file.
        {"journal fits", folderOfLength(259 - 1 - 23), {"a"}, {}, FolderFault::None},
        {"journal, one more", folderOfLength(259 - 1 - 22), {"a"}, {}, FolderFault::TooLong},
        // A folder itself must leave CreateDirectoryW room for a short name.
        {"folder of 247", folderOfLength(247), {}, {}, FolderFault::None},
        {"folder of 248", folderOfLength(248), {}, {}, FolderFault::TooLong},
        // In a sub-folder, the side name ("help\\holmar.hlp.0a1b2c3d.new~", 29 characters) binds
        // before the sub-folder's own limit.
        {"file in a sub-folder fits", folderOfLength(229), {"help\\holmar.hlp"}, {}, FolderFault::None},
        {"file in a sub-folder, one more", folderOfLength(230), {"help\\holmar.hlp"}, {}, FolderFault::TooLong},
    };
    for (const LengthCase& c : cases) {
        const installer::FolderVerdict v = installer::judgeTargetFolder(c.folder, c.folder, c.written, c.renamedTo);
        EXPECT_STREQ(nameOf(v.fault), nameOf(c.fault)) << c.why;
        EXPECT_EQ(v.folder, c.fault == FolderFault::None ? c.folder : "") << c.why;
    }
}

// The typed form may be short and its full form long: the length is the full form's.
TEST(TargetFolder, TheLengthIsTheFullFormsNotTheTypedOnes) {
    fakes::FileSystem fs;
    fs.currentFolder = folderOfLength(221);
    EXPECT_EQ(installer::judgeTargetFolder(fs, "abcdefghi", kWritten, kRenamedTo).fault, FolderFault::TooLong);
    EXPECT_EQ(installer::judgeTargetFolder(fs, "abcdefgh", kWritten, kRenamedTo).fault, FolderFault::None);
    // And a long typed form that resolves short is fine.
    const std::string climbs = "C:\\" + std::string(240, 'x') + "\\..\\Holmar";
    EXPECT_EQ(installer::judgeTargetFolder(fs, climbs, kWritten, kRenamedTo).folder, "C:\\Holmar");
}

TEST(TargetFolder, FilesGoUnderTheFolderWithOneSeparator) {
    EXPECT_EQ(installer::pathInFolder("C:\\Holmar", "Holmar.exe"), "C:\\Holmar\\Holmar.exe");
    EXPECT_EQ(installer::pathInFolder("C:\\", "Holmar.exe"), "C:\\Holmar.exe");
    EXPECT_EQ(installer::pathInFolder("\\\\server\\share", "help\\x.hlp"), "\\\\server\\share\\help\\x.hlp");
}

TEST(TargetFolder, WideLengthCountsUtf16Units) {
    EXPECT_EQ(installer::wideLength(""), 0u);
    EXPECT_EQ(installer::wideLength("C:\\Holmar"), 9u);
    EXPECT_EQ(installer::wideLength("Zabezpe\xC4\x8D" "en\xC3\xAD"), 11u);  // Zabezpečení
    EXPECT_EQ(installer::wideLength("\xE2\x82\xAC"), 1u);                 // €, three bytes
    EXPECT_EQ(installer::wideLength("a\xF0\x9F\x98\x80z"), 4u);
}

}  // namespace
