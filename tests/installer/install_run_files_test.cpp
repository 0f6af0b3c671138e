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
    EXPECT_EQ(boxes[4], "write " + at("Halvery.cz.tmp~")) << "nothing is written before the files are free";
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

TEST(RunOldModules, GoOnlyWhenTheNewOnesTakeTheirPlace) {
    const StopCase cases[] = {
        {"Halvery.cz", -444, "old Holmar.dll", "old Halvery.dll"},  // nothing written
        {"Holmar.cz", -444, "old Holmar.dll", "Halvery.cz"},        // Halvery.cz written, Holmar.cz not
        {"Holmar.exe", -333, "Holmar.cz", "Halvery.cz"},            // both modules written
    };
    for (const StopCase& c : cases) {
        Reinstall r;
        r.cannotWrite(c.stopsAt);
        EXPECT_EQ(r.click(1), c.code) << c.stopsAt;
        EXPECT_EQ(r.content("Holmar.dll"), c.holmarDll) << c.stopsAt;
        EXPECT_EQ(r.content("Halvery.dll"), c.halveryDll) << c.stopsAt;
        EXPECT_FALSE(r.has("211.XXX")) << c.stopsAt;
        EXPECT_EQ(r.content("Holmar.exe"), "old Holmar.exe") << c.stopsAt;  // never reached, or refused
    }
}

// The disk fills up at Holmar.exe: the files before it are new and whole, Holmar.exe is the old
// one whole, no temporary file is left, and the run reports the copying.
TEST(RunOldModules, AFullDiskLeavesTheOldFilesWhole) {
    Reinstall r;
    r.fs.files[at("HOLMAR.HLP")] = fakes::bytes("old help");
    std::size_t before = 0;  // what fits: every file before Holmar.exe, and the list
    for (const std::string& name : kPayload) {
        if (name == "Holmar.exe") break;
        before += name == "file.lst" ? r.resources.find("file_lst")->size() : name.size();
    }
    r.fs.freeBytes = before + 3;
    EXPECT_EQ(r.click(1), -333);
    EXPECT_EQ(r.window.memo, (Lines{" ", " ", " ", " ", "Copy files to target folder...",
                                    "Errors encountered during copying.", "Setup failed."}));
    EXPECT_EQ(r.content("Holmar.exe"), "old Holmar.exe");
    EXPECT_EQ(r.content("HOLMAR.HLP"), "old help");
    EXPECT_EQ(r.content("Q51_server.exe"), "Q51_server.exe");
    EXPECT_EQ(r.content("Holmar.dll"), "Holmar.cz");
    for (const auto& [path, bytes] : r.fs.files) EXPECT_EQ(path.find(".tmp~"), std::string::npos) << path;
}

}  // namespace
