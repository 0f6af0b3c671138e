// The install record a run leaves: every file under its final name with its size and digest,
// the locale value and the settings owner, put in place with the files and undone with them.
#include <gtest/gtest.h>

#include "run_bench.hpp"

namespace {

using namespace runbench;

const std::string kRecord = at("~install.record");

installer::InstallRecord readBack(const Installer& r) {
    const installer::RecordReading reading = installer::readRecord(r.fs.text(kRecord));
    EXPECT_TRUE(std::holds_alternative<installer::InstallRecord>(reading)) << r.fs.text(kRecord);
    return std::holds_alternative<installer::InstallRecord>(reading) ? std::get<installer::InstallRecord>(reading)
                                                                     : installer::InstallRecord{};
}

// The fake digester's digests: each file's bytes (its own name) in hexadecimal, zeros after.
const std::vector<installer::RecordedFile> kCzechFiles{
    {"Halvery.dll", 10, "48616c766572792e637a00000000000000000000000000000000000000000000"},
    {"Q51_server.exe", 14, "5135315f7365727665722e657865000000000000000000000000000000000000"},
    {"Holmar.cnt", 10, "486f6c6d61722e636e7400000000000000000000000000000000000000000000"},
    {"Holmar.dll", 9, "486f6c6d61722e637a0000000000000000000000000000000000000000000000"},
    {"Holmar.exe", 10, "486f6c6d61722e65786500000000000000000000000000000000000000000000"},
    {"HOLMAR.HLP", 10, "484f4c4d41522e484c5000000000000000000000000000000000000000000000"},
    {"uninstall.exe", 11, "756e696e7374616c6c6572000000000000000000000000000000000000000000"},
};

TEST(RunRecord, ACzechInstallRecordsEveryFileUnderItsFinalName) {
    Installer r;
    ASSERT_EQ(r.click(1), 1);
    EXPECT_EQ(r.fs.text(at("uninstall.exe")), "uninstaller");
    const installer::InstallRecord expected{
        1,
        "Holmar",
        "1.05.000",
        installer::RecordedVariant::Czech,
        "C:\\target",
        kCzechFiles,
        installer::RecordedLocaleValue{"SOFTWARE\\Borland\\Locales", "C:\\target\\Holmar.exe", "DLL"},
        {"S-1-5-21-1004336348-1177238915-682003330-1001", "anna"}};
    EXPECT_EQ(readBack(r), expected);
}

TEST(RunRecord, APolishInstallKeepsTheModulesNamesAndRecordsNoLocaleValue) {
    Installer r;
    ASSERT_EQ(r.click(0), 1);
    const installer::InstallRecord record = readBack(r);
    EXPECT_EQ(record.variant, installer::RecordedVariant::Polish);
    EXPECT_EQ(record.locale, std::nullopt);
    std::vector<std::string> names;
    for (const installer::RecordedFile& f : record.files) names.push_back(f.name);
    EXPECT_EQ(names, (Lines{"Halvery.cz", "Q51_server.exe", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP", "uninstall.exe"}));
}

// setup.exe runs without what the record and the entry are made with until the package carries
// the uninstaller: then the folder holds the installation alone and the machine no entry.
TEST(RunRecord, WithoutItsSourcesTheRunWritesNoRecordAndNoEntry) {
    fakes::Resources resources = packageResources();
    fakes::FileSystem fs;
    fakes::RunWindow window{fs.log};
    fakes::Registry registry{fs.log};
    fakes::Log runLog;
    installer::InstallationRun run{resources, fs, registry, std::nullopt, window, runLog, kRunTag};
    ASSERT_EQ(run.BtnDalejClick(*installer::variantFor(1), kTarget), 1);
    EXPECT_EQ(fs.files.count(kRecord), 0u);
    EXPECT_TRUE(fs.files.count(at("Holmar.exe")) > 0);
    EXPECT_TRUE(registry.machineKeys.empty());
}

// Every step that can fail, from the first staged file to the entry's last value: the record
// that was there stays as it was, and a folder without one gets none.
struct FailingStep {
    const char* name;
    const char* fileCall;     // nullptr: none
    const char* machineCall;  // nullptr: none
    bool digestFails;
    int code;
};
const FailingStep kFailingSteps[] = {
    {"StagingAFile", "write C:\\target\\Holmar.exe.0000abcd.new~", nullptr, false, -333},
    {"TheDigest", nullptr, nullptr, true, -333},
    {"StagingTheUninstaller", "write C:\\target\\uninstall.exe.0000abcd.new~", nullptr, false, -333},
    {"StagingTheRecord", "write C:\\target\\~install.record.0000abcd.new~", nullptr, false, -333},
    {"PlacingTheRecord", "replace C:\\target\\~install.record.0000abcd.new~ -> C:\\target\\~install.record", nullptr,
     false, -333},
    {"TheRename", "rename C:\\target\\Halvery.cz -> C:\\target\\Halvery.dll", nullptr, false, -444},
    {"TheAppsEntry", nullptr, "setDword NoRepair = 1", false, -222},
};

TEST(RunRecord, AFailureAtAnyStepLeavesThePreviousRecordOrNone) {
    for (const FailingStep& step : kFailingSteps) {
        for (const bool earlier : {true, false}) {
            Installer r;
            if (earlier) r.fs.files[kRecord] = fakes::bytes("the earlier installation's record");
            if (step.fileCall) r.fs.failing[step.fileCall] = fakes::kAccessDenied;
            if (step.machineCall) r.registry.failingMachineCalls.insert(step.machineCall);
            r.digester.fail = step.digestFails;
            EXPECT_EQ(r.click(1), step.code) << step.name;
            if (earlier)
                EXPECT_EQ(r.fs.text(kRecord), "the earlier installation's record") << step.name;
            else
                EXPECT_FALSE(r.has("~install.record")) << step.name;
            EXPECT_FALSE(r.has("~install.record.0000abcd.new~")) << step.name;
            EXPECT_FALSE(r.has("~install.record.0000abcd.old~")) << step.name;
            EXPECT_FALSE(r.has("uninstall.exe")) << step.name;
            EXPECT_FALSE(r.has("uninstall.exe.0000abcd.new~")) << step.name;
        }
    }
}

// A digest the system cannot give stops the run before anything is in place, with its text.
TEST(RunRecord, ADigestThatCannotBeHadNamesTheRecordAndTheSystemsText) {
    Installer r;
    r.digester.fail = true;
    EXPECT_EQ(r.click(1), -333);
    EXPECT_EQ(r.window.memo[6],
              "Could not write C:\\target\\~install.record: The requested algorithm is not available.");
    EXPECT_FALSE(r.has("Holmar.exe"));
}

// What an uninstall stopped part way left beside the folder (its journal lies in the folder's
// parent) is put back before the run writes anything, as the next uninstall would.
TEST(RunRecord, UndoesStoppedUninstallsBesideTheFolderBeforeWriting) {
    Installer r;
    std::size_t askedBeforeTheFirstChange = 99;
    r.fs.onChange = [&](const std::string&) {
        if (askedBeforeTheFirstChange == 99) askedBeforeTheFirstChange = r.stoppedUninstalls.asked.size();
    };
    ASSERT_EQ(r.click(1), 1);
    EXPECT_EQ(r.stoppedUninstalls.asked, Lines{"C:\\"});
    EXPECT_EQ(askedBeforeTheFirstChange, 1u);
}

// A reinstallation replaces the record: the new one names the new bytes.
TEST(RunRecord, AReinstallationReplacesTheRecord) {
    Installer r;
    r.fs.files[kRecord] = fakes::bytes("the earlier installation's record");
    ASSERT_EQ(r.click(1), 1);
    EXPECT_EQ(readBack(r).files, kCzechFiles);
    EXPECT_FALSE(r.has("~install.record.0000abcd.old~"));
}

}  // namespace
