// The run's target folder: every file, the locale value's name and the links by its one
// canonical form, and a folder the rule refuses taking the folder-error path with nothing made.
#include <gtest/gtest.h>

#include "run_bench.hpp"

namespace {

using namespace runbench;

// Every path the run handed the file system, the registry and the shortcut dialog.
Lines pathsUsed(const Lines& log) {
    Lines paths;
    for (const std::string& entry : log) {
        for (const char* prefix : {"write ", "replace ", "delete ", "rename ", "mkdir ", "shortcutDialog "})
            if (entry.rfind(prefix, 0) == 0) paths.push_back(entry.substr(std::string(prefix).size()));
        if (entry.rfind("setString ", 0) == 0) paths.push_back(entry.substr(10, entry.find(" = ") - 10));
    }
    return paths;
}

// Forms the system resolves to C:\target (the current folder is C:\work).
TEST(RunFolder, EveryFileTheLocaleValueAndTheLinksUseTheCanonicalForm) {
    for (const char* typed : {"C:\\target\\", "C:/target", "C:\\\\target//", "C:\\work\\..\\target", "..\\target",
                              "\\target", "C:\\target\\."}) {
        Installer r;
        EXPECT_EQ(r.click(1, typed), 1) << typed;
        const Lines paths = pathsUsed(r.fs.log);
        ASSERT_FALSE(paths.empty());
        for (const std::string& path : paths)
            EXPECT_TRUE(path == kTarget || path.rfind(kTarget + "\\", 0) == 0) << typed << " gave " << path;
        for (const std::string& path : paths) EXPECT_EQ(path.find("\\\\", 1), std::string::npos) << path;
        EXPECT_EQ(r.registry.value(installer::kLocalesKey, at("Holmar.exe")), "DLL") << typed;
        EXPECT_EQ(only(r.fs.log, {"shortcutDialog"}), Lines{"shortcutDialog " + kTarget}) << typed;
        EXPECT_EQ(r.content("Holmar.exe"), "Holmar.exe") << typed;
    }
}

// A folder that does not exist yet is made in its canonical form, before the licence.
TEST(RunFolder, AMissingFolderIsMadeByItsCanonicalForm) {
    Installer r;
    EXPECT_EQ(r.click(1, "C:/Morva//Holmar/"), 1);
    EXPECT_EQ(only(r.fs.log, {"mkdir", "licence"}), (Lines{"mkdir C:\\Morva", "mkdir C:\\Morva\\Holmar", "licence English"}));
    EXPECT_TRUE(r.fs.files.count("C:\\Morva\\Holmar\\Holmar.exe"));
}

const std::string k317 = "C:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b') + "\\" + std::string(111, 'c');
// 229 is the longest folder whose longest path (a side name of the install record,
// "~install.record.TAG.new~") fits.
const std::string k230 = "C:\\" + std::string(227, 'l');

struct RefusedCase {
    const char* why;
    std::string typed;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.why; }

const RefusedCase kRefused[] = {
    {"TrailingFullStop", "C:\\Holmar."},
    {"TrailingBlank", "C:\\Holmar "},
    {"FullStopInTheMiddle", "C:\\Holmar.\\x"},
    {"ColonAfterAFolder", "C:\\Holmar:x"},
    {"DeviceName", "C:\\Morva\\CON"},
    {"DeviceNameWithExtension", "C:\\nul.txt\\Holmar"},
    {"Forbidden", "C:\\Hol?mar"},
    {"FolderOf317", k317},
    {"FilesBeyondMaxPath", k230},
    {"Nothing", ""},
};

class RefusedFolder : public testing::TestWithParam<RefusedCase> {};

// The licence first, as for any folder that cannot be made; then the error box with the folder
// as typed; nothing made or written, and the window ready again.
TEST_P(RefusedFolder, TakesTheFolderErrorPathWithNothingMade) {
    Installer r;
    const std::string typed = GetParam().typed;
    EXPECT_EQ(r.click(1, typed), std::nullopt);
    EXPECT_EQ(r.fs.log, (Lines{"disableLanguageSelector", "running", "licence English",
                               "folderError Unable to create folder: " + typed + ". \rChose another one.", "ready"}));
    EXPECT_EQ(r.fs.folders, (std::set<std::string>{"C:", "C:\\target"}));
    EXPECT_TRUE(r.fs.files.empty());
    EXPECT_TRUE(r.registry.keys.empty());
    EXPECT_EQ(r.window.memo, Lines{"welcome"});

    // Declined, the licence ends the run as quietly; still nothing is made.
    Installer declined;
    declined.window.acceptLicence = false;
    EXPECT_EQ(declined.click(1, typed), std::nullopt);
    EXPECT_EQ(declined.fs.log, (Lines{"disableLanguageSelector", "running", "licence English", "ready"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFolder, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.why); });

// One character less than the refused length installs, every path within MAX_PATH.
TEST(RunFolder, TheLongestFolderThatFitsInstalls) {
    Installer r;
    const std::string folder = "C:\\" + std::string(226, 'l');
    EXPECT_EQ(r.click(1, folder), 1);
    EXPECT_TRUE(r.fs.files.count(folder + "\\Holmar.exe"));
    EXPECT_EQ(r.registry.value(installer::kLocalesKey, folder + "\\Holmar.exe"), "DLL");
}

// Browse asks the same rule before it makes a new folder, with the package's names deciding the
// length.
TEST(RunFolder, BrowseAndTheRunJudgeAFolderAlike) {
    fakes::FileSystem fs;
    const fakes::Resources resources = packageResources();
    const auto judge = [&](int item, const std::string& typed) {
        return installer::judgeFolder(*installer::variantFor(item), resources, fs, typed).fault;
    };
    EXPECT_EQ(judge(1, "C:\\Holmar."), installer::FolderFault::EndsInDotOrBlank);
    EXPECT_EQ(judge(1, "C:/Holmar/"), installer::FolderFault::None);
    EXPECT_EQ(judge(1, "C:\\" + std::string(226, 'l')), installer::FolderFault::None);
    EXPECT_EQ(judge(1, "C:\\" + std::string(227, 'l')), installer::FolderFault::TooLong);
    EXPECT_EQ(installer::judgeFolder(*installer::variantFor(1), resources, fs, "C:/Holmar/").folder, "C:\\Holmar");
}

// A package without Q51_server.exe or a help file: its longest name is a module's, shorter than
// the side names of the variant's own file steps and of the install record.
fakes::Resources modulesOnlyPackage() {
    fakes::Resources resources;
    resources.add(installer::resourceNameFor("file.lst"), "Halvery.cz\r\nfile.lst\r\nHolmar.cz\r\nHolmar.exe\r\n1.05.000");
    for (const char* name : {"Halvery.cz", "Holmar.cz", "Holmar.exe"}) resources.add(installer::resourceNameFor(name), name);
    return resources;
}

// The longest folder that fits with such a package: the Czech variant renames Halvery.cz to
// "Halvery.dll", which lies there as "Halvery.dll.TAG.old~" (25 characters) while the old one
// is aside; the Polish one moves leftovers such as "Karvoste.hlp" aside ("Karvoste.hlp.TAG.old~",
// 26). The payload's own longest side name ("Halvery.cz.TAG.new~") has 24; the record's
// ("~install.record.TAG.new~") 29, longer than either, so it decides for both variants.
TEST(RunFolder, TheSideNamesOfTheVariantsRenamesAndLeftoversCount) {
    fakes::FileSystem fs;
    const fakes::Resources resources = modulesOnlyPackage();
    struct Case {
        int item;
        std::size_t longestFolder;
    };
    for (const Case c : {Case{1, 259 - 1 - 29}, Case{0, 259 - 1 - 29}}) {
        const std::string fits = "C:\\" + std::string(c.longestFolder - 3, 'l');
        const auto judge = [&](const std::string& typed) {
            return installer::judgeFolder(*installer::variantFor(c.item), resources, fs, typed).fault;
        };
        EXPECT_EQ(judge(fits), installer::FolderFault::None) << c.item;
        EXPECT_EQ(judge(fits + "l"), installer::FolderFault::TooLong) << c.item;
    }

    // The run refuses that folder too, and installs into the one a character shorter.
    Installer r;
    r.resources = modulesOnlyPackage();
    const std::string folder = "C:\\" + std::string(229 - 3, 'l');
    EXPECT_EQ(r.click(1, folder + "l"), std::nullopt);
    EXPECT_EQ(only(r.fs.log, {"folderError"}).size(), 1u);
    EXPECT_EQ(r.click(1, folder), 1);
    EXPECT_EQ(r.fs.text(folder + "\\Halvery.dll"), "Halvery.cz");
}

// After a refused folder another one may be chosen and Next pressed again.
TEST(RunFolder, AfterARefusedFolderAnotherInstalls) {
    Installer r;
    EXPECT_EQ(r.click(1, "C:\\target."), std::nullopt);
    EXPECT_EQ(r.click(1, "C:\\target"), 1);
    EXPECT_TRUE(r.has("Holmar.exe"));
}

}  // namespace
