// Writing the payload as one transaction: every file beside its place, then all in place, or
// on a failure the folder as it was.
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
    fakes::CallLog registryLog;
    fakes::Registry registry{registryLog};
    fakes::Log log;
    std::optional<installer::StepFailure> install() {
        return installer::InstallPayload(resources, fs, registry, gauge, kTarget, "0000abcd", log);
    }
    // Every file of the folder, by name relative to it.
    Lines names() const {
        Lines found;
        for (const auto& [path, content] : fs.files) found.push_back(path.substr(kTarget.size() + 1));
        return found;
    }
    bool has(const std::string& name) const { return fs.files.count(kTarget + "\\" + name) > 0; }
};

const std::string kPackageList =
    "Halvery.cz\r\nfile.lst\r\nQ51_server.exe\r\nHolmar.cnt\r\nHolmar.cz\r\nHolmar.exe\r\nHOLMAR.HLP\r\n1.05.000\r\n";

TEST(InstallPayload, WritesEveryListedFileByteForByteAndLeavesNoListOrSideFile) {
    Package p(kPackageList);
    ASSERT_EQ(kPackageList.size(), 95u);
    EXPECT_EQ(p.install(), std::nullopt);
    EXPECT_EQ(p.names(), (Lines{"HOLMAR.HLP", "Halvery.cz", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "Q51_server.exe"}));
    EXPECT_EQ(p.fs.text(kTarget + "\\Halvery.cz"), "halvery bytes");
    EXPECT_EQ(p.fs.text(kTarget + "\\Q51_server.exe"), "server");
    EXPECT_EQ(p.fs.text(kTarget + "\\Holmar.cnt"), ":Base HOLMAR.HLP\r\n");
    EXPECT_EQ(p.fs.text(kTarget + "\\Holmar.cz"), "czech module");
    EXPECT_EQ(p.fs.text(kTarget + "\\Holmar.exe"), std::string("MZ\0\0exe", 7));
    EXPECT_EQ(p.fs.text(kTarget + "\\HOLMAR.HLP"), "help");
    EXPECT_EQ(p.gauge.calls, (Lines{"progress 0", "max 7", "progress 1", "progress 2", "progress 3", "progress 4",
                                    "progress 5", "progress 6", "progress 7"}));
}

// The journal first, every file beside its place, the journal again with what is there, then
// each file in place in one step, and last the journal goes.
TEST(InstallPayload, WritesEveryFileBesideItsPlaceBeforeAnyTakesItsPlace) {
    Package p("help\\Holmar.hlp\r\na\\b\\c.txt\r\n2.0\r\n");
    EXPECT_EQ(p.install(), std::nullopt);
    EXPECT_EQ(p.fs.text("C:\\target\\help\\Holmar.hlp"), "help in a folder");
    EXPECT_EQ(p.fs.text("C:\\target\\a\\b\\c.txt"), "deep");
    EXPECT_EQ(p.fs.log, (Lines{"write C:\\target\\~setup.0000abcd.journal", "mkdir C:\\target\\help",
                               "write C:\\target\\help\\Holmar.hlp.0000abcd.new~", "mkdir C:\\target\\a",
                               "mkdir C:\\target\\a\\b", "write C:\\target\\a\\b\\c.txt.0000abcd.new~",
                               "write C:\\target\\~setup.0000abcd.journal",
                               "replace C:\\target\\help\\Holmar.hlp.0000abcd.new~ -> C:\\target\\help\\Holmar.hlp",
                               "replace C:\\target\\a\\b\\c.txt.0000abcd.new~ -> C:\\target\\a\\b\\c.txt",
                               "delete C:\\target\\~setup.0000abcd.journal"}));
}

TEST(InstallPayload, AListOfTheVersionAloneWritesNothingAndSucceeds) {
    Package p("1.05.000\r\n");
    EXPECT_EQ(p.install(), std::nullopt);
    EXPECT_TRUE(p.fs.files.empty());
    EXPECT_EQ(p.gauge.maximum, 0);
}

TEST(InstallPayload, AMissingResourceStopsTheRunAndLeavesTheFolderAsItWas) {
    Package p("Halvery.cz\r\nfile.lst\r\nmissing.dll\r\nHolmar.exe\r\n1.0\r\n");
    p.fs.files[kTarget + "\\Halvery.cz"] = fakes::bytes("old");
    const auto failure = p.install();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->subject, "missing.dll");
    EXPECT_EQ(failure->error.text, "Resource missing_dll not found");
    EXPECT_EQ(p.names(), Lines{"Halvery.cz"});
    EXPECT_EQ(p.fs.text(kTarget + "\\Halvery.cz"), "old");
    EXPECT_EQ(p.gauge.progress, 2);
}

TEST(InstallPayload, AShortWriteIsAFailureNotASuccess) {
    Package p(kPackageList);
    p.fs.freeBytes = 5;
    const auto failure = p.install();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, installer::StepFailure::Step::Write);
    EXPECT_EQ(failure->error, fakes::kDiskFull);
    EXPECT_TRUE(p.fs.files.empty());
}

TEST(InstallPayload, IntoADrivesRootEachFileHasOneSeparator) {
    Package p("Holmar.cnt\r\n1.0\r\n");
    p.fs.folders.insert("D:");
    EXPECT_EQ(installer::InstallPayload(p.resources, p.fs, p.registry, p.gauge, "D:\\", "0000abcd", p.log), std::nullopt);
    EXPECT_EQ(p.fs.text("D:\\Holmar.cnt"), ":Base HOLMAR.HLP\r\n");
    EXPECT_EQ(p.fs.log[1], "write D:\\Holmar.cnt.0000abcd.new~");
}

TEST(InstallPayload, AnExistingFileIsOverwrittenAndOthersAreLeftAlone) {
    Package p(kPackageList);
    p.fs.files[kTarget + "\\Holmar.exe"] = fakes::bytes("old exe");
    p.fs.files[kTarget + "\\notes.txt"] = fakes::bytes("mine");
    EXPECT_EQ(p.install(), std::nullopt);
    EXPECT_EQ(p.fs.text(kTarget + "\\Holmar.exe"), std::string("MZ\0\0exe", 7));
    EXPECT_EQ(p.fs.text(kTarget + "\\notes.txt"), "mine");
    EXPECT_EQ(p.names().size(), 7u);
}

TEST(InstallPayload, AMissingTargetFolderFailsBeforeAnyFile) {
    Package p(kPackageList);
    p.fs.folders.erase("C:\\target");
    EXPECT_TRUE(p.install());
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
    const std::string longName(installer::kMaxNameChars + 1, 'n');
    const Case cases[] = {
        {"no list", "", false},
        {"empty list", "", true},
        {"list of only a NUL", std::string(1, '\0'), true},
        {"more than 65536 lines", tooManyLines, true},
        {"a name over 65535 characters", "x\r\n" + longName + "\r\n1.0", true},
    };
    for (const Case& c : cases) {
        fakes::Resources resources;
        if (c.present) resources.add("file_lst", c.list);
        resources.add("x", "x");
        fakes::FileSystem fs;
        fakes::Gauge gauge;
        fakes::CallLog registryLog;
        fakes::Registry registry{registryLog};
        fakes::Log log;
        EXPECT_TRUE(installer::InstallPayload(resources, fs, registry, gauge, kTarget, "0000abcd", log)) << c.why;
        EXPECT_TRUE(fs.log.empty()) << c.why;
    }
}

TEST(InstallPayload, ExactlyTheLimitOf65536LinesIsStillAccepted) {
    std::string list;
    for (std::size_t i = 0; i < installer::kMaxListLines - 1; ++i) list += "x\n";
    list += "9.9";
    Package p(list);
    p.resources.add("x", "x");
    EXPECT_EQ(p.install(), std::nullopt);
    EXPECT_EQ(p.gauge.maximum, 65535);
    EXPECT_EQ(p.gauge.progress, 65535);
}

// An earlier installation's files, each longer than its new one.
void installOldFiles(Package& p) {
    for (const char* name : {"Halvery.cz", "Q51_server.exe", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"})
        p.fs.files[kTarget + "\\" + name] = fakes::bytes(std::string("the old ") + name + std::string(40, '#'));
}

void expectOldFiles(const Package& p, const std::string& why) {
    EXPECT_EQ(p.names(), (Lines{"HOLMAR.HLP", "Halvery.cz", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "Q51_server.exe"}))
        << why;
    for (const char* name : {"Halvery.cz", "Q51_server.exe", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"})
        EXPECT_EQ(p.fs.text(kTarget + "\\" + name), std::string("the old ") + name + std::string(40, '#'))
            << why << ": " << name;
}

// The disk fills up in the middle of a file: every old file stays as it was, and nothing
// half-written is left, under its name or another.
TEST(InstallPayload, AFullDiskLeavesEveryOldFileAsItWas) {
    Package p(kPackageList);
    installOldFiles(p);
    p.fs.freeBytes = 400;  // the journal, then part of the staged files
    const auto failure = p.install();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error, fakes::kDiskFull);
    expectOldFiles(p, "full disk");
}

// The whole new file is written but cannot take the old one's place (a program holds it, or it
// is read-only): every file goes back to the old one, the run stops there.
TEST(InstallPayload, AReplaceThatFailsPutsEveryOldFileBack) {
    for (const bool held : {true, false}) {
        Package p(kPackageList);
        installOldFiles(p);
        const std::string exe = kTarget + "\\Holmar.exe";
        p.fs.failing["rename " + exe + " -> " + exe + ".0000abcd.old~"] = held ? fakes::kSharingViolation : fakes::kAccessDenied;
        const auto failure = p.install();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, installer::StepFailure::Step::Place);
        EXPECT_EQ(failure->subject, exe);
        expectOldFiles(p, held ? "held" : "read-only");
        EXPECT_EQ(p.gauge.progress, 7);
    }
}

TEST(ExtractResourceFile, FindsTheResourceWithoutRegardToCase) {
    Package p("");
    installer::InstallTransaction transaction(p.fs, p.registry, p.log, kTarget, "0000abcd");
    EXPECT_EQ(installer::ExtractResourceFile(p.resources, transaction, "halvery_CZ", "Halvery.cz"), std::nullopt);
    EXPECT_EQ(p.fs.text("C:\\target\\Halvery.cz.0000abcd.new~"), "halvery bytes");
    EXPECT_TRUE(installer::ExtractResourceFile(p.resources, transaction, "NOPE", "nope.txt"));
    EXPECT_EQ(p.fs.files.size(), 1u);
}

}  // namespace
