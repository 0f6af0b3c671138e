// Undoing a run: a run stopped under the tag runTagOf made is found by the next, a locale value
// the run added goes again, and an undo that fails leaves its journal and says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "paths.hpp"
#include "run_bench.hpp"

namespace {

using namespace runbench;

const std::string kProgramValue = "C:\\target\\Holmar.exe";

// An earlier installation: its files and its locale value.
void installEarlier(fakes::FileSystem& fs, fakes::Registry& registry) {
    for (const char* name : {"Holmar.exe", "Holmar.dll", "Halvery.dll", "Q51_server.exe", "Holmar.cnt"})
        fs.files[at(name)] = fakes::bytes(std::string("old ") + name);
    registry.keys[installer::kLocalesKey][kProgramValue] = "OLD";
}

bool logged(const fakes::Log& log, const std::string& line) {
    return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
}

struct Killed {};

TEST(RunUndo, ARunTagIsEightSmallHexadecimalDigits) {
    EXPECT_EQ(installer::runTagOf(0), "00000000");
    EXPECT_EQ(installer::runTagOf(0x1234), "00001234");
    EXPECT_EQ(installer::runTagOf(0xC0FFEE42), "c0ffee42");
    EXPECT_EQ(installer::runTagOf(0xFFFFFFFF), "ffffffff");
}

// The program's run under the tag runTagOf gives it, killed while it puts its files in place:
// the next run reads the tag back from the journal's name and text, and undoes everything.
TEST(RunUndo, ARunStoppedUnderTheTagRunTagOfMadeIsUndoneByTheNext) {
    const fakes::Resources resources = packageResources();
    fakes::FileSystem fs;
    fakes::RunWindow window{fs.log};
    fakes::Registry registry{fs.log};
    fakes::Log runLog;
    installEarlier(fs, registry);
    const auto files = fs.files;
    const auto keys = registry.keys;
    fakes::Digester digester;
    fakes::Clock clock;
    fakes::StoppedUninstalls stoppedUninstalls;
    installer::InstallationRun run{resources, fs, registry, installer::RecordSources{digester, clock, fakes::kUser, fakes::kUninstallerBytes, stoppedUninstalls}, window, runLog,
                                   installer::runTagOf(0xC0FFEE42)};
    fs.onChange = [](const std::string& entry) {
        if (entry.rfind("replace C:\\target\\Holmar.exe.", 0) == 0) throw Killed{};
    };
    EXPECT_THROW(run.BtnDalejClick(*installer::variantFor(1), kTarget), Killed);
    fs.onChange = nullptr;
    for (const char* left : {"~setup.c0ffee42.journal", "Holmar.exe.c0ffee42.new~", "Holmar.exe.c0ffee42.old~",
                             "Q51_server.exe.c0ffee42.old~", "HOLMAR.HLP.c0ffee42.new~"})
        EXPECT_TRUE(fs.fileExists(at(left))) << left;

    fakes::Log log;
    EXPECT_TRUE(installer::undoStoppedRuns(fs, registry, log, kTarget));
    EXPECT_TRUE(logged(log, "undoing what a stopped run left, by C:\\target\\~setup.c0ffee42.journal"));
    EXPECT_EQ(fs.files, files);
    EXPECT_EQ(registry.keys, keys);
}

// A value that was not there before the run is removed by the undo, whether the run undoes
// itself or the next run undoes it: an empty value would still name a module to load.
TEST(RunUndo, ALocaleValueThatWasNotThereIsRemovedAgain) {
    {
        SCOPED_TRACE("rolled back by the run");
        fakes::FileSystem fs;
        fakes::CallLog calls;
        fakes::Registry registry{calls};
        fakes::Log log;
        installer::InstallTransaction transaction{fs, registry, log, kTarget, kRunTag};
        ASSERT_FALSE(transaction.begin({}).has_value());
        installer::CommitPlan plan;
        plan.locale = installer::LocaleValue{installer::kLocalesKey, kProgramValue, "DLL"};
        ASSERT_FALSE(transaction.commit(plan).has_value());
        ASSERT_EQ(registry.value(installer::kLocalesKey, kProgramValue), "DLL");
        EXPECT_TRUE(transaction.rollBack());
        EXPECT_EQ(registry.value(installer::kLocalesKey, kProgramValue), std::nullopt);
        EXPECT_TRUE(fs.files.empty());
    }
    {
        SCOPED_TRACE("undone by the next run");
        Installer stopped;
        // The journal's removal is the one change after the value is written.
        stopped.fs.onChange = [](const std::string& entry) {
            if (entry == "delete C:\\target\\~setup.0000abcd.journal") throw Killed{};
        };
        EXPECT_THROW(stopped.click(1), Killed);
        stopped.fs.onChange = nullptr;
        ASSERT_EQ(stopped.registry.value(installer::kLocalesKey, kProgramValue), "DLL");
        fakes::Log log;
        EXPECT_TRUE(installer::undoStoppedRuns(stopped.fs, stopped.registry, log, kTarget));
        EXPECT_EQ(stopped.registry.value(installer::kLocalesKey, kProgramValue), std::nullopt);
        EXPECT_TRUE(stopped.fs.files.empty());
    }
}

// The Czech switch fails, and while the run undoes itself a program takes the old Holmar.dll's
// name, so that file cannot go back: the memo says not everything could be put back, and the
// journal stays, by which the next run puts back the rest.
TEST(RunUndo, AnUndoThatFailsKeepsItsJournalAndSaysSo) {
    Installer r;
    installEarlier(r.fs, r.registry);
    const auto files = r.fs.files;
    const auto keys = r.registry.keys;
    r.fs.failing["rename C:\\target\\Halvery.cz -> C:\\target\\Halvery.dll"] = fakes::kAccessDenied;
    r.fs.failing["replace C:\\target\\Holmar.dll.0000abcd.old~ -> C:\\target\\Holmar.dll"] = fakes::kSharingViolation;
    EXPECT_EQ(r.click(1), -444);
    EXPECT_EQ(r.window.memo,
              (Lines{" ", " ", " ", " ", "Copy files to target folder...",
                     "Errors encountered during installing Czech version.",
                     "Could not rename C:\\target\\Halvery.cz to C:\\target\\Halvery.dll: Access is denied.",
                     "Not everything could be put back; the log says what.", "Setup failed.",
                     "Setup log: C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarSetup-2026-12-15-1.log"}));
    EXPECT_TRUE(logged(r.runLog, "not everything could be put back"));
    EXPECT_TRUE(r.has("~setup.0000abcd.journal"));
    EXPECT_EQ(r.content("Holmar.dll.0000abcd.old~"), "old Holmar.dll");

    r.fs.failing.clear();
    fakes::Log log;
    EXPECT_TRUE(installer::undoStoppedRuns(r.fs, r.registry, log, kTarget));
    EXPECT_EQ(r.fs.files, files);
    EXPECT_EQ(r.registry.keys, keys);
}

}  // namespace
