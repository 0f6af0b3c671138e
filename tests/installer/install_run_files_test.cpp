// What the run does to files already in the folder: files held by a running program are named
// before anything is written, and a run that fails half way leaves every old file whole.
#include <gtest/gtest.h>

#include "run_bench.hpp"

namespace {

using namespace runbench;

const std::string kEnglishBox = "filesInUse These files are in use by a running program:\r\n";
const std::string kEnglishClose = "Close the program and press Retry, or press Cancel.";

// A reinstallation: the files of an earlier one are there, some held by a running program.
struct Reinstall : Installer {
    int boxes = 0;
    Reinstall() {
        for (const char* name : {"Holmar.exe", "Holmar.dll", "Halvery.dll", "Q51_server.exe", "211.XXX"})
            fs.files[at(name)] = fakes::bytes(std::string("old ") + name);
    }
    void hold(const std::string& name) { fs.inUse.insert(at(name)); }
};

TEST(RunFilesInUse, CancelWritesNothingAndLeavesTheWindowReady) {
    Reinstall r;
    r.hold("Holmar.exe");
    r.hold("Q51_server.exe");
    const auto before = r.fs.files;
    EXPECT_EQ(r.click(1), std::nullopt);
    EXPECT_EQ(r.fs.log, (Lines{"disableLanguageSelector", "running", "licence English",
                               kEnglishBox + "Q51_server.exe\r\nHolmar.exe\r\n" + kEnglishClose, "cancel", "ready"}));
    EXPECT_EQ(r.fs.files, before);
    EXPECT_TRUE(r.registry.keys.empty());
    EXPECT_EQ(r.window.memo, Lines{"welcome"});

    // Ready: once the program ends, the next Next installs.
    r.fs.inUse.clear();
    EXPECT_EQ(r.click(1), 1);
    EXPECT_EQ(r.content("Holmar.exe"), "Holmar.exe");
}

TEST(RunFilesInUse, RetryAsksAgainUntilTheFilesAreFreeThenInstalls) {
    Reinstall r;
    r.hold("Holmar.exe");
    r.window.answerFilesInUse = [&r](const std::string&) {
        if (++r.boxes == 2) r.fs.inUse.clear();  // the user closed the program before the second Retry
        return true;
    };
    EXPECT_EQ(r.click(1), 1);
    EXPECT_EQ(r.boxes, 2);
    const Lines boxes = only(r.fs.log, {"filesInUse", "retry", "cancel", "write"});
    ASSERT_GE(boxes.size(), 5u);
    EXPECT_EQ(Lines(boxes.begin(), boxes.begin() + 4),
              (Lines{kEnglishBox + "Holmar.exe\r\n" + kEnglishClose, "retry",
                     kEnglishBox + "Holmar.exe\r\n" + kEnglishClose, "retry"}));
    EXPECT_EQ(boxes[4], "write " + at("~setup.0000abcd.journal")) << "nothing is written before the files are free";
    EXPECT_EQ(r.content("Holmar.exe"), "Holmar.exe");
    EXPECT_EQ(r.content("Holmar.dll"), "Holmar.cz");
    EXPECT_EQ(r.content("Halvery.dll"), "Halvery.cz");
}

// Every kind of file the run touches is asked for: written, deleted, renamed, renamed over;
// each named once, in the order the run would touch it, in the variant's language.
TEST(RunFilesInUse, NamesEveryHeldFileTheRunWouldTouch) {
    Reinstall r;
    r.fs.files[at("Holmar.cz")] = fakes::bytes("old czech module");
    r.fs.files[at("notes.txt")] = fakes::bytes("the user's");
    for (const char* name : {"Halvery.dll", "211.XXX", "Holmar.cz", "notes.txt"}) r.hold(name);
    EXPECT_EQ(r.click(1), std::nullopt);
    EXPECT_EQ(only(r.fs.log, {"filesInUse"}),
              Lines{kEnglishBox + "Holmar.cz\r\n211.XXX\r\nHalvery.dll\r\n" + kEnglishClose});

    Reinstall polish;
    polish.fs.files[at("Karvost.dll")] = fakes::bytes("old");
    polish.hold("Karvost.dll");
    polish.hold("Holmar.exe");
    EXPECT_EQ(polish.click(0), std::nullopt);
    EXPECT_EQ(only(polish.fs.log, {"filesInUse"}),
              Lines{"filesInUse Następujące pliki są używane przez uruchomiony program:\r\nHolmar.exe\r\nKarvost.dll\r\n"
                    "Zamknij ten program i naciśnij „Ponów próbę” albo naciśnij „Anuluj”."});
}

TEST(RunFilesInUse, TheMessageNamesTheFilesOneALineBetweenTheVariantsTexts) {
    const Lines held{"Holmar.exe", "Holmar.dll"};
    EXPECT_EQ(installer::filesInUseMessage(installer::Language::English, held),
              "These files are in use by a running program:\r\nHolmar.exe\r\nHolmar.dll\r\n"
              "Close the program and press Retry, or press Cancel.");
    EXPECT_EQ(installer::filesInUseMessage(installer::Language::Polish, held),
              "Następujące pliki są używane przez uruchomiony program:\r\nHolmar.exe\r\nHolmar.dll\r\n"
              "Zamknij ten program i naciśnij „Ponów próbę” albo naciśnij „Anuluj”.");
}

// The extraction stops at a file (a full disk, a resource missing): the old modules go only
// where their new files are there to take their place.
struct StopCase {
    const char* stopsAt;
    int code;
    const char* holmarDll;   // its content afterwards
    const char* halveryDll;
};

TEST(RunOldModules, StayWhereverTheCopyingStops) {
    for (const char* stopsAt : {"Halvery.cz", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"}) {
        Reinstall r;
        const auto before = r.fs.files;
        r.fs.failing["write " + at(std::string(stopsAt) + ".0000abcd.new~")] = fakes::kAccessDenied;
        EXPECT_EQ(r.click(1), -333) << stopsAt;
        EXPECT_EQ(r.fs.files, before) << stopsAt;
    }
}

// The disk fills up at Holmar.exe although the system said there was room (another program
// wrote meanwhile): every old file is as it was, and the memo says what failed and why.
TEST(RunOldModules, AFullDiskLeavesTheOldFilesWhole) {
    Reinstall r;
    r.fs.files[at("HOLMAR.HLP")] = fakes::bytes("old help");
    const auto before = r.fs.files;
    r.fs.reportedFree = 1u << 30;
    r.fs.freeBytes = 400;  // the journal and a few of the new files
    EXPECT_EQ(r.click(1), -333);
    ASSERT_EQ(r.window.memo.size(), 10u);
    EXPECT_EQ(Lines(r.window.memo.begin(), r.window.memo.begin() + 6),
              (Lines{" ", " ", " ", " ", "Copy files to target folder...", "Errors encountered during copying."}));
    EXPECT_EQ(r.window.memo[6].rfind("Could not write C:\\target\\", 0), 0u) << r.window.memo[6];
    EXPECT_NE(r.window.memo[6].find(": There is not enough space on the disk."), std::string::npos);
    EXPECT_EQ(r.window.memo[7], "The installation was left as it was.");
    EXPECT_EQ(r.window.memo[8], "Setup failed.");
    EXPECT_EQ(r.fs.files, before);
}

// What the new files need, each in whole clusters with one for the journal, against what the
// drive has free: one byte too little brings the box, and Cancel writes nothing.
TEST(RunFreeSpace, TooLittleRoomAsksBeforeAnythingIsWritten) {
    // The package: seven files of 10 to 52 bytes, a cluster each, and the journal's.
    const std::uint64_t needed = 8 * 4096;
    for (const std::uint64_t free : {needed - 1, needed}) {
        Reinstall r;
        const auto before = r.fs.files;
        r.fs.reportedFree = free;
        const std::optional<int> code = r.click(1);
        const Lines boxes = only(r.fs.log, {"notEnoughSpace"});
        if (free < needed) {
            EXPECT_EQ(code, std::nullopt);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "notEnoughSpace There is not enough free space on drive C:.\r\nNeeded: 32 KB\r\n"
                                "Free: 31 KB\r\nFree some space and press Retry, or press Cancel.");
            EXPECT_EQ(r.fs.files, before);
            EXPECT_EQ(r.fs.log.back(), "ready");
        } else {
            EXPECT_EQ(code, 1);
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST(RunFreeSpace, RetryAfterRoomIsFreedInstalls) {
    Reinstall r;
    r.fs.reportedFree = 4096;
    int asked = 0;
    r.window.answerNotEnoughSpace = [&](const std::string&) {
        r.fs.reportedFree = 1u << 20;
        return ++asked == 1;
    };
    EXPECT_EQ(r.click(1), 1);
    EXPECT_EQ(asked, 1);
}

const std::string kSpaceBox = "notEnoughSpace There is not enough free space on drive ";
const std::string kSpaceClose = "Free some space and press Retry, or press Cancel.";

// Retry asks the drive again rather than trusting the figure of the box before: the second box
// shows what the drive says then, and only room reported by the drive lets the run go on.
TEST(RunFreeSpace, RetryAsksTheDriveAgain) {
    Reinstall r;
    r.fs.reportedFree = 4096;
    int asked = 0;
    r.window.answerNotEnoughSpace = [&](const std::string&) {
        ++asked;
        r.fs.reportedFree = asked == 1 ? 8192 : 1u << 20;
        return asked <= 2;
    };
    EXPECT_EQ(r.click(1), 1);
    EXPECT_EQ(only(r.fs.log, {"notEnoughSpace"}),
              (Lines{kSpaceBox + "C:.\r\nNeeded: 32 KB\r\nFree: 4 KB\r\n" + kSpaceClose,
                     kSpaceBox + "C:.\r\nNeeded: 32 KB\r\nFree: 8 KB\r\n" + kSpaceClose}));
    EXPECT_EQ(r.fs.freeSpaceAsked, 3);
    EXPECT_EQ(r.content("Holmar.exe"), "Holmar.exe");
}

// A drive that gives no figure is not taken for a full one: the run goes on, the log says the
// figure is unknown, and the transaction still undoes a run that fills it.
TEST(RunFreeSpace, ADriveThatGivesNoFigureIsNotTakenForAFullOne) {
    for (const bool fills : {false, true}) {
        Reinstall r;
        const auto before = r.fs.files;
        r.fs.freeSpaceUnknown = true;
        if (fills) r.fs.freeBytes = 400;
        EXPECT_EQ(r.click(1), fills ? -333 : 1) << fills;
        EXPECT_TRUE(only(r.fs.log, {"notEnoughSpace"}).empty()) << fills;
        EXPECT_EQ(only(r.runLog.lines, {"space needed"}), Lines{"space needed 32768 bytes, free unknown"}) << fills;
        if (fills) {
            EXPECT_EQ(r.fs.files, before);
            ASSERT_EQ(r.window.memo.size(), 10u);
            EXPECT_EQ(r.window.memo[7], "The installation was left as it was.");
        } else {
            EXPECT_EQ(r.content("Holmar.exe"), "Holmar.exe");
        }
    }
}

// On a server's share the box names the share, where a drive letter would stand.
TEST(RunFreeSpace, TheBoxNamesAShareAsItsDrive) {
    Installer r;
    r.fs.folders.insert({"\\\\server\\share", "\\\\server\\share\\Holmar"});
    r.fs.reportedFree = 4096;
    EXPECT_EQ(r.click(1, "\\\\server\\share\\Holmar"), std::nullopt);
    EXPECT_EQ(only(r.fs.log, {"notEnoughSpace"}),
              Lines{kSpaceBox + "\\\\server\\share.\r\nNeeded: 32 KB\r\nFree: 4 KB\r\n" + kSpaceClose});
    EXPECT_EQ(only(r.runLog.lines, {"box: not enough"}), Lines{"box: not enough space on \\\\server\\share"});
}

}  // namespace
