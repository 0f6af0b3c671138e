// At most one run, whatever the input: presses of Next that reach the run while its licence,
// its boxes or its shortcut dialog run their message loops are refused, and the window is made
// to take no press from the first one until the run ends or is ready again.
#include <gtest/gtest.h>

#include "run_bench.hpp"

namespace {

using namespace runbench;

// A run whose every modal window hands over a second press of Next, as a queued click or key
// does; the answers of those presses are kept. A press handed over inside that press's own
// windows is not pressed again, so a run that wrongly takes it still ends.
struct PressedAgain : Installer {
    std::vector<std::optional<int>> nested;
    bool pressing = false;
    explicit PressedAgain(int item = 1) {
        window.whileModal = [this, item] {
            if (pressing) return;
            pressing = true;
            nested.push_back(click(item));
            pressing = false;
        };
    }
    std::size_t count(const std::string& entry) const { return std::count(fs.log.begin(), fs.log.end(), entry); }
};

TEST(RunPresses, APressDuringTheLicenceOrTheShortcutDialogDoesNothing) {
    for (const int item : {0, 1}) {
        PressedAgain r(item);
        EXPECT_EQ(r.click(item), 1);
        ASSERT_EQ(r.nested.size(), 2u) << "the licence and the shortcut dialog, each once";
        for (const auto& answer : r.nested) EXPECT_EQ(answer, std::nullopt);
        EXPECT_EQ(only(r.fs.log, {"licence"}).size(), 1u);
        EXPECT_EQ(only(r.fs.log, {"shortcutDialog"}).size(), 1u);
        EXPECT_EQ(r.count("installed"), 1u);
        EXPECT_EQ(r.count("write " + at("Holmar.exe.0000abcd.new~")), 1u);
        EXPECT_EQ(r.count("disableLanguageSelector"), 1u);
    }
}

TEST(RunPresses, APressDuringTheFolderErrorOrTheFilesInUseBoxDoesNothing) {
    PressedAgain r;
    EXPECT_EQ(r.click(1, "C:\\target."), std::nullopt);
    r.fs.files[at("Holmar.exe")] = fakes::bytes("old");
    r.fs.inUse.insert(at("Holmar.exe"));
    EXPECT_EQ(r.click(1), std::nullopt);
    // Licence, folder error; licence, files-in-use box.
    EXPECT_EQ(r.nested, (std::vector<std::optional<int>>(4, std::nullopt)));
    EXPECT_EQ(only(r.fs.log, {"licence", "folderError", "filesInUse", "ready", "write"}).size(), 6u);
    EXPECT_EQ(only(r.fs.log, {"write"}), Lines{});
}

// The window is told to take no press as the run starts, before anything is shown, and to take
// presses again only where the run ends before the copying.
TEST(RunPresses, TheWindowTakesNoPressFromTheFirstUntilTheRunEnds) {
    Installer r;
    r.window.acceptLicence = false;
    EXPECT_EQ(r.click(1), std::nullopt);
    EXPECT_EQ(r.fs.log, (Lines{"disableLanguageSelector", "running", "licence English", "ready"}));

    r.fs.log.clear();
    r.window.acceptLicence = true;
    EXPECT_EQ(r.click(1), 1);
    EXPECT_EQ(r.fs.log[1], "running");
    EXPECT_EQ(only(r.fs.log, {"ready"}), Lines{}) << "an installed window never takes Next again";
}

}  // namespace
