// The uninstaller's plan: it removes what setup put there while it is still as setup left it,
// keeps and names everything else, removes a folder only once it will be empty, and the Apps &
// features entry last.
#include <gtest/gtest.h>

#include <functional>

#include "uninstall_plan.hpp"

namespace {

using installer::FileContent;
using installer::KeptItem;
using installer::ObservedState;
using installer::UninstallPlan;
using installer::UninstallStep;
using Step = UninstallStep::Kind;
using Kept = KeptItem::Kind;
using Because = KeptItem::Because;

// The planner only compares digests as text with the recorded ones, so any distinct strings of 64
// digits will do.
const std::string kExeDigest = "1111111111111111111111111111111111111111111111111111111111111111";
const std::string kDllDigest = "2222222222222222222222222222222222222222222222222222222222222222";
const std::string kHelpDigest = "3333333333333333333333333333333333333333333333333333333333333333";

// The record names files but no folders. That help belongs to setup shows only in the path of
// Holmar.hlp, and the cases on subfolders below rest on this. The three sizes differ, so a mix-up
// between files would show.
const installer::InstallRecord kRecord{
    1,
    "Holmar",
    "1.05.000",
    installer::RecordedVariant::Czech,
    "C:\\Program Files\\Holmar",
    {{"Holmar.exe", 100, kExeDigest}, {"Halvery.dll", 200, kDllDigest}, {"help\\Holmar.hlp", 300, kHelpDigest}},
    installer::RecordedLocaleValue{"SOFTWARE\\Borland\\Locales", "C:\\Program Files\\Holmar\\Holmar.exe", "DLL"},
    {"S-1-5-21-1-2-3-1001", "Jan"},
};

const std::string kDesktopLink = "C:\\Users\\Jan\\Desktop\\Holmar.lnk";
const std::string kGroup = "C:\\Users\\Jan\\Start Menu\\Programs\\Morva";
const std::string kStartMenuLink = "C:\\Users\\Jan\\Start Menu\\Programs\\Morva\\Holmar.lnk";

// The machine as setup left it.
ObservedState asInstalled() {
    // folderExists is left at its default, which stands for a folder that is there; tests about a
    // missing folder set it to false.
    ObservedState state;
    // The cases below reach these files by index: 0 the program, 1 the library, 2 the help. The
    // install record has no content here and is not in its own list of files, yet the plan removes
    // it by its name. For a listed file, missing content means that it could not be read.
    state.files = {{"Holmar.exe", FileContent{100, kExeDigest}},
                   {"Halvery.dll", FileContent{200, kDllDigest}},
                   {"help\\Holmar.hlp", FileContent{300, kHelpDigest}},
                   {"~install.record", std::nullopt}};
    // Subfolders and files are named relative to the installation folder, while the links and the
    // group carry full paths.
    state.subfolders = {"help"};
    state.localeData = "DLL";
    state.desktopLink = {kDesktopLink, true, "C:\\Program Files\\Holmar\\Holmar.exe"};
    state.startMenuLink = {kStartMenuLink, true, "C:\\Program Files\\Holmar\\Holmar.exe"};
    state.programGroup = kGroup;
    state.programGroupExists = true;
    return state;
}

// Keeps the order of the plan. Asking for two kinds at once therefore also checks which of them
// comes first.
std::vector<std::string> pathsOf(const UninstallPlan& plan, std::initializer_list<Step> kinds) {
    std::vector<std::string> paths;
    for (const UninstallStep& step : plan.steps)
        if (std::find(kinds.begin(), kinds.end(), step.kind) != kinds.end()) paths.push_back(step.path);
    return paths;
}

TEST(UninstallPlan, RemovesAnUntouchedInstallationWholeAndTheEntryLast) {
    const UninstallPlan plan = installer::planUninstall(kRecord, asInstalled());
    // Comparing the whole list pins the order as well as the steps. Files go before folders and
    // help before the folder around it, because a folder can only be removed when empty. For the
    // same reason the start menu link goes before its group.
    const std::vector<UninstallStep> expected = {
        {Step::RemoveFile, "C:\\Program Files\\Holmar\\Holmar.exe"},
        {Step::RemoveFile, "C:\\Program Files\\Holmar\\Halvery.dll"},
        {Step::RemoveFile, "C:\\Program Files\\Holmar\\help\\Holmar.hlp"},
        {Step::RemoveFile, "C:\\Program Files\\Holmar\\~install.record"},
        {Step::RemoveFolder, "C:\\Program Files\\Holmar\\help"},
        {Step::RemoveFolder, "C:\\Program Files\\Holmar"},
        {Step::RemoveLocaleValue, "C:\\Program Files\\Holmar\\Holmar.exe"},
        {Step::RemoveLink, "C:\\Users\\Jan\\Desktop\\Holmar.lnk"},
        {Step::RemoveLink, "C:\\Users\\Jan\\Start Menu\\Programs\\Morva\\Holmar.lnk"},
        {Step::RemoveProgramGroup, "C:\\Users\\Jan\\Start Menu\\Programs\\Morva"},
        {Step::RemoveAppsEntry, ""},
    };
    EXPECT_EQ(plan.steps, expected);
    EXPECT_EQ(plan.kept, std::vector<KeptItem>{});
}

TEST(UninstallPlan, KeepsAndNamesWhatChangedOrIsNotSetupsAndTheFoldersHoldingIt) {
    struct Case {
        const char* why;
        // Changes a fresh copy of the installed state, so each case differs from it in one respect
        // only.
        std::function<void(ObservedState&)> change;
        std::vector<std::string> removed;  // files and folders, in order
        // Expected in this order: files first, then folders from the inside out, with the
        // installation folder last.
        std::vector<KeptItem> kept;
    };
    // Anything kept at any depth keeps the installation folder too, so this item ends the list in
    // each case where something stays.
    const KeptItem rootStays{Kept::Folder, "C:\\Program Files\\Holmar", Because::NotEmpty};
    // A folder of setup's that still holds something is kept as NotEmpty; one that setup did not
    // make is NotInstalled, whether it is empty or not. Size 201 against the recorded 200 is
    // enough to keep a file, and so is one other digit at the end of the digest while the size
    // stays 100. The file helpdesk.txt lies beside help, not in it: a test on the bare beginning
    // "help" would wrongly keep that folder.
    const Case cases[] = {
        {"a recorded file of another size",
         [](ObservedState& s) { s.files[1].content->size = 201; },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\help\\Holmar.hlp",
          "C:\\Program Files\\Holmar\\~install.record", "C:\\Program Files\\Holmar\\help"},
         {{Kept::File, "C:\\Program Files\\Holmar\\Halvery.dll", Because::Changed}, rootStays}},
        {"a recorded file of its size but other bytes",
         [](ObservedState& s) { s.files[0].content->digest[63] = '0'; },
         {"C:\\Program Files\\Holmar\\Halvery.dll", "C:\\Program Files\\Holmar\\help\\Holmar.hlp",
          "C:\\Program Files\\Holmar\\~install.record", "C:\\Program Files\\Holmar\\help"},
         {{Kept::File, "C:\\Program Files\\Holmar\\Holmar.exe", Because::Changed}, rootStays}},
        {"a recorded file that could not be read",
         [](ObservedState& s) { s.files[2].content.reset(); },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\Halvery.dll",
          "C:\\Program Files\\Holmar\\~install.record"},
         {{Kept::File, "C:\\Program Files\\Holmar\\help\\Holmar.hlp", Because::Unreadable},
          {Kept::Folder, "C:\\Program Files\\Holmar\\help", Because::NotEmpty},
          rootStays}},
        {"a user's file beside the program",
         [](ObservedState& s) { s.files.push_back({"notes.txt", std::nullopt}); },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\Halvery.dll",
          "C:\\Program Files\\Holmar\\help\\Holmar.hlp", "C:\\Program Files\\Holmar\\~install.record",
          "C:\\Program Files\\Holmar\\help"},
         {{Kept::File, "C:\\Program Files\\Holmar\\notes.txt", Because::NotInstalled}, rootStays}},
        {"a user's file in setup's own subfolder",
         [](ObservedState& s) { s.files.push_back({"help\\mine.txt", std::nullopt}); },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\Halvery.dll",
          "C:\\Program Files\\Holmar\\help\\Holmar.hlp", "C:\\Program Files\\Holmar\\~install.record"},
         {{Kept::File, "C:\\Program Files\\Holmar\\help\\mine.txt", Because::NotInstalled},
          {Kept::Folder, "C:\\Program Files\\Holmar\\help", Because::NotEmpty},
          rootStays}},
        {"the application's data in a folder of its own",
         [](ObservedState& s) {
             // The state lists files and folders apart, so a file in a new folder needs an entry
             // in both lists.
             s.files.push_back({"data\\alarms.db", std::nullopt});
             s.subfolders.push_back("data");
         },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\Halvery.dll",
          "C:\\Program Files\\Holmar\\help\\Holmar.hlp", "C:\\Program Files\\Holmar\\~install.record",
          "C:\\Program Files\\Holmar\\help"},
         {{Kept::File, "C:\\Program Files\\Holmar\\data\\alarms.db", Because::NotInstalled},
          {Kept::Folder, "C:\\Program Files\\Holmar\\data", Because::NotInstalled},
          rootStays}},
        {"an empty folder setup did not make",
         [](ObservedState& s) { s.subfolders.push_back("help\\old"); },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\Halvery.dll",
          "C:\\Program Files\\Holmar\\help\\Holmar.hlp", "C:\\Program Files\\Holmar\\~install.record"},
         {{Kept::Folder, "C:\\Program Files\\Holmar\\help\\old", Because::NotInstalled},
          {Kept::Folder, "C:\\Program Files\\Holmar\\help", Because::NotEmpty},
          rootStays}},
        {"a user's file named like setup's folder and more",
         [](ObservedState& s) { s.files.push_back({"helpdesk.txt", std::nullopt}); },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\Halvery.dll",
          "C:\\Program Files\\Holmar\\help\\Holmar.hlp", "C:\\Program Files\\Holmar\\~install.record",
          "C:\\Program Files\\Holmar\\help"},
         {{Kept::File, "C:\\Program Files\\Holmar\\helpdesk.txt", Because::NotInstalled}, rootStays}},
        {"recorded files listed in other capitals",
         [](ObservedState& s) {
             // Names are matched without regard to capitals, but the steps carry the spelling
             // found on disk: the plan removes HOLMAR.EXE, not the recorded Holmar.exe.
             s.files[0].name = "HOLMAR.EXE";
             s.files[2].name = "HELP\\holmar.HLP";
             // Three spellings must meet here: Help in the folder list, HELP in the path of the
             // file and help in the record. If one of them failed to match, the folder would be
             // kept.
             s.subfolders = {"Help"};
         },
         {"C:\\Program Files\\Holmar\\HOLMAR.EXE", "C:\\Program Files\\Holmar\\Halvery.dll",
          "C:\\Program Files\\Holmar\\HELP\\holmar.HLP", "C:\\Program Files\\Holmar\\~install.record",
          "C:\\Program Files\\Holmar\\Help", "C:\\Program Files\\Holmar"},
         {}},
        {"a recorded file gone already",
         [](ObservedState& s) { s.files.erase(s.files.begin() + 1); },
         {"C:\\Program Files\\Holmar\\Holmar.exe", "C:\\Program Files\\Holmar\\help\\Holmar.hlp",
          "C:\\Program Files\\Holmar\\~install.record", "C:\\Program Files\\Holmar\\help",
          "C:\\Program Files\\Holmar"},
         {}},
    };
    for (const Case& c : cases) {
        ObservedState state = asInstalled();
        c.change(state);
        const UninstallPlan plan = installer::planUninstall(kRecord, state);
        // Only file and folder steps are compared, as the cases leave the value, the links and the
        // group alone. The expected lists of kept items are still complete.
        EXPECT_EQ(pathsOf(plan, {Step::RemoveFile, Step::RemoveFolder}), c.removed) << c.why;
        EXPECT_EQ(plan.kept, c.kept) << c.why;
    }
}

TEST(UninstallPlan, RemovesAnEmptyInstallationFolderAndNothingOfAGoneOne) {
    installer::InstallRecord record = kRecord;
    record.locale.reset();
    // By default the folder is there with no files, no links and no value, so only the folder and
    // the entry are left to remove.
    ObservedState empty;
    EXPECT_EQ(installer::planUninstall(record, empty).steps,
              (std::vector<UninstallStep>{{Step::RemoveFolder, "C:\\Program Files\\Holmar"}, {Step::RemoveAppsEntry, ""}}));
    ObservedState gone;
    // With the folder gone there must be no step for it, as removing it would fail. The entry
    // still has to go, or the program would stay listed.
    gone.folderExists = false;
    EXPECT_EQ(installer::planUninstall(record, gone).steps, (std::vector<UninstallStep>{{Step::RemoveAppsEntry, ""}}));
}

TEST(UninstallPlan, RemovesTheLocaleValueOnlyWhileItHoldsWhatSetupWrote) {
    struct Case {
        const char* why;
        // False clears the locale from the record, as for a variant that wrote no such value.
        bool recorded;
        // No data means that the value is not in the registry.
        std::optional<std::string> data;
        bool removed;
        std::vector<KeptItem> kept;
    };
    // The data must match to the letter: "dll" counts as changed against "DLL", unlike file names
    // and link targets, where capitals do not matter. A value that is gone gives neither a step
    // nor a kept item. One that was never recorded is not named as kept either, even though it
    // holds the very same data.
    const Case cases[] = {
        {"as setup wrote it", true, "DLL", true, {}},
        {"changed since", true, "ENU", false, {{Kept::LocaleValue, "C:\\Program Files\\Holmar\\Holmar.exe", Because::Changed}}},
        {"changed in capitals only", true, "dll", false,
         {{Kept::LocaleValue, "C:\\Program Files\\Holmar\\Holmar.exe", Because::Changed}}},
        {"gone already", true, std::nullopt, false, {}},
        {"not written by this variant", false, "DLL", false, {}},
    };
    for (const Case& c : cases) {
        installer::InstallRecord record = kRecord;
        if (!c.recorded) record.locale.reset();
        ObservedState state;
        // Leaves files and folders out of the plan, so that the kept list can hold nothing but the
        // value.
        state.folderExists = false;
        state.localeData = c.data;
        const UninstallPlan plan = installer::planUninstall(record, state);
        // The step's path is the name of the value, which happens to be the path of the program.
        EXPECT_EQ(pathsOf(plan, {Step::RemoveLocaleValue}),
                  c.removed ? std::vector<std::string>{"C:\\Program Files\\Holmar\\Holmar.exe"} : std::vector<std::string>{})
            << c.why;
        EXPECT_EQ(plan.kept, c.kept) << c.why;
    }
}

TEST(UninstallPlan, RemovesALinkOnlyWhileItStartsThisInstallationsProgram) {
    struct Case {
        const char* why;
        bool exists;
        const char* target;
        bool removed;
    };
    // The target must be the whole path of the program, capitals aside. Two near misses guard
    // against looser tests: Holmar.exe.bak would pass a comparison of beginnings, and
    // Holmar2\Holmar.exe one of file names.
    const Case cases[] = {
        {"this installation's program", true, "C:\\Program Files\\Holmar\\Holmar.exe", true},
        {"the same in other capitals", true, "c:\\PROGRAM FILES\\holmar\\HOLMAR.exe", true},
        {"another installation's", true, "D:\\Holmar\\Holmar.exe", false},
        {"another program in the folder", true, "C:\\Program Files\\Holmar\\Halvery.dll", false},
        {"a name that only begins like it", true, "C:\\Program Files\\Holmar\\Holmar.exe.bak", false},
        {"a program of the same name in a folder beside", true, "C:\\Program Files\\Holmar2\\Holmar.exe", false},
        {"no link there", false, "", false},
    };
    for (const Case& c : cases) {
        ObservedState state;
        state.folderExists = false;
        // Both links get the same target, so each row checks the rule for both and their order,
        // desktop first.
        state.desktopLink = {kDesktopLink, c.exists, c.target};
        state.startMenuLink = {kStartMenuLink, c.exists, c.target};
        const UninstallPlan plan = installer::planUninstall(kRecord, state);
        const std::vector<std::string> removed =
            c.removed ? std::vector<std::string>{kDesktopLink, kStartMenuLink} : std::vector<std::string>{};
        EXPECT_EQ(pathsOf(plan, {Step::RemoveLink}), removed) << c.why;
        // Only a link that exists and is not removed is named as kept. In the last row there is no
        // link, so both lists stay empty.
        const std::vector<KeptItem> kept = c.exists && !c.removed
                                               ? std::vector<KeptItem>{{Kept::Link, kDesktopLink, Because::PointsElsewhere},
                                                                       {Kept::Link, kStartMenuLink, Because::PointsElsewhere}}
                                               : std::vector<KeptItem>{};
        EXPECT_EQ(plan.kept, kept) << c.why;
    }
}

TEST(UninstallPlan, RemovesTheGroupOnlyWhenItWillBeEmpty) {
    struct Case {
        const char* why;
        bool groupExists;
        // Stands for things in the group other than our own link; that link is judged by its own
        // two fields.
        bool holdsOthers;
        bool linkExists;
        const char* linkTarget;
        bool removed;
    };
    // The group goes when it exists, holds nothing of others, and our link is either absent or
    // removed by the same plan. In the fourth row holdsOthers is false, yet the link to D:\Holmar
    // is kept, so the group would not be empty and has to stay.
    const Case cases[] = {
        {"only our link in it", true, false, true, "C:\\Program Files\\Holmar\\Holmar.exe", true},
        {"empty already", true, false, false, "", true},
        {"another program's link in it", true, true, true, "C:\\Program Files\\Holmar\\Holmar.exe", false},
        {"our link now starts something else", true, false, true, "D:\\Holmar\\Holmar.exe", false},
        {"no group", false, false, false, "", false},
    };
    for (const Case& c : cases) {
        ObservedState state;
        state.folderExists = false;
        state.programGroup = kGroup;
        state.programGroupExists = c.groupExists;
        state.programGroupHoldsOthers = c.holdsOthers;
        state.startMenuLink = {kStartMenuLink, c.linkExists, c.linkTarget};
        const UninstallPlan plan = installer::planUninstall(kRecord, state);
        EXPECT_EQ(pathsOf(plan, {Step::RemoveProgramGroup}),
                  c.removed ? std::vector<std::string>{kGroup} : std::vector<std::string>{})
            << c.why;
        // The group goes after the link in it.
        if (c.removed && c.linkExists) {
            // Removing the group first would fail, as the link would still be in it.
            EXPECT_EQ(pathsOf(plan, {Step::RemoveLink, Step::RemoveProgramGroup}),
                      (std::vector<std::string>{kStartMenuLink, kGroup}))
                << c.why;
        }
    }
}

TEST(UninstallPlan, RemovesTheAppsEntryLastWhateverStays) {
    ObservedState everythingChanged = asInstalled();
    // With no content to compare, none of the recorded files can be shown to be setup's, so they
    // all stay.
    for (auto& file : everythingChanged.files) file.content.reset();
    everythingChanged.files.push_back({"notes.txt", std::nullopt});
    everythingChanged.localeData = "ENU";
    everythingChanged.desktopLink.target = "D:\\Other.exe";
    // Two ends of the range: nothing changed, and files, value and desktop link all to be kept.
    for (const ObservedState& state : {asInstalled(), everythingChanged}) {
        const UninstallPlan plan = installer::planUninstall(kRecord, state);
        // Stops the test here if the plan is empty, since back() on an empty vector is undefined.
        ASSERT_FALSE(plan.steps.empty());
        EXPECT_EQ(plan.steps.back(), (UninstallStep{Step::RemoveAppsEntry, ""}));
        // The line before shows that the entry is last, this one that it is there only once.
        EXPECT_EQ(pathsOf(plan, {Step::RemoveAppsEntry}), std::vector<std::string>{""});
    }
}

}  // namespace
