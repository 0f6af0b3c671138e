// The installation run over fakes: its steps with the real payload extraction, the file steps of
// each variant, codes, reports.
#include <gtest/gtest.h>

#include <set>

#include "run_bench.hpp"

namespace {

using namespace runbench;

// What writing the package leaves in the log: each file in the list's order written under its
// temporary name and put in its place in one step, up to the file the extraction stops at
// (nullptr: none), whose temporary file is then removed; last the written list is deleted.
Lines payloadLog(const char* stopsAt = nullptr) {
    Lines log;
    for (const std::string& name : kPayload) {
        const std::string temporary = at(installer::temporaryNameFor(name));
        log.push_back("write " + temporary);
        log.push_back("replace " + temporary + " -> " + at(name));
        if (stopsAt && name == stopsAt) {
            log.push_back("delete " + temporary);
            break;
        }
    }
    log.push_back("delete " + at("file.lst"));
    return log;
}

const Lines kBlank4{" ", " ", " ", " "};
Lines blankThen(const Lines& tail) {
    Lines lines = kBlank4;
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

TEST(InstallationRun, CzechSuccessFollowsTheStepsInOrder) {
    Installer r;
    r.fs.files[at("Holmar.dll")] = fakes::bytes("old english module");
    r.fs.files[at("211.XXX")] = fakes::bytes("old");
    EXPECT_EQ(r.click(1), 1);
    Lines expected{"disableLanguageSelector", "running", "licence English", "clearMemo", "memo  ", "memo  ", "memo  ",
                   "memo  ", "memo Copy files to target folder...", "showGauge"};
    EXPECT_EQ(r.fs.log,
              joined(joined(expected, payloadLog()),
                     Lines{"delete C:\\target\\211.XXX", "replace C:\\target\\Holmar.cz -> C:\\target\\Holmar.dll",
                           "replace C:\\target\\Halvery.cz -> C:\\target\\Halvery.dll", "createKey SOFTWARE\\Borland\\Locales",
                           "setString C:\\target\\Holmar.exe = DLL", "closeKey", "clearMemo", "memo  ", "memo  ", "memo  ",
                           "memo  ", "memo Holmar installed successfully.", "shortcutDialog C:\\target", "installed"}));
    EXPECT_EQ(r.window.memo, blankThen({"Holmar installed successfully."}));
    EXPECT_EQ(r.window.gauge_.maximum, 7);
    EXPECT_EQ(r.window.gauge_.progress, 7);
    for (const char* name : {"Holmar.exe", "Q51_server.exe", "Holmar.cnt", "HOLMAR.HLP"}) EXPECT_TRUE(r.has(name)) << name;
    for (const char* name : {"Holmar.cz", "Halvery.cz", "file.lst", "211.XXX"}) EXPECT_FALSE(r.has(name)) << name;
    EXPECT_EQ(r.content("Holmar.dll"), "Holmar.cz");
    EXPECT_EQ(r.content("Halvery.dll"), "Halvery.cz");
    EXPECT_EQ(r.registry.value("SOFTWARE\\Borland\\Locales", "C:\\target\\Holmar.exe"), "DLL");
}

// A folder that earlier installations left their files in: what the Polish run leaves there.
TEST(InstallationRun, PolishSuccessDeletesTheLeftoversAndRenamesNothing) {
    Installer r;
    for (const char* name : {"212.XXX", "Karvost.dll", "Q51_server.e", "Karvost.e", "Morlind8.e", "Karvoste.hlp",
                             "Karvoste.cnt", "Holmar.dll", "Holmar.e", "Halvery.e", "Holmare.hlp", "Holmare.cnt",
                             "Halvery.dll", "211.XXX", "Holmar.ini"})
        r.fs.files[at(name)] = fakes::bytes("old");
    EXPECT_EQ(r.click(0), 1);
    const Lines head = joined({"disableLanguageSelector", "running", "licence Polish", "clearMemo", "memo  ", "memo  ",
                               "memo  ", "memo  ", "memo Kopiuje pliki do katalogu docelowego...", "showGauge"},
                              payloadLog());
    const Lines tail{"clearMemo", "memo  ", "memo  ", "memo  ", "memo  ", "memo Program zainstalowano pomyślnie.",
                     "shortcutDialog C:\\target", "installed"};
    const Lines& log = r.fs.log;
    ASSERT_GE(log.size(), head.size() + tail.size());
    EXPECT_EQ(Lines(log.begin(), log.begin() + std::ptrdiff_t(head.size())), head);
    EXPECT_EQ(Lines(log.end() - std::ptrdiff_t(tail.size()), log.end()), tail);
    const Lines fileSteps(log.begin() + std::ptrdiff_t(head.size()), log.end() - std::ptrdiff_t(tail.size()));
    EXPECT_FALSE(fileSteps.empty());
    EXPECT_EQ(only(fileSteps, {"delete "}), fileSteps) << "the Polish file steps only delete";

    std::set<std::string> left;
    for (const auto& [path, bytes] : r.fs.files) left.insert(path);
    EXPECT_EQ(left, (std::set<std::string>{at("211.XXX"), at("HOLMAR.HLP"), at("Halvery.cz"), at("Halvery.dll"),
                                           at("Holmar.cnt"), at("Holmar.cz"), at("Holmar.exe"), at("Holmar.ini"),
                                           at("Q51_server.exe")}));
    EXPECT_EQ(r.content("Halvery.dll"), "old");
    EXPECT_TRUE(r.registry.keys.empty());
}

// Each step failing on its own, and a few together: the code names the last failing step.
struct RunCase {
    const char* name;
    int item;
    const char* unwritable;  // the payload stops at this file; nullptr: it is written whole
    Lines unreplaceable;  // present from before, read-only: neither replaced nor deleted
    bool failOpen, failWrite;
    int code;
    Lines memo;         // after the report
    std::string state;  // the last call of the report
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// Stopping at Holmar.exe leaves Holmar.cz written; stopping at Holmar.cz leaves it missing.
const char* const kAfterHolmarCz = "Holmar.exe";
const char* const kAtHolmarCz = "Holmar.cz";

const RunCase kRunCases[] = {
    {"CzechAllSucceed", 1, nullptr, {}, false, false, 1, blankThen({"Holmar installed successfully."}),
     "installed"},
    {"CzechPayloadStopsAfterHolmarCz", 1, kAfterHolmarCz, {}, false, false, -333,
     blankThen({"Copy files to target folder...", "Errors encountered during copying.", "Setup failed."}), "failed Exit"},
    {"CzechPayloadStopsBeforeHolmarCz", 1, kAtHolmarCz, {}, false, false, -444,
     blankThen({"Copy files to target folder...", "Errors encountered during installing Czech version.",
                "Setup failed."}),
     "failed Exit"},
    {"CzechHolmarDllUnreplaceable", 1, nullptr, {"Holmar.dll"}, false, false, -444,
     blankThen({"Copy files to target folder...", "Errors encountered during installing Czech version.",
                "Setup failed."}),
     "failed Exit"},
    {"CzechHalveryDllUnreplaceable", 1, nullptr, {"Halvery.dll"}, false, false, -444,
     blankThen({"Copy files to target folder...", "Errors encountered during installing Czech version.",
                "Setup failed."}),
     "failed Exit"},
    {"CzechRegistryKeyNotOpened", 1, nullptr, {}, true, false, -222,
     blankThen({"Copy files to target folder...", "Errors encountered during creating registry keys.",
                "Setup failed."}),
     "failed Exit"},
    {"CzechRegistryValueNotWritten", 1, nullptr, {}, false, true, -222,
     blankThen({"Copy files to target folder...", "Errors encountered during creating registry keys.",
                "Setup failed."}),
     "failed Exit"},
    {"CzechEverythingFailsRegistryLast", 1, kAtHolmarCz, {"Halvery.dll"}, false, true, -222,
     blankThen({"Copy files to target folder...", "Errors encountered during creating registry keys.",
                "Setup failed."}),
     "failed Exit"},
    {"PolishAllSucceed", 0, nullptr, {}, true, true, 1, blankThen({"Program zainstalowano pomyślnie."}),
     "installed"},
    {"PolishPayloadStops", 0, kAtHolmarCz, {"Holmar.dll"}, true, true, -333,
     blankThen({"Kopiuje pliki do katalogu docelowego...", "Wystąpił błąd podczas kopiowania.",
                "Instalacja nie powiodła się."}),
     "failed Koniec"},
};

class RunTable : public testing::TestWithParam<RunCase> {};

TEST_P(RunTable, CodeReportAndFileSteps) {
    const RunCase& c = GetParam();
    Installer r;
    if (c.unwritable) r.cannotWrite(c.unwritable);
    for (const std::string& name : c.unreplaceable) {
        r.fs.files[at(name)] = fakes::bytes("read-only");
        r.fs.readOnly.insert(at(name));
    }
    r.registry.failCreate = c.failOpen;
    r.registry.failSet = c.failWrite;

    EXPECT_EQ(r.click(c.item), c.code);
    EXPECT_EQ(r.window.memo, c.memo);
    EXPECT_EQ(r.fs.log.back(), c.state);
    const Lines reportCalls = only(r.fs.log, {"shortcutDialog", "installed", "failed"});
    EXPECT_EQ(reportCalls, c.code > 0 ? (Lines{"shortcutDialog C:\\target", "installed"}) : (Lines{c.state}));

    // The payload stops at the unwritable file and removes its temporary file; the written list
    // is deleted whether or not the payload was written whole. The file steps then run in full
    // whatever failed before them; the Polish variant never renames or touches the registry.
    const auto stepsOf = [](const Lines& log) {
        return only(log, {"write", "replace", "delete", "rename", "createKey", "setString", "closeKey"});
    };
    const Lines steps = stepsOf(r.fs.log);
    Lines expected = payloadLog(c.unwritable);
    if (c.item == 0) {
        // The same file steps as a Polish run where nothing fails (which: PolishSuccess...).
        Installer whole;
        ASSERT_EQ(whole.click(0), 1);
        const Lines wholeSteps = stepsOf(whole.fs.log);
        ASSERT_GT(wholeSteps.size(), payloadLog().size());
        expected = joined(expected, Lines(wholeSteps.begin() + std::ptrdiff_t(payloadLog().size()), wholeSteps.end()));
    } else {
        expected = joined(expected, {"delete C:\\target\\211.XXX",
                                     "replace C:\\target\\Holmar.cz -> C:\\target\\Holmar.dll",
                                     "replace C:\\target\\Halvery.cz -> C:\\target\\Halvery.dll",
                                     "createKey SOFTWARE\\Borland\\Locales"});
        if (!c.failOpen) expected.push_back("setString C:\\target\\Holmar.exe = DLL");
        expected.push_back("closeKey");
    }
    EXPECT_EQ(steps, expected);
    for (const auto& [path, bytes] : r.fs.files)
        EXPECT_EQ(path.find(".tmp~"), std::string::npos) << path << " was left behind";
    // What could not be replaced is there as it was.
    for (const std::string& name : c.unreplaceable) EXPECT_EQ(r.content(name), "read-only") << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunTable, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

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
        if (!complete) r.cannotWrite("Holmar.exe");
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
    if (c.throwOnSet)
        EXPECT_THROW(installer::WriteRegistryString(registry, "K\\L", "C:\\é\\Holmar.exe", "DLL"), std::bad_alloc);
    else
        EXPECT_EQ(installer::WriteRegistryString(registry, "K\\L", "C:\\é\\Holmar.exe", "DLL"), c.written);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(registry.value("K\\L", "C:\\é\\Holmar.exe"), c.written ? std::optional<std::string>("DLL") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteRegistryStringTable, testing::ValuesIn(kRegistryCases),
                         [](const testing::TestParamInfo<RegistryCase>& i) { return std::string(i.param.name); });

}  // namespace
