// The uninstall run against fakes: a whole installation removed, what is not setup's kept and
// named, and nothing changed when the record, a listing or a held file stops it first.
#include <gtest/gtest.h>

#include <algorithm>

#include "uninstall_machine.hpp"

namespace {

using fakes::kDesktopLink;
using fakes::kFolder;
using fakes::kGroup;
using fakes::kSid;
using fakes::Machine;
using installer::KeptItem;
using installer::UninstallResult;
using Result = UninstallResult::Kind;

// Runs the whole uninstall against a fake Machine that starts out as a complete installation. A
// test alters the fake where its case needs it, calls run(), and compares the result, the log or
// the files, folders, registry values and Apps entries that are left. Where the run has to stop
// early, a snapshot taken just before it must equal the one after it, and the file system's own
// log must be empty. The folder set here is what a full removal leaves: the shared parents stay,
// while the program folder and the Start Menu group go.
const std::set<std::string> kFoldersLeftWhenAllIsGone = {"C:", "C:\\Program Files", "C:\\Users", "C:\\Users\\Jan",
                                                         "C:\\Users\\Jan\\Desktop", "C:\\Users\\Jan\\Start Menu",
                                                         "C:\\Users\\Jan\\Start Menu\\Programs"};

// Matches a whole line, not a part of one, so any change to the wording of a log message fails the
// tests that look for it.
bool logHas(const fakes::Log& log, const std::string& line) {
    return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
}

TEST(UninstallRun, RemovesACompleteInstallationLeavingNothing) {
    Machine machine;
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Removed);
    EXPECT_EQ(result.kept, std::vector<KeptItem>{});
    EXPECT_EQ(machine.fs.files, (std::map<std::string, std::vector<std::uint8_t>>{}));  // no file, no copy, no journal
    // An exact match, so it fails for a program folder left behind and equally for a shared one,
    // such as Programs, removed by mistake.
    EXPECT_EQ(machine.fs.folders, kFoldersLeftWhenAllIsGone);
    // at() throws when the key is absent, so the user's Locales key itself has to survive, with
    // only its values gone.
    EXPECT_EQ(machine.settings.values.at(kSid).at(fakes::kLocalesKey), (std::map<std::string, std::string>{}));
    EXPECT_EQ(machine.apps.entries, (std::map<std::string, installer::AppsEntryValues>{}));
}

TEST(UninstallRun, LogsWhatItRemoves) {
    Machine machine;
    machine.run();
    EXPECT_TRUE(logHas(machine.log, "uninstalling Holmar 1.05.000 from C:\\Program Files\\Holmar, settings of Jan (S-1-5-21-1-2-3-1001)"));
    // The aside name lies in C:\Program Files, beside the program folder and not in it, so a file
    // moved aside does not keep that folder from becoming empty.
    EXPECT_TRUE(logHas(machine.log, "remove C:\\Program Files\\Holmar\\Holmar.exe (moved aside to C:\\Program Files\\1.Holmar.exe.0000abcd.old~)"));
    EXPECT_TRUE(logHas(machine.log, "remove the folder C:\\Program Files\\Holmar\\help"));
    // The value is named by the program's full path, which is why a second path follows the key in
    // this line.
    EXPECT_TRUE(logHas(machine.log, "remove the locale value SOFTWARE\\Borland\\Locales\\C:\\Program Files\\Holmar\\Holmar.exe"));
    EXPECT_TRUE(logHas(machine.log, "remove the Apps & features entry Holmar"));
    EXPECT_TRUE(logHas(machine.log, "removed, nothing stays"));
}

TEST(UninstallRun, KeepsAndNamesAUsersFileWithItsFolder) {
    Machine machine;
    machine.fs.files[kFolder + "\\notes.txt"] = fakes::bytes("mine");
    const UninstallResult result = machine.run();
    // Leftovers do not make the run a failure: the kind is still Removed, and only the kept list
    // tells that something stayed.
    EXPECT_EQ(result.kind, Result::Removed);
    // The comparison is ordered: the file comes first, then the folder that stays because of it.
    const std::vector<KeptItem> expected = {
        {KeptItem::Kind::File, "C:\\Program Files\\Holmar\\notes.txt", KeptItem::Because::NotInstalled},
        {KeptItem::Kind::Folder, "C:\\Program Files\\Holmar", KeptItem::Because::NotEmpty},
    };
    EXPECT_EQ(result.kept, expected);
    // The map holds every file of the fake, so this also shows that the record is gone although
    // its folder stays. Another run on this machine would therefore end in NoRecord.
    EXPECT_EQ(machine.fs.files, (std::map<std::string, std::vector<std::uint8_t>>{
                                    {"C:\\Program Files\\Holmar\\notes.txt", fakes::bytes("mine")}}));
    EXPECT_TRUE(machine.fs.folders.count(kFolder));
    // Keeping a folder does not spare its subfolders: help holds nothing that stays, so it is
    // still removed.
    EXPECT_FALSE(machine.fs.folders.count(kFolder + "\\help"));
    EXPECT_TRUE(logHas(machine.log, "stays: C:\\Program Files\\Holmar\\notes.txt (setup did not install it)"));
    EXPECT_TRUE(logHas(machine.log, "stays: C:\\Program Files\\Holmar (what stays is in it)"));
}

TEST(UninstallRun, KeepsAChangedFileAsItIs) {
    Machine machine;
    // The path is still one the record lists, but the contents no longer match it. That makes the
    // reason Changed, where an unlisted file gets NotInstalled.
    machine.fs.files[kFolder + "\\Halvery.dll"] = fakes::bytes("patched");
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Removed);
    const std::vector<KeptItem> expected = {
        {KeptItem::Kind::File, "C:\\Program Files\\Holmar\\Halvery.dll", KeptItem::Because::Changed},
        {KeptItem::Kind::Folder, "C:\\Program Files\\Holmar", KeptItem::Because::NotEmpty},
    };
    EXPECT_EQ(result.kept, expected);
    // The file must be under its own name with the patched bytes, neither left at an aside name
    // nor restored to what setup installed.
    EXPECT_EQ(machine.fs.files, (std::map<std::string, std::vector<std::uint8_t>>{
                                    {"C:\\Program Files\\Holmar\\Halvery.dll", fakes::bytes("patched")}}));
    EXPECT_TRUE(logHas(machine.log, "stays: C:\\Program Files\\Holmar\\Halvery.dll (changed since setup installed it)"));
}

// The record is what everything is removed by: without a sound one for this folder, nothing is.
struct RecordCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // characters GoogleTest accepts there, which excludes spaces.
    const char* name;
    // Applied to a fresh machine before the snapshot is taken, so the spoiled state is the one
    // that must stay unchanged.
    std::function<void(Machine&)> spoil;
    installer::RecordProblem::Kind kind;
};

class UninstallRecordProblem : public testing::TestWithParam<RecordCase> {};

TEST_P(UninstallRecordProblem, RemovesNothing) {
    Machine machine;
    GetParam().spoil(machine);
    const fakes::Snapshot before = machine.snapshot();
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::NoRecord);
    EXPECT_EQ(result.problem.kind, GetParam().kind);
    // The path is the record's own in each case, even when the file is missing; the texts shown to
    // the user are built from it.
    EXPECT_EQ(result.problem.path, "C:\\Program Files\\Holmar\\~install.record");
    EXPECT_EQ(machine.snapshot(), before);
    // Equal snapshots would also result from a change that was made and then undone. The empty log
    // rules that out.
    EXPECT_EQ(machine.fs.log, std::vector<std::string>{});
}

// Stores the text as given, with no check, so that a damaged record can be put in place as easily
// as a sound one.
void setRecordText(Machine& machine, const std::string& text) {
    machine.fs.files[kFolder + "\\~install.record"] = fakes::bytes(text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallRecordProblem,
    testing::Values(
        RecordCase{"Missing", [](Machine& m) { m.fs.files.erase(kFolder + "\\~install.record"); },
                   installer::RecordProblem::Kind::Missing},
        RecordCase{"OneByteChanged",
                   [](Machine& m) {
                       // Turns 1.05.000 into 2.05.000. The length is the same and the version
                       // still looks plausible, so the damage has to be found from the contents as
                       // a whole, not from the form of this field.
                       std::string text = installer::recordText(fakes::installedRecord());
                       text[text.find("1.05.000")] = '2';
                       setRecordText(m, text);
                   },
                   installer::RecordProblem::Kind::Damaged},
        RecordCase{"CutShort",
                   [](Machine& m) {
                       const std::string text = installer::recordText(fakes::installedRecord());
                       setRecordText(m, text.substr(0, text.size() / 2));
                   },
                   installer::RecordProblem::Kind::Damaged},
        RecordCase{"AnotherFoldersRecord",
                   [](Machine& m) {
                       // The changed record goes through recordText again, so it is sound in
                       // itself and only its folder is wrong. That is what separates OtherFolder
                       // from Damaged, and it keeps a record naming C:\Windows from being acted on
                       // here.
                       installer::InstallRecord record = fakes::installedRecord();
                       record.folder = "C:\\Windows";
                       setRecordText(m, installer::recordText(record));
                   },
                   installer::RecordProblem::Kind::OtherFolder}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST(UninstallRun, NamesHeldFilesBeforeChangingAnything) {
    Machine machine;
    // One held file is in the program folder and one is the desktop link outside it. Both must be
    // reported, so the check may not stop at the first it finds.
    machine.fs.inUse = {"C:\\Program Files\\Holmar\\help\\Holmar.hlp", kDesktopLink};
    const fakes::Snapshot before = machine.snapshot();
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::FilesInUse);
    EXPECT_EQ(result.filesInUse, (std::vector<std::string>{"C:\\Program Files\\Holmar\\help\\Holmar.hlp",
                                                           "C:\\Users\\Jan\\Desktop\\Holmar.lnk"}));
    EXPECT_EQ(machine.snapshot(), before);
    EXPECT_EQ(machine.fs.log, std::vector<std::string>{});  // not even the journal
}

TEST(UninstallRun, GoesOnOnceTheHeldFileIsFreed) {
    Machine machine;
    machine.fs.inUse = {fakes::kProgram};
    // The same machine is used for both runs: a refused run must leave nothing behind that would
    // hinder the next one.
    EXPECT_EQ(machine.run().kind, Result::FilesInUse);
    machine.fs.inUse.clear();
    EXPECT_EQ(machine.run().kind, Result::Removed);
    EXPECT_EQ(machine.fs.folders, kFoldersLeftWhenAllIsGone);
}

// The uninstaller in the folder runs while its copy removes the installation, and waits for the
// result: it is moved aside like any file, not taken for a held one, and its aside copy is
// handed back to be deleted once it has ended. Any other running program still holds its file.
TEST(UninstallRun, MovesTheWaitingUninstallerAsideAndHandsBackItsCopy) {
    Machine machine;
    const std::string uninstaller = kFolder + "\\uninstall.exe";
    installer::InstallRecord record = fakes::installedRecord();
    // Name, size and digest: "uni" is 3 bytes long, and 64 fours stand in for its digest.
    record.files.push_back({"uninstall.exe", 3, std::string(64, '4')});
    machine.fs.files[kFolder + "\\~install.record"] = fakes::bytes(installer::recordText(record));
    machine.fs.files[uninstaller] = fakes::bytes("uni");
    // The digest the fake gives for these contents. It must equal the one in the record, or the
    // file would count as changed and stay.
    machine.files.digestOf["uni"] = std::string(64, '4');
    machine.fs.runningImages = {uninstaller};
    machine.place.startedFrom = uninstaller;

    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Removed);
    // The result is Removed although this one file still exists. It is reported here for the
    // caller to delete, and it lies outside the program folder, which can therefore go.
    EXPECT_EQ(result.asideLeft, std::vector<std::string>{"C:\\Program Files\\4.uninstall.exe.0000abcd.old~"});
    EXPECT_EQ(machine.fs.files, (std::map<std::string, std::vector<std::uint8_t>>{
                                    {"C:\\Program Files\\4.uninstall.exe.0000abcd.old~", fakes::bytes("uni")}}));
    EXPECT_EQ(machine.fs.folders, kFoldersLeftWhenAllIsGone);

    // Not started by it: the same running uninstaller is a held file, and nothing changes.
    Machine other;
    // Set up like the machine above except for startedFrom, which is left unset, so that field
    // alone accounts for the different outcome.
    other.fs.files[kFolder + "\\~install.record"] = fakes::bytes(installer::recordText(record));
    other.fs.files[uninstaller] = fakes::bytes("uni");
    other.files.digestOf["uni"] = std::string(64, '4');
    other.fs.runningImages = {uninstaller};
    const fakes::Snapshot before = other.snapshot();
    const UninstallResult held = other.run();
    EXPECT_EQ(held.kind, Result::FilesInUse);
    EXPECT_EQ(held.filesInUse, std::vector<std::string>{uninstaller});
    EXPECT_EQ(other.snapshot(), before);
}

// A listing the system refuses would look like an empty folder, which the plan removes.
class UninstallListingFailure : public testing::TestWithParam<std::string> {};

TEST_P(UninstallListingFailure, IsAFailureWithNothingChanged) {
    Machine machine;
    // The key is the operation and the path together, so only the listing of this one folder is
    // refused.
    machine.files.failing["list " + GetParam()] = fakes::kAccessDenied;
    const fakes::Snapshot before = machine.snapshot();
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Failed);
    EXPECT_EQ(result.failure, (installer::UninstallFailure{GetParam(), fakes::kAccessDenied}));
    // Nothing had been changed when the listing failed, so there is nothing that could have failed
    // to be put back.
    EXPECT_EQ(result.notPutBack, std::nullopt);
    EXPECT_EQ(machine.snapshot(), before);
    EXPECT_EQ(machine.fs.log, std::vector<std::string>{});
}

// The program folder, its subfolder and the Start Menu group are each listed by the run, and a
// refusal at any of the three has to stop it.
INSTANTIATE_TEST_SUITE_P(Folders, UninstallListingFailure,
                         testing::Values("C:\\Program Files\\Holmar", "C:\\Program Files\\Holmar\\help",
                                         "C:\\Users\\Jan\\Start Menu\\Programs\\Morva"));

TEST(UninstallRun, KeepsTheGroupWhenItHoldsAnotherLink) {
    Machine machine;
    machine.fs.files[kGroup + "\\Manual.lnk"] = fakes::bytes("link");
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Removed);
    // The group is treated like the program folder: a link setup did not make keeps it in place,
    // while the rest of the installation still goes.
    EXPECT_TRUE(machine.fs.folders.count(kGroup));
    EXPECT_EQ(machine.fs.files, (std::map<std::string, std::vector<std::uint8_t>>{
                                    {"C:\\Users\\Jan\\Start Menu\\Programs\\Morva\\Manual.lnk", fakes::bytes("link")}}));
}

}  // namespace
