#include <gtest/gtest.h>

#include "MyTools.hpp"
#include "fakes.hpp"

namespace {

using Lines = std::vector<std::string>;
const std::string kTarget = "C:\\target";

// A package like the real one: a list naming itself, files of various names, a version.
struct Package {
    fakes::Resources resources;
    fakes::FileSystem fs;
    fakes::Gauge gauge;

    explicit Package(const std::string& list) {
        resources.add("FILE_LST", list)
            .add("HALVERY_CZ", "halvery bytes")
            .add("Q51_SERVER_EXE", "server")
            .add("HOLMAR_CNT", ":Base HOLMAR.HLP\r\n")
            .add("HOLMAR_CZ", "czech module")
            .add("HOLMAR_EXE", std::string("MZ\0\0exe", 7))
            .add("HOLMAR_HLP", "help")
            .add("HELP_HOLMAR_HLP", "help in a folder")
            .add("A_B_C_TXT", "deep");
    }
    bool install() { return installer::InstallPayload(resources, fs, gauge, kTarget); }
    bool has(const std::string& name) const { return fs.files.count(kTarget + "\\" + name) > 0; }
};

const std::string kPackageList =
    "Halvery.cz\r\nfile.lst\r\nQ51_server.exe\r\nHolmar.cnt\r\nHolmar.cz\r\nHolmar.exe\r\nHOLMAR.HLP\r\n1.05.000\r\n";

TEST(InstallPayload, WritesEveryListedFileByteForByteAndDeletesTheList) {
    Package p(kPackageList);
    ASSERT_EQ(kPackageList.size(), 95u);
    EXPECT_TRUE(p.install());
    // Each file with the bytes of its resource (HALVERY_CZ, Q51_SERVER_EXE, ...).
    const std::pair<std::string, std::string> expected[] = {
        {"Halvery.cz", "halvery bytes"}, {"Q51_server.exe", "server"},  {"Holmar.cnt", ":Base HOLMAR.HLP\r\n"},
        {"Holmar.cz", "czech module"},   {"Holmar.exe", std::string("MZ\0\0exe", 7)}, {"HOLMAR.HLP", "help"},
    };
    EXPECT_EQ(p.fs.files.size(), std::size(expected));
    for (const auto& [name, content] : expected) {
        ASSERT_TRUE(p.has(name)) << name;
        EXPECT_EQ(p.fs.text(kTarget + "\\" + name), content) << name;
    }
    EXPECT_FALSE(p.has("file.lst"));
    EXPECT_EQ(p.fs.log.back(), "delete C:\\target\\file.lst");
    EXPECT_EQ(p.gauge.calls, (Lines{"progress 0", "max 7", "progress 1", "progress 2", "progress 3", "progress 4",
                                    "progress 5", "progress 6", "progress 7"}));
}

TEST(InstallPayload, CreatesSubFoldersOfListedNames) {
    Package p("help\\Holmar.hlp\r\na\\b\\c.txt\r\n2.0\r\n");
    EXPECT_TRUE(p.install());
    EXPECT_EQ(p.fs.text("C:\\target\\help\\Holmar.hlp"), "help in a folder");
    EXPECT_EQ(p.fs.text("C:\\target\\a\\b\\c.txt"), "deep");
    EXPECT_EQ(p.fs.log, (Lines{"mkdir C:\\target\\help", "write C:\\target\\help\\Holmar.hlp.tmp~",
                               "replace C:\\target\\help\\Holmar.hlp.tmp~ -> C:\\target\\help\\Holmar.hlp",
                               "mkdir C:\\target\\a", "mkdir C:\\target\\a\\b", "write C:\\target\\a\\b\\c.txt.tmp~",
                               "replace C:\\target\\a\\b\\c.txt.tmp~ -> C:\\target\\a\\b\\c.txt",
                               "delete C:\\target\\file.lst"}));
}

TEST(InstallPayload, AListOfTheVersionAloneWritesNothingAndSucceeds) {
    Package p("1.05.000");
    EXPECT_TRUE(p.install());
    EXPECT_TRUE(p.fs.files.empty());
    EXPECT_EQ(p.fs.log, (Lines{"delete C:\\target\\file.lst"}));
    EXPECT_EQ(p.gauge.maximum, 0);
    EXPECT_EQ(p.gauge.progress, 0);
}

TEST(InstallPayload, AMissingResourceStopsTheRunThereAndStillDeletesTheList) {
    Package p("Halvery.cz\r\nfile.lst\r\nNot here.txt\r\nHolmar.exe\r\n1.0\r\n");
    EXPECT_FALSE(p.install());
    EXPECT_TRUE(p.has("Halvery.cz"));
    EXPECT_FALSE(p.has("Holmar.exe"));  // never attempted
    EXPECT_FALSE(p.has("file.lst"));
    EXPECT_EQ(p.fs.log.back(), "delete C:\\target\\file.lst");
    EXPECT_EQ(p.gauge.maximum, 4);
    EXPECT_EQ(p.gauge.progress, 2);
}

TEST(InstallPayload, AShortWriteIsAFailureNotASuccess) {
    Package p(kPackageList);
    p.fs.freeBytes = 13 + 95 + 3;  // the disk fills up during the third file
    EXPECT_FALSE(p.install());
    EXPECT_EQ(p.gauge.progress, 2);
    EXPECT_FALSE(p.has("Holmar.cnt"));
    EXPECT_EQ(std::count_if(p.fs.log.begin(), p.fs.log.end(), [](auto& l) { return l.rfind("write", 0) == 0; }), 3);
}

// The canonical folder of a drive's root ends in its "\": the files get no second one.
TEST(InstallPayload, IntoADrivesRootEachFileHasOneSeparator) {
    Package p(kPackageList);
    p.fs.folders.insert("D:");
    EXPECT_TRUE(installer::InstallPayload(p.resources, p.fs, p.gauge, "D:\\"));
    EXPECT_EQ(p.fs.text("D:\\Holmar.exe"), std::string("MZ\0\0exe", 7));
    EXPECT_EQ(p.fs.files.size(), 6u);
    EXPECT_EQ(p.fs.log.back(), "delete D:\\file.lst");
}

TEST(InstallPayload, AnExistingFileIsOverwrittenAndOthersAreLeftAlone) {
    Package p(kPackageList);
    p.fs.files["C:\\target\\Holmar.exe"] = fakes::bytes("an older, longer version of the program");
    p.fs.files["C:\\target\\notes.txt"] = fakes::bytes("mine");
    EXPECT_TRUE(p.install());
    EXPECT_EQ(p.fs.text("C:\\target\\Holmar.exe"), std::string("MZ\0\0exe", 7));
    EXPECT_EQ(p.fs.text("C:\\target\\notes.txt"), "mine");
}

TEST(InstallPayload, AFileThatCannotBeWrittenStopsTheRun) {
    Package p(kPackageList);
    p.fs.readOnly.insert("C:\\target\\Holmar.exe");
    EXPECT_FALSE(p.install());
    EXPECT_TRUE(p.has("Holmar.cz"));
    EXPECT_FALSE(p.has("HOLMAR.HLP"));
    EXPECT_EQ(p.gauge.progress, 5);
}

TEST(InstallPayload, AMissingTargetFolderFailsAtTheFirstFile) {
    Package p(kPackageList);
    p.fs.folders.erase("C:\\target");
    EXPECT_FALSE(p.install());
    EXPECT_TRUE(p.fs.files.empty());
}

// Errors in reading the list end the run before anything is written or deleted.
TEST(InstallPayload, AnUnreadableOrOverLongListFailsWithoutTouchingTheFolder) {
    struct Case {
        const char* why;
        std::string list;
        bool present;
    };
    std::string tooManyLines;
    for (std::size_t i = 0; i < installer::kMaxListLines + 1; ++i) tooManyLines += "x\n";
    const Case cases[] = {
        {"no list", "", false},
        {"empty list", "", true},
        {"list of only a NUL", std::string(1, '\0'), true},
        {"more than 65536 lines", tooManyLines, true},
    };
    for (const Case& c : cases) {
        fakes::Resources resources;
        if (c.present) resources.add("file_lst", c.list);
        resources.add("x", "x");
        fakes::FileSystem fs;
        fakes::Gauge gauge;
        EXPECT_FALSE(installer::InstallPayload(resources, fs, gauge, kTarget)) << c.why;
        EXPECT_TRUE(fs.log.empty()) << c.why;
    }
}

TEST(InstallPayload, ExactlyTheLimitOf65536LinesIsStillAccepted) {
    std::string list;
    for (std::size_t i = 0; i < installer::kMaxListLines - 1; ++i) list += "x\n";
    list += "9.9";
    fakes::Resources resources;
    resources.add("file_lst", list).add("x", "x");
    fakes::FileSystem fs;
    fakes::Gauge gauge;
    EXPECT_TRUE(installer::InstallPayload(resources, fs, gauge, kTarget));
    EXPECT_EQ(gauge.maximum, 65535);
    EXPECT_EQ(gauge.progress, 65535);
}

TEST(InstallPayload, ANameOver65535CharactersEndsTheRunAsAnError) {
    const std::string longName(installer::kMaxNameChars + 1, 'n');
    Package p("Halvery.cz\r\nfile.lst\r\n" + longName + "\r\n1.0");
    p.resources.add(longName, "never");
    EXPECT_FALSE(p.install());
    EXPECT_TRUE(p.has("Halvery.cz"));
    EXPECT_TRUE(p.has("file.lst"));  // the error skips the final deletion
}

// The names in the fake folder that are temporary files.
Lines temporaries(const fakes::FileSystem& fs) {
    Lines found;
    for (const auto& [path, content] : fs.files)
        if (path.size() > 5 && path.compare(path.size() - 5, 5, ".tmp~") == 0) found.push_back(path);
    return found;
}

// An earlier installation's files, each longer than its new one.
void installOldFiles(Package& p) {
    for (const char* name : {"Halvery.cz", "Q51_server.exe", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"})
        p.fs.files[kTarget + "\\" + name] = fakes::bytes(std::string("the old ") + name + std::string(40, '#'));
}

// The disk fills up in the middle of a file: the files before it are new, it and those after it
// old, each whole; nothing half-written is left, under its name or another.
TEST(InstallPayload, AFullDiskLeavesEveryFileOldOrNewAndWhole) {
    Package p(kPackageList);
    installOldFiles(p);
    p.fs.freeBytes = 13 + 95 + 6 + 10;  // Halvery.cz, file.lst, Q51_server.exe, then part of Holmar.cnt
    EXPECT_FALSE(p.install());
    EXPECT_EQ(p.fs.text(kTarget + "\\Halvery.cz"), "halvery bytes");
    EXPECT_EQ(p.fs.text(kTarget + "\\Q51_server.exe"), "server");
    for (const char* old : {"Holmar.cnt", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"})
        EXPECT_EQ(p.fs.text(kTarget + "\\" + old), std::string("the old ") + old + std::string(40, '#')) << old;
    EXPECT_EQ(temporaries(p.fs), Lines{});
    EXPECT_FALSE(p.has("file.lst"));
    EXPECT_EQ(p.gauge.progress, 3);
}

// The whole new file is written but cannot take the old one's place (a program holds it, or it
// is read-only): the old file stays whole, the new one goes, the run stops there.
TEST(InstallPayload, AReplaceThatFailsKeepsTheOldFileAndLeavesNoTemporary) {
    for (const bool held : {true, false}) {
        Package p(kPackageList);
        installOldFiles(p);
        const std::string exe = kTarget + "\\Holmar.exe";
        (held ? p.fs.inUse : p.fs.readOnly).insert(exe);
        EXPECT_FALSE(p.install()) << held;
        EXPECT_EQ(p.fs.text(exe), "the old Holmar.exe" + std::string(40, '#')) << held;
        EXPECT_EQ(p.fs.text(kTarget + "\\Holmar.cz"), "czech module") << held;
        EXPECT_EQ(p.fs.text(kTarget + "\\HOLMAR.HLP"), "the old HOLMAR.HLP" + std::string(40, '#')) << held;
        EXPECT_EQ(temporaries(p.fs), Lines{}) << held;
        EXPECT_EQ(p.gauge.progress, 5) << held;
    }
}

// Each file is whole under a name of its own before it takes the place of the old one, in one step.
TEST(InstallPayload, ACompleteFileReplacesTheOldOneInOneStep) {
    Package p(kPackageList);
    installOldFiles(p);
    p.fs.files[kTarget + "\\Holmar.exe.tmp~"] = fakes::bytes("left by a run that broke off");
    EXPECT_TRUE(p.install());
    EXPECT_EQ(p.fs.text(kTarget + "\\Holmar.exe"), std::string("MZ\0\0exe", 7));
    EXPECT_EQ(p.fs.text(kTarget + "\\Holmar.cnt"), ":Base HOLMAR.HLP\r\n");
    EXPECT_EQ(temporaries(p.fs), Lines{});
    const auto at = [&](const std::string& entry) { return std::find(p.fs.log.begin(), p.fs.log.end(), entry); };
    const auto written = at("write C:\\target\\Holmar.exe.tmp~");
    const auto replaced = at("replace C:\\target\\Holmar.exe.tmp~ -> C:\\target\\Holmar.exe");
    ASSERT_NE(written, p.fs.log.end());
    ASSERT_NE(replaced, p.fs.log.end());
    EXPECT_EQ(replaced, written + 1);
    EXPECT_EQ(at("write C:\\target\\Holmar.exe"), p.fs.log.end()) << "the old file was opened for writing";
}

TEST(ExtractResourceFile, FindsTheResourceWithoutRegardToCase) {
    Package p("");
    fakes::FileSystem& fs = p.fs;
    EXPECT_TRUE(installer::ExtractResourceFile(p.resources, fs, "C:\\target\\", "halvery_CZ", "Halvery.cz"));
    EXPECT_EQ(fs.text("C:\\target\\Halvery.cz"), "halvery bytes");
    EXPECT_FALSE(installer::ExtractResourceFile(p.resources, fs, "C:\\target\\", "NOPE", "nope.txt"));
    EXPECT_EQ(fs.files.size(), 1u);
}

}  // namespace
