// All or nothing: whichever step of the uninstall run fails, and wherever a run is stopped, the
// folder, the registry, the links and the Apps & features entry end as they were.
#include <gtest/gtest.h>

#include "uninstall_machine.hpp"

namespace {

using fakes::Machine;
using installer::UninstallResult;
using Result = UninstallResult::Kind;

// Tells which fake gets the failure or the stop. Writing, renaming and deleting files go through
// FileSystem, but removing a folder goes through Files, so the port has to fit the call.
enum class Port { FileSystem, Files, Settings, Apps };

// The call must match the fake's own wording to the letter, or nothing fails and the test breaks
// at the expected Failed. The subject is what the step was about: for a rename the original path,
// not the one aside. The name becomes part of the test's name, so it may hold no spaces.
struct FailingStep {
    const char* name;
    Port port;
    std::string call;     // as the fake names it
    std::string subject;  // what the result names
};

const installer::SystemError kRefused{1234, "Refused for the test."};

class UninstallStepFailure : public testing::TestWithParam<FailingStep> {};

TEST_P(UninstallStepFailure, PutsEverythingBack) {
    Machine machine;
    const FailingStep& step = GetParam();
    switch (step.port) {
        case Port::FileSystem: machine.fs.failing[step.call] = kRefused; break;
        case Port::Files: machine.files.failing[step.call] = kRefused; break;
        case Port::Settings: machine.settings.failing[step.call] = kRefused; break;
        case Port::Apps: machine.apps.failing[step.call] = kRefused; break;
    }
    // Taken after the failure is set, which a snapshot does not hold, and before the run changes
    // anything.
    const fakes::Snapshot before = machine.snapshot();
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Failed);
    // The system's error has to come through as it was given, code and text.
    EXPECT_EQ(result.failure, (installer::UninstallFailure{step.subject, kRefused}));
    EXPECT_EQ(result.notPutBack, std::nullopt);
    EXPECT_EQ(machine.snapshot(), before);  // no aside copy and no journal left either
}

// In the order of the run, with the journal first, before anything is changed. Files moved aside
// are numbered as they go: 1 to 4 in the installation folder, then 5 and 6 for the links. The
// number keeps the two Holmar.lnk apart, and the one from help loses its folder in the new name.
// All of them go to the parent folder, so the installation folder can become empty.
INSTANTIATE_TEST_SUITE_P(
    EachStep, UninstallStepFailure,
    testing::Values(
        FailingStep{"Journal", Port::FileSystem, "write C:\\Program Files\\~uninstall.0000abcd.journal",
                    "C:\\Program Files\\~uninstall.0000abcd.journal"},
        FailingStep{"Program", Port::FileSystem,
                    "rename C:\\Program Files\\Holmar\\Holmar.exe -> C:\\Program Files\\1.Holmar.exe.0000abcd.old~",
                    "C:\\Program Files\\Holmar\\Holmar.exe"},
        FailingStep{"Library", Port::FileSystem,
                    "rename C:\\Program Files\\Holmar\\Halvery.dll -> C:\\Program Files\\2.Halvery.dll.0000abcd.old~",
                    "C:\\Program Files\\Holmar\\Halvery.dll"},
        FailingStep{"Help", Port::FileSystem,
                    "rename C:\\Program Files\\Holmar\\help\\Holmar.hlp -> C:\\Program Files\\3.Holmar.hlp.0000abcd.old~",
                    "C:\\Program Files\\Holmar\\help\\Holmar.hlp"},
        FailingStep{"Record", Port::FileSystem,
                    "rename C:\\Program Files\\Holmar\\~install.record -> C:\\Program Files\\4.~install.record.0000abcd.old~",
                    "C:\\Program Files\\Holmar\\~install.record"},
        FailingStep{"HelpFolder", Port::Files, "rmdir C:\\Program Files\\Holmar\\help", "C:\\Program Files\\Holmar\\help"},
        FailingStep{"Folder", Port::Files, "rmdir C:\\Program Files\\Holmar", "C:\\Program Files\\Holmar"},
        FailingStep{"LocaleValue", Port::Settings, "delete C:\\Program Files\\Holmar\\Holmar.exe",
                    "C:\\Program Files\\Holmar\\Holmar.exe"},
        FailingStep{"DesktopLink", Port::FileSystem,
                    "rename C:\\Users\\Jan\\Desktop\\Holmar.lnk -> C:\\Program Files\\5.Holmar.lnk.0000abcd.old~",
                    "C:\\Users\\Jan\\Desktop\\Holmar.lnk"},
        FailingStep{"StartMenuLink", Port::FileSystem,
                    "rename C:\\Users\\Jan\\Start Menu\\Programs\\Morva\\Holmar.lnk -> C:\\Program Files\\6.Holmar.lnk.0000abcd.old~",
                    "C:\\Users\\Jan\\Start Menu\\Programs\\Morva\\Holmar.lnk"},
        FailingStep{"Group", Port::Files, "rmdir C:\\Users\\Jan\\Start Menu\\Programs\\Morva",
                    "C:\\Users\\Jan\\Start Menu\\Programs\\Morva"},
        FailingStep{"AppsEntry", Port::Apps, "remove", "Holmar"}),
    [](const testing::TestParamInfo<FailingStep>& info) { return info.param.name; });

// The journal's deletion is the step after which the uninstallation stands: while it cannot be
// deleted, all is put back, and it stays for the next run, which finds nothing left to undo.
TEST(UninstallStepFailure, PutsEverythingBackWhenTheJournalCannotBeDeleted) {
    Machine machine;
    machine.fs.failing["delete C:\\Program Files\\~uninstall.0000abcd.journal"] = kRefused;
    // Not const, because the journal that stays behind is added to it below.
    fakes::Snapshot before = machine.snapshot();
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Failed);
    EXPECT_EQ(result.failure, (installer::UninstallFailure{"C:\\Program Files\\~uninstall.0000abcd.journal", kRefused}));
    // The same refusal is met twice, once by the run and once while putting back, so both fields
    // name the journal.
    EXPECT_EQ(result.notPutBack, result.failure);
    ASSERT_TRUE(machine.fs.fileExists(fakes::kJournal));
    // Takes the journal's text as it is found. The comparison then says that the journal is the
    // one thing that differs.
    before.files[fakes::kJournal] = machine.fs.files.at(fakes::kJournal);
    EXPECT_EQ(machine.snapshot(), before);
}

TEST(UninstallStepFailure, NamesWhatFailedInTheLog) {
    Machine machine;
    // By this step the files have been moved aside and help removed, so there is something to put
    // back and to log.
    machine.files.failing["rmdir C:\\Program Files\\Holmar"] = kRefused;
    machine.run();
    const auto has = [&](const std::string& line) {
        return std::find(machine.log.lines.begin(), machine.log.lines.end(), line) != machine.log.lines.end();
    };
    EXPECT_TRUE(has("failed: C:\\Program Files\\Holmar: error 1234: Refused for the test."));
    EXPECT_TRUE(has("put back C:\\Program Files\\Holmar\\Holmar.exe"));
    EXPECT_TRUE(has("the installation is as it was"));
}

TEST(UninstallStepFailure, KeepsTheJournalWhenSomethingCannotBePutBack) {
    Machine machine;
    machine.apps.failing["remove"] = kRefused;
    // Two failures in a row: the refused removal of the entry starts the putting back, and there
    // the locale value cannot be written again. notPutBack therefore names the value and its own
    // error, not the one that began it.
    machine.settings.failing["write C:\\Program Files\\Holmar\\Holmar.exe"] = fakes::kAccessDenied;
    const UninstallResult result = machine.run();
    EXPECT_EQ(result.kind, Result::Failed);
    EXPECT_EQ(result.notPutBack,
              (installer::UninstallFailure{"C:\\Program Files\\Holmar\\Holmar.exe", fakes::kAccessDenied}));
    EXPECT_TRUE(machine.fs.fileExists(fakes::kJournal));
    // The next run, once the registry takes the value again, puts it back by that journal.
    machine.settings.failing.clear();
    machine.apps.failing.clear();
    // The next run has another tag, so it must find the journal of the earlier run by looking for
    // it, not by its own name.
    machine.place.runTag = "0000beef";
    const installer::UninstallStart start = installer::prepareUninstall(machine.ports, machine.place, machine.log);
    EXPECT_TRUE(std::holds_alternative<installer::InstallRecord>(start));
    // at throws if the value is still missing, which fails the test as well.
    EXPECT_EQ(machine.settings.values.at(fakes::kSid).at(fakes::kLocalesKey).at(fakes::kProgram), "CZ");
    EXPECT_FALSE(machine.fs.fileExists(fakes::kJournal));
}

// A run stopped at a change: the fakes throw there, as a killed process stops.
struct Killed {};

struct StopPoint {
    const char* name;
    Port port;
    // Compared as a whole with the text the fake passes to onChange.
    std::string change;
};

class UninstallStopped : public testing::TestWithParam<StopPoint> {};

TEST_P(UninstallStopped, IsUndoneByTheNextRunBeforeItStarts) {
    Machine machine;
    const fakes::Snapshot before = machine.snapshot();
    const std::string stopAt = GetParam().change;
    // Takes its own copy of the text, as the fakes keep the function and call it later during the
    // run.
    const auto stop = [stopAt](const std::string& change) {
        if (change == stopAt) throw Killed{};
    };
    switch (GetParam().port) {
        case Port::FileSystem: machine.fs.onChange = stop; break;
        case Port::Files: machine.files.onChange = stop; break;
        case Port::Settings: machine.settings.onChange = stop; break;
        case Port::Apps: machine.apps.onChange = stop; break;
    }
    // Killed must pass through the run uncaught; if the run caught it and put things back, the
    // state would not be that of a killed process.
    EXPECT_THROW(machine.run(), Killed);
    EXPECT_NE(machine.snapshot(), before);  // the stopped run had changed something

    // The undoing works through the same fakes. With the last stop point still set, deleting the
    // journal at its end would throw again.
    machine.fs.onChange = nullptr;
    machine.files.onChange = nullptr;
    machine.settings.onChange = nullptr;
    machine.apps.onChange = nullptr;
    machine.place.runTag = "0000beef";
    const installer::UninstallStart start = installer::prepareUninstall(machine.ports, machine.place, machine.log);
    ASSERT_TRUE(std::holds_alternative<installer::InstallRecord>(start));
    // Everything is back before the second run begins, so it is the preparation that undoes the
    // stopped one.
    EXPECT_EQ(machine.snapshot(), before);

    // And the next run goes on to remove it all.
    EXPECT_EQ(machine.run().kind, Result::Removed);
    // No file may be left at all, neither one moved aside nor a journal from either run.
    EXPECT_EQ(machine.fs.files, (std::map<std::string, std::vector<std::uint8_t>>{}));
}

// Each name tells what was done last, and the change is the one that follows it. Between them the
// points leave moved files, removed folders, a deleted value and a removed entry to be undone.
INSTANTIATE_TEST_SUITE_P(
    Points, UninstallStopped,
    testing::Values(
        // The record itself moved aside: the next run finds it only by the journal.
        StopPoint{"AfterTheRecordWasMovedAside", Port::Files, "rmdir C:\\Program Files\\Holmar\\help"},
        StopPoint{"AfterTheFolderWasRemoved", Port::Settings, "delete C:\\Program Files\\Holmar\\Holmar.exe"},
        StopPoint{"AfterTheLinksWereMovedAside", Port::Files, "rmdir C:\\Users\\Jan\\Start Menu\\Programs\\Morva"},
        StopPoint{"AfterTheEntryWasRemoved", Port::FileSystem, "delete C:\\Program Files\\~uninstall.0000abcd.journal"}),
    [](const testing::TestParamInfo<StopPoint>& info) { return info.param.name; });

TEST(UninstallStopped, LeavesAloneAJournalItDidNotWrite) {
    Machine machine;
    // Ends after the tag line, with no steps and no end line, so the reader refuses it. Its tag
    // belongs to neither of the runs in these tests.
    machine.fs.files["C:\\Program Files\\~uninstall.0000cafe.journal"] = fakes::bytes("HOLMAR-UNINSTALL-JOURNAL 1\ntag\t0000cafe\n");
    const installer::UninstallStart start = installer::prepareUninstall(machine.ports, machine.place, machine.log);
    EXPECT_TRUE(std::holds_alternative<installer::InstallRecord>(start));
    EXPECT_TRUE(machine.fs.fileExists("C:\\Program Files\\~uninstall.0000cafe.journal"));
    // The preparation still finds the record and goes on, but the file system has logged nothing.
    EXPECT_EQ(machine.fs.log, std::vector<std::string>{});
}

}  // namespace
