// The Apps & features entry: its values, one key per folder, and the transaction over it: a
// failed or stopped run leaves the entry as it was, or none.
#include <gtest/gtest.h>

#include "apps_entry.hpp"
#include "run_bench.hpp"

namespace {

using namespace runbench;
using Type = installer::RegistryValue::Type;
using Values = fakes::Registry::Values;

const std::string kUninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::string kDefault = "C:\\Program Files\\Morva\\Holmar";

installer::RegistryValue s(const std::string& name, const std::string& text) { return {name, Type::String, text, 0}; }
installer::RegistryValue d(const std::string& name, std::uint32_t number) { return {name, Type::Dword, {}, number}; }
Values valuesOf(std::initializer_list<installer::RegistryValue> list) {
    Values values;
    for (const auto& v : list) values[v.name] = v;
    return values;
}

TEST(AppsEntry, AnInstallationInTheDefaultFolderIsNamedWithoutIt) {
    Installer r;
    r.fs.folders.insert({"C:\\Program Files", "C:\\Program Files\\Morva"});
    ASSERT_EQ(r.click(1, kDefault), 1);
    const Values expected = valuesOf({
        s("DisplayName", "Holmar 1.05.000 Czech"),
        s("DisplayVersion", "1.05.000"),
        s("Publisher", "Morva"),
        s("InstallLocation", "C:\\Program Files\\Morva\\Holmar"),
        s("UninstallString", "\"C:\\Program Files\\Morva\\Holmar\\uninstall.exe\""),
        s("QuietUninstallString", "\"C:\\Program Files\\Morva\\Holmar\\uninstall.exe\" /S"),
        s("DisplayIcon", "\"C:\\Program Files\\Morva\\Holmar\\Holmar.exe\""),
        d("EstimatedSize", 1),
        s("InstallDate", "20260307"),
        d("NoModify", 1),
        d("NoRepair", 1),
    });
    EXPECT_EQ(r.registry.machineKeys, (std::map<std::string, Values>{{kUninstall + "Holmar-168F0CDC", expected}}));
}

TEST(AppsEntry, AReinstallationUpdatesItsOneEntry) {
    Installer r;
    ASSERT_EQ(r.click(0), 1);
    fakes::RunWindow window{r.fs.log};
    fakes::Clock later;
    later.date = {2027, 11, 30};
    installer::InstallationRun again{r.resources, r.fs, r.registry, installer::RecordSources{r.digester, later, fakes::kUser, fakes::kUninstallerBytes, r.stoppedUninstalls}, window, r.runLog, "00001234"};
    ASSERT_EQ(again.BtnDalejClick(*installer::variantFor(1), "C:\\target\\"), 1);
    ASSERT_EQ(r.registry.machineKeys.size(), 1u);
    const Values& entry = r.registry.machineKeys.at(kUninstall + "Holmar-F63BAEC3");
    EXPECT_EQ(entry.at("DisplayName"), s("DisplayName", "Holmar 1.05.000 Czech (C:\\target)"));
    EXPECT_EQ(entry.at("InstallDate"), s("InstallDate", "20271130"));
}

TEST(AppsEntry, ASecondFolderGetsAnEntryOfItsOwnNamedWithTheFolder) {
    Installer r;
    r.fs.folders.insert("D:");
    ASSERT_EQ(r.click(1), 1);
    fakes::RunWindow window{r.fs.log};
    installer::InstallationRun second{r.resources, r.fs, r.registry, installer::RecordSources{r.digester, r.clock, fakes::kUser, fakes::kUninstallerBytes, r.stoppedUninstalls}, window, r.runLog, "00001234"};
    ASSERT_EQ(second.BtnDalejClick(*installer::variantFor(0), "D:\\Holmar2"), 1);
    ASSERT_EQ(r.registry.machineKeys.size(), 2u);
    EXPECT_EQ(r.registry.machineKeys.at(kUninstall + "Holmar-F63BAEC3").at("DisplayName").text,
              "Holmar 1.05.000 Czech (C:\\target)");
    EXPECT_EQ(r.registry.machineKeys.at(kUninstall + "Holmar-81D85CC7").at("DisplayName").text,
              "Holmar 1.05.000 Polish (D:\\Holmar2)");
    EXPECT_EQ(r.registry.machineKeys.at(kUninstall + "Holmar-81D85CC7").at("InstallLocation").text, "D:\\Holmar2");
}

// Kibibytes rounded up, of the recorded files together.
TEST(AppsEntry, TheEstimatedSizeIsTheRecordedBytesInKibRoundedUp) {
    const std::pair<std::vector<std::uint64_t>, std::uint32_t> cases[] = {
        {{}, 0}, {{1}, 1}, {{1024}, 1}, {{1024, 1}, 2}, {{512, 512}, 1}, {{3 * 1024 * 1024 + 1}, 3073},
    };
    for (const auto& [sizes, kib] : cases) {
        installer::InstallRecord record;
        record.folder = "C:\\target";
        for (const std::uint64_t size : sizes) record.files.push_back({"f", size, ""});
        const installer::AppsEntry entry = installer::appsEntryFor(record, {2026, 1, 2});
        EXPECT_EQ(entry.values.at(7), d("EstimatedSize", kib)) << kib;
        EXPECT_EQ(entry.values.at(8), s("InstallDate", "20260102"));
    }
}

// Folders the system takes for one share a key; Czech letters are folded as the system folds them.
TEST(AppsEntry, OneKeyPerFolderAsTheSystemComparesNames) {
    EXPECT_EQ(installer::appsEntryKeyFor("C:\\target"), kUninstall + "Holmar-F63BAEC3");
    EXPECT_EQ(installer::appsEntryKeyFor("c:\\TARGET"), kUninstall + "Holmar-F63BAEC3");
    EXPECT_EQ(installer::appsEntryKeyFor("C:\\čtenář"), kUninstall + "Holmar-17E0AC91");
    EXPECT_EQ(installer::appsEntryKeyFor("C:\\ČTENÁŘ"), kUninstall + "Holmar-17E0AC91");
    // The uninstaller's name of the same entry, under the Uninstall key.
    EXPECT_EQ(installer::appsEntryNameFor("c:\\TARGET"), "Holmar-F63BAEC3");
}

// The earlier installation's entry, with a value of its own that setup does not write.
void entryBefore(fakes::Registry& registry) {
    registry.machineKeys[kUninstall + "Holmar-F63BAEC3"] =
        valuesOf({s("DisplayName", "Holmar 1.04.000 Czech (C:\\target)"), d("EstimatedSize", 7777),
                  s("InstallDate", "20200101"), s("Comments", "kept")});
}

// Every machine-wide call of a whole run, failing in turn: the entry as it was, or none.
TEST(AppsEntry, EachStepFailingLeavesTheEntryAsItWas) {
    Installer whole;
    ASSERT_EQ(whole.click(1), 1);
    Lines calls;
    for (const std::string& entry : whole.fs.log)
        if (entry.rfind("machine ", 0) == 0) calls.push_back(entry.substr(8));
    ASSERT_EQ(calls.size(), 13u);
    for (const std::string& call : calls) {
        for (const bool earlier : {true, false}) {
            Installer r;
            if (earlier) entryBefore(r.registry);
            const auto before = r.registry.machineKeys;
            r.registry.failingMachineCalls.insert(call);
            EXPECT_EQ(r.click(1), -222) << call;
            EXPECT_EQ(r.registry.machineKeys, before) << call << (earlier ? " over an entry" : "");
            EXPECT_EQ(r.window.memo.at(5), "Errors encountered during creating registry keys.") << call;
        }
    }
}

struct Killed {};

// A run stopped at any change of the entry: the next undoes it by the journal.
TEST(AppsEntry, AStoppedRunsEntryIsUndoneByTheNext) {
    Installer whole;
    ASSERT_EQ(whole.click(1), 1);
    Lines changes;
    for (const std::string& entry : whole.fs.log)
        if (entry.rfind("machine ", 0) == 0 && entry.rfind("machine readMachineKey", 0) != 0)
            changes.push_back(entry.substr(8));
    ASSERT_EQ(changes.size(), 12u);
    for (const std::string& at : changes) {
        for (const bool earlier : {true, false}) {
            Installer stopped;
            if (earlier) entryBefore(stopped.registry);
            const auto before = stopped.registry.machineKeys;
            stopped.registry.onMachineChange = [&](const std::string& entry) {
                if (entry == at) throw Killed{};
            };
            EXPECT_THROW(stopped.click(1), Killed) << at;
            stopped.registry.onMachineChange = nullptr;
            fakes::Log log;
            EXPECT_TRUE(installer::undoStoppedRuns(stopped.fs, stopped.registry, log, kTarget)) << at;
            EXPECT_EQ(stopped.registry.machineKeys, before) << "stopped at " << at;
        }
    }
}

}  // namespace
