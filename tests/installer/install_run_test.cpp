// The installation run over fakes: its steps in order, the codes and reports of each failing
// step, and the transaction: whatever step fails, or wherever the run is stopped, the folder and
// the locale value end as they were.
#include <gtest/gtest.h>

#include "run_bench.hpp"

namespace {

using namespace runbench;

const Lines kBlank4{" ", " ", " ", " "};
Lines blankThen(const Lines& tail) { return joined(kBlank4, tail); }

const std::string kJournal = "C:\\target\\~setup.0000abcd.journal";
const std::string kAppsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Holmar-F63BAEC3";
const std::string kLogLine = "Setup log: C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarSetup-2026-12-15-1.log";

TEST(InstallationRun, CzechSuccessFollowsTheStepsInOrder) {
    Installer r;
    r.fs.files[at("Holmar.dll")] = fakes::bytes("old english module");
    r.fs.files[at("211.XXX")] = fakes::bytes("old");
    EXPECT_EQ(r.click(1), 1);
    const Lines expected{
        "disableLanguageSelector", "running", "licence English", "clearMemo", "memo  ", "memo  ", "memo  ", "memo  ",
        "memo Copy files to target folder...", "showGauge", "write " + kJournal,
        // Every new file beside its place first: the gauge follows this part.
        "write C:\\target\\Halvery.cz.0000abcd.new~", "write C:\\target\\file.lst.0000abcd.new~",
        "write C:\\target\\Q51_server.exe.0000abcd.new~", "write C:\\target\\Holmar.cnt.0000abcd.new~",
        "write C:\\target\\Holmar.cz.0000abcd.new~", "write C:\\target\\Holmar.exe.0000abcd.new~",
        "write C:\\target\\HOLMAR.HLP.0000abcd.new~",
        // The uninstaller and the record of it all, staged like the payload.
        "write C:\\target\\uninstall.exe.0000abcd.new~", "write C:\\target\\~install.record.0000abcd.new~",
        // What the locale value and the Apps & features entry held, for the journal, then the
        // journal with every change.
        "readString SOFTWARE\\Borland\\Locales\\C:\\target\\Holmar.exe",
        "machine readMachineKey " + kAppsKey, "write " + kJournal,
        "replace C:\\target\\Halvery.cz.0000abcd.new~ -> C:\\target\\Halvery.cz",
        "replace C:\\target\\Q51_server.exe.0000abcd.new~ -> C:\\target\\Q51_server.exe",
        "replace C:\\target\\Holmar.cnt.0000abcd.new~ -> C:\\target\\Holmar.cnt",
        "replace C:\\target\\Holmar.cz.0000abcd.new~ -> C:\\target\\Holmar.cz",
        "replace C:\\target\\Holmar.exe.0000abcd.new~ -> C:\\target\\Holmar.exe",
        "replace C:\\target\\HOLMAR.HLP.0000abcd.new~ -> C:\\target\\HOLMAR.HLP",
        "replace C:\\target\\uninstall.exe.0000abcd.new~ -> C:\\target\\uninstall.exe",
        "replace C:\\target\\~install.record.0000abcd.new~ -> C:\\target\\~install.record",
        "rename C:\\target\\211.XXX -> C:\\target\\211.XXX.0000abcd.old~",
        "rename C:\\target\\Holmar.dll -> C:\\target\\Holmar.dll.0000abcd.old~",
        "rename C:\\target\\Holmar.cz -> C:\\target\\Holmar.dll", "rename C:\\target\\Halvery.cz -> C:\\target\\Halvery.dll",
        "createKey SOFTWARE\\Borland\\Locales", "setString C:\\target\\Holmar.exe = DLL", "closeKey",
        // The entry last: Apps & features shows the installation once all of it stands.
        "machine createMachineKey " + kAppsKey, "machine setString DisplayName = Holmar 1.05.000 Czech (C:\\target)",
        "machine setString DisplayVersion = 1.05.000", "machine setString Publisher = Morva",
        "machine setString InstallLocation = C:\\target",
        "machine setString UninstallString = \"C:\\target\\uninstall.exe\"",
        "machine setString QuietUninstallString = \"C:\\target\\uninstall.exe\" /S",
        "machine setString DisplayIcon = \"C:\\target\\Holmar.exe\"", "machine setDword EstimatedSize = 1",
        "machine setString InstallDate = 20260307", "machine setDword NoModify = 1", "machine setDword NoRepair = 1",
        "closeKey",
        // Only now the old files go: the journal first.
        "delete " + kJournal, "delete C:\\target\\file.lst.0000abcd.new~", "delete C:\\target\\211.XXX.0000abcd.old~",
        "delete C:\\target\\Holmar.dll.0000abcd.old~", "clearMemo", "memo  ", "memo  ", "memo  ", "memo  ",
        "memo Holmar installed successfully.", "shortcutDialog C:\\target", "installed"};
    EXPECT_EQ(r.fs.log, expected);
    EXPECT_EQ(r.window.memo, blankThen({"Holmar installed successfully."}));
    EXPECT_EQ(r.window.gauge_.maximum, 7);
    EXPECT_EQ(r.window.gauge_.progress, 7);
    Lines names;
    for (const auto& [path, bytes] : r.fs.files) names.push_back(path);
    EXPECT_EQ(names, (Lines{at("HOLMAR.HLP"), at("Halvery.dll"), at("Holmar.cnt"), at("Holmar.dll"), at("Holmar.exe"),
                            at("Q51_server.exe"), at("uninstall.exe"), at("~install.record")}));
    EXPECT_EQ(r.content("Holmar.dll"), "Holmar.cz");
    EXPECT_EQ(r.content("Halvery.dll"), "Halvery.cz");
    EXPECT_EQ(r.registry.value("SOFTWARE\\Borland\\Locales", "C:\\target\\Holmar.exe"), "DLL");
}

TEST(InstallationRun, PolishSuccessDeletesTheLeftoversAndRenamesNothing) {
    Installer r;
    for (const char* name : {"Holmar.dll", "Halvery.dll", "Karvost.dll", "212.XXX", "211.XXX"})
        r.fs.files[at(name)] = fakes::bytes("old");
    EXPECT_EQ(r.click(0), 1);
    for (const char* name : {"Halvery.cz", "Holmar.cz", "Halvery.dll", "211.XXX"}) EXPECT_TRUE(r.has(name)) << name;
    for (const char* name : {"Holmar.dll", "Karvost.dll", "212.XXX", "file.lst"}) EXPECT_FALSE(r.has(name)) << name;
    EXPECT_EQ(r.content("Halvery.dll"), "old");
    EXPECT_EQ(r.fs.files.size(), 10u) << "no side file is left; the uninstaller and the record are there";
    EXPECT_TRUE(r.has("~install.record"));
    EXPECT_TRUE(r.has("uninstall.exe"));
    EXPECT_TRUE(r.registry.keys.empty());
    EXPECT_EQ(r.window.memo, blankThen({"Program zainstalowano pomyślnie."}));
}

// Each step failing on its own: the code names it, the memo says what failed and why, and the
// folder and the locale value are as they were.
struct RunCase {
    const char* name;
    int item;
    const char* failingCall;  // the file system's call that fails; nullptr: none
    bool failOpen, failWrite;
    int code;
    Lines memo;  // after the report
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const RunCase kRunCases[] = {
    {"CzechAllSucceed", 1, nullptr, false, false, 1, blankThen({"Holmar installed successfully."})},
    {"CzechWritingHolmarExeFails", 1, "write C:\\target\\Holmar.exe.0000abcd.new~", false, false, -333,
     blankThen({"Copy files to target folder...", "Errors encountered during copying.",
                "Could not write C:\\target\\Holmar.exe: Access is denied.", "The installation was left as it was.",
                "Setup failed.", kLogLine})},
    {"CzechOldHolmarExeCannotBeMovedAside", 1, "rename C:\\target\\Holmar.exe -> C:\\target\\Holmar.exe.0000abcd.old~",
     false, false, -333,
     blankThen({"Copy files to target folder...", "Errors encountered during copying.",
                "Could not replace C:\\target\\Holmar.exe: Access is denied.", "The installation was left as it was.",
                "Setup failed.", kLogLine})},
    {"CzechHolmarDllUnreplaceable", 1, "rename C:\\target\\Holmar.dll -> C:\\target\\Holmar.dll.0000abcd.old~", false,
     false, -444,
     blankThen({"Copy files to target folder...", "Errors encountered during installing Czech version.",
                "Could not rename C:\\target\\Holmar.cz to C:\\target\\Holmar.dll: Access is denied.",
                "The installation was left as it was.", "Setup failed.", kLogLine})},
    {"CzechHalveryRenameFails", 1, "rename C:\\target\\Halvery.cz -> C:\\target\\Halvery.dll", false, false, -444,
     blankThen({"Copy files to target folder...", "Errors encountered during installing Czech version.",
                "Could not rename C:\\target\\Halvery.cz to C:\\target\\Halvery.dll: Access is denied.",
                "The installation was left as it was.", "Setup failed.", kLogLine})},
    {"CzechRegistryKeyNotOpened", 1, nullptr, true, false, -222,
     blankThen({"Copy files to target folder...", "Errors encountered during creating registry keys.",
                "Could not write the registry value C:\\target\\Holmar.exe: Access is denied.",
                "The installation was left as it was.", "Setup failed.", kLogLine})},
    {"CzechRegistryValueNotWritten", 1, nullptr, false, true, -222,
     blankThen({"Copy files to target folder...", "Errors encountered during creating registry keys.",
                "Could not write the registry value C:\\target\\Holmar.exe: Access is denied.",
                "The installation was left as it was.", "Setup failed.", kLogLine})},
    {"PolishAllSucceed", 0, nullptr, true, true, 1, blankThen({"Program zainstalowano pomyślnie."})},
    {"PolishWritingFails", 0, "write C:\\target\\Holmar.cz.0000abcd.new~", true, true, -333,
     blankThen({"Kopiuje pliki do katalogu docelowego...", "Wystąpił błąd podczas kopiowania.",
                "Nie udało się zapisać pliku C:\\target\\Holmar.cz: Access is denied.", "Instalacja pozostała bez zmian.",
                "Instalacja nie powiodła się.", "Dziennik instalacji: C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarSetup-2026-12-15-1.log"})},
};

// An earlier installation: its files and its locale value.
void installEarlier(Installer& r) {
    for (const char* name : {"Holmar.exe", "Holmar.dll", "Halvery.dll", "Q51_server.exe", "HOLMAR.HLP", "Holmar.cnt",
                             "211.XXX", "212.XXX", "Karvost.dll"})
        r.fs.files[at(name)] = fakes::bytes(std::string("old ") + name);
    r.registry.keys["SOFTWARE\\Borland\\Locales"]["C:\\target\\Holmar.exe"] = "OLD";
}

class RunTable : public testing::TestWithParam<RunCase> {};

TEST_P(RunTable, CodeReportAndEverythingAsItWas) {
    const RunCase& c = GetParam();
    Installer r;
    installEarlier(r);
    const auto files = r.fs.files;
    const auto keys = r.registry.keys;
    if (c.failingCall) r.fs.failing[c.failingCall] = fakes::kAccessDenied;
    r.registry.failCreate = c.failOpen;
    r.registry.failSet = c.failWrite;

    EXPECT_EQ(r.click(c.item), c.code);
    EXPECT_EQ(r.window.memo, c.memo);
    EXPECT_EQ(r.fs.log.back(), c.code > 0 ? "installed" : c.item == 0 ? "failed Koniec" : "failed Exit");
    if (c.code < 0) {
        EXPECT_EQ(r.fs.files, files) << "the folder is not as it was";
        EXPECT_EQ(r.registry.keys, keys) << "the locale value is not as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunTable, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

// The calls a whole run makes that change the folder, up to the point where the new
// installation stands (the journal's removal): each may be the one that fails.
Lines changesOfAWholeRun(int item) {
    Installer r;
    installEarlier(r);
    EXPECT_EQ(r.click(item), 1);
    Lines changes;
    for (const std::string& entry : r.fs.log) {
        if (entry == "delete " + kJournal) break;
        for (const char* kind : {"write ", "replace ", "rename ", "delete ", "mkdir "})
            if (entry.rfind(kind, 0) == 0 && std::find(changes.begin(), changes.end(), entry) == changes.end())
                changes.push_back(entry);
    }
    return changes;
}

TEST(RunTransaction, WhicheverChangeFailsTheFolderAndTheValueEndAsTheyWere) {
    for (const int item : {0, 1}) {
        const Lines changes = changesOfAWholeRun(item);
        ASSERT_GT(changes.size(), 20u);
        for (const std::string& failing : changes) {
            Installer r;
            installEarlier(r);
            const auto files = r.fs.files;
            const auto keys = r.registry.keys;
            r.fs.failing[failing] = fakes::kDiskFull;
            const std::optional<int> code = r.click(item);
            // A leftover that cannot go aside stays and is no failure of the run.
            const bool leftover = failing.find(".XXX ->") != std::string::npos ||
                                  failing.find("Karvost.dll ->") != std::string::npos ||
                                  (item == 0 && failing.find("Holmar.dll ->") != std::string::npos);
            if (leftover) {
                EXPECT_EQ(code, 1) << failing;
                continue;
            }
            const bool rename = failing.find("Holmar.dll") != std::string::npos ||
                                failing.find("Halvery.dll") != std::string::npos;
            EXPECT_EQ(code, item == 1 && rename ? -444 : -333) << failing;
            EXPECT_EQ(r.fs.files, files) << failing;
            EXPECT_EQ(r.registry.keys, keys) << failing;
            ASSERT_EQ(r.window.memo.size(), 10u) << failing;
            EXPECT_NE(r.window.memo[6].find(": There is not enough space on the disk."), std::string::npos) << failing;
            EXPECT_EQ(r.window.memo[7], item == 1 ? "The installation was left as it was." : "Instalacja pozostała bez zmian.")
                << failing;
        }
    }
}

// A run stopped at any change (the program killed, the machine off): the next run undoes what it
// left by its journal, so the earlier installation is whole, and then installs.
struct Killed {};

TEST(RunTransaction, WhereverARunIsStoppedTheNextUndoesItAndInstalls) {
    const Lines changes = changesOfAWholeRun(1);
    for (std::size_t stopAt = 0; stopAt <= changes.size(); ++stopAt) {
        Installer stopped;
        installEarlier(stopped);
        const auto files = stopped.fs.files;
        const auto keys = stopped.registry.keys;
        // The journal's removal is the last change before the end: stopping there leaves the
        // new installation standing with its journal.
        const std::string at = stopAt < changes.size() ? changes[stopAt] : "delete " + kJournal;
        bool killed = false;
        stopped.fs.onChange = [&](const std::string& entry) {
            if (entry == at) {
                killed = true;
                throw Killed{};
            }
        };
        try {
            stopped.click(1);
        } catch (const Killed&) {
        }
        ASSERT_TRUE(killed) << at;

        fakes::Log log;
        stopped.fs.onChange = nullptr;
        stopped.fs.failing.clear();
        EXPECT_TRUE(installer::undoStoppedRuns(stopped.fs, stopped.registry, log, kTarget)) << at;
        EXPECT_EQ(stopped.fs.files, files) << "stopped at " << at;
        EXPECT_EQ(stopped.registry.keys, keys) << "stopped at " << at;
    }
}

TEST(RunTransaction, TheNextRunUndoesAStoppedOneBeforeItInstalls) {
    Installer stopped;
    installEarlier(stopped);
    const std::string at = "rename C:\\target\\Holmar.cz -> C:\\target\\Holmar.dll";
    stopped.fs.onChange = [&](const std::string& entry) {
        if (entry == at) throw Killed{};
    };
    EXPECT_THROW(stopped.click(1), Killed);
    stopped.fs.onChange = nullptr;

    // The next program run, with its own tag, over what was left.
    fakes::Resources resources = packageResources();
    fakes::RunWindow window{stopped.fs.log};
    fakes::Log log;
    installer::InstallationRun next{resources, stopped.fs, stopped.registry, installer::RecordSources{stopped.digester, stopped.clock, fakes::kUser, fakes::kUninstallerBytes, stopped.stoppedUninstalls},
                                    window,    log,        "00001234"};
    EXPECT_EQ(next.BtnDalejClick(*installer::variantFor(1), kTarget), 1);
    Lines names;
    for (const auto& [path, bytes] : stopped.fs.files) names.push_back(path.substr(kTarget.size() + 1));
    EXPECT_EQ(names, (Lines{"212.XXX", "HOLMAR.HLP", "Halvery.dll", "Holmar.cnt", "Holmar.dll", "Holmar.exe",
                            "Karvost.dll", "Q51_server.exe", "uninstall.exe", "~install.record"}));
    EXPECT_EQ(stopped.fs.text(runbench::at("Holmar.dll")), "Holmar.cz");
    EXPECT_EQ(stopped.registry.value("SOFTWARE\\Borland\\Locales", "C:\\target\\Holmar.exe"), "DLL");
}

TEST(InstallationRun, FolderIsMadeBeforeTheLicenceAndStaysWhenDeclined) {
    Installer r;
    const std::string folder = "C:\\Program Files\\Morva";
    r.window.acceptLicence = false;
    EXPECT_EQ(r.click(1, folder), std::nullopt);
    EXPECT_EQ(r.fs.log, (Lines{"disableLanguageSelector", "running", "mkdir C:\\Program Files",
                               "mkdir C:\\Program Files\\Morva", "licence English", "ready"}));
    EXPECT_TRUE(r.fs.folderExists(folder));
    EXPECT_EQ(r.window.memo, Lines{"welcome"});

    // The window stays ready: the next Next asks again and, accepted, installs.
    r.fs.log.clear();
    r.window.acceptLicence = true;
    EXPECT_EQ(r.click(1, folder), 1);
    EXPECT_EQ(Lines(r.fs.log.begin(), r.fs.log.begin() + 4),
              (Lines{"disableLanguageSelector", "running", "licence English", "clearMemo"}));
}

struct FolderErrorCase {
    int item;
    const char* message;
};
void PrintTo(const FolderErrorCase& c, std::ostream* os) { *os << "item " << c.item; }

class FolderError : public testing::TestWithParam<FolderErrorCase> {};

TEST_P(FolderError, ComesAfterTheLicenceAndChangesNothingElse) {
    Installer r;
    EXPECT_EQ(r.click(GetParam().item, "Q:\\Holmar"), std::nullopt);
    EXPECT_EQ(r.fs.log, (Lines{"disableLanguageSelector", "running", "mkdir Q:\\Holmar",
                               std::string("licence ") + (GetParam().item == 0 ? "Polish" : "English"),
                               std::string("folderError ") + GetParam().message, "ready"}));
    EXPECT_EQ(r.window.memo, Lines{"welcome"});

    // Another folder may be chosen and Next pressed again.
    EXPECT_EQ(r.click(GetParam().item), 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, FolderError,
                         testing::Values(FolderErrorCase{0, "Nie udoło się utworzyć katalogu: Q:\\Holmar. \rWybierz inny."},
                                         FolderErrorCase{1, "Unable to create folder: Q:\\Holmar. \rChose another one."}),
                         [](const testing::TestParamInfo<FolderErrorCase>& i) {
                             return std::string(i.param.item == 0 ? "Polish" : "Czech");
                         });

TEST(InstallationRun, RunsAtMostOncePerProgramRun) {
    for (const bool complete : {true, false}) {
        Installer r;
        if (!complete) r.fs.failing["write C:\\target\\Holmar.exe.0000abcd.new~"] = fakes::kAccessDenied;
        ASSERT_TRUE(r.click(1).has_value());
        const Lines afterReport = r.fs.log;
        const Lines memo = r.window.memo;
        EXPECT_EQ(r.click(1), std::nullopt);
        EXPECT_EQ(r.click(0, "C:\\elsewhere"), std::nullopt);
        EXPECT_EQ(r.fs.log, afterReport) << "a later click did something";
        EXPECT_EQ(r.window.memo, memo);
    }
}

struct RegistryCase {
    const char* name;
    bool failCreate, failSet, throwOnSet;
    bool written;
    Lines log;
};
void PrintTo(const RegistryCase& c, std::ostream* os) { *os << c.name; }

const RegistryCase kRegistryCases[] = {
    {"Written", false, false, false, true, {"createKey K\\L", "setString C:\\é\\Holmar.exe = DLL", "closeKey"}},
    {"OpenFails", true, false, false, false, {"createKey K\\L", "closeKey"}},
    {"WriteFails", false, true, false, false, {"createKey K\\L", "setString C:\\é\\Holmar.exe = DLL", "closeKey"}},
    {"WriteThrows", false, false, true, false, {"createKey K\\L", "setString C:\\é\\Holmar.exe = DLL", "closeKey"}},
};

class WriteRegistryStringTable : public testing::TestWithParam<RegistryCase> {};

TEST_P(WriteRegistryStringTable, ClosesTheKeyInEveryCase) {
    const RegistryCase& c = GetParam();
    fakes::CallLog log;
    fakes::Registry registry(log);
    registry.failCreate = c.failCreate;
    registry.failSet = c.failSet;
    registry.throwOnSet = c.throwOnSet;
    // The system layer reports failures as results and never throws; a registry that does throw
    // (only a test's can) passes through the routine, which still closes the key on its way out.
    if (c.throwOnSet) {
        EXPECT_THROW((void)installer::WriteRegistryString(registry, "K\\L", "C:\\é\\Holmar.exe", "DLL"), std::bad_alloc);
    } else {
        const installer::Outcome outcome = installer::WriteRegistryString(registry, "K\\L", "C:\\é\\Holmar.exe", "DLL");
        EXPECT_EQ(!outcome, c.written);
        if (outcome) {
            EXPECT_EQ(*outcome, (installer::SystemError{5, "Access is denied."}));
        }
    }
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(registry.value("K\\L", "C:\\é\\Holmar.exe"), c.written ? std::optional<std::string>("DLL") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteRegistryStringTable, testing::ValuesIn(kRegistryCases),
                         [](const testing::TestParamInfo<RegistryCase>& i) { return std::string(i.param.name); });

}  // namespace
