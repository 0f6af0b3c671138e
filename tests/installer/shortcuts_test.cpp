// The shortcut decisions over fakes: the link's calls, the folders it goes to, the fallback, the error path.
#include <gtest/gtest.h>

#include "MyTools.hpp"
#include "fakes.hpp"

namespace {

using Lines = std::vector<std::string>;
using installer::ShellFolder;

const std::string kShellFolders = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string kFolder = "C:\\Programy\\Morva 1.05";  // a dot in the folder must not shorten the link's name
const std::string kTarget = kFolder + "\\Holmar.exe";

// The shell, the registry and the folders share the file system's log.
struct Desk {
    fakes::FileSystem fs;
    fakes::Shell shell{fs.log};
    fakes::Registry registry{fs.log};

    Desk() {
        fs.folders.insert("C:\\Users\\Ann\\Desktop");
        fs.folders.insert("C:\\Users\\Ann\\Programs");
        shell.known = {{ShellFolder::Desktop, "C:\\Known\\Desktop"}, {ShellFolder::Programs, "C:\\Known\\Programs"}};
    }
    void name(const std::string& valueName, const std::string& folder) { registry.keys[kShellFolders][valueName] = folder; }
    fakes::Log log;
    static std::optional<std::string> textOf(const installer::Outcome& outcome) {
        if (!outcome) return std::nullopt;
        return outcome->text;
    }
    std::optional<std::string> shortcut(bool onDesktop) {
        return textOf(installer::CreateProgramShortcut(shell, registry, fs, kTarget, " ", kFolder, "Morva", onDesktop));
    }
    std::optional<std::string> choose(const std::string& folder, bool desktop, bool startMenu) {
        return textOf(installer::makeChosenShortcuts(shell, registry, fs, folder, desktop, startMenu, log));
    }
};

const Lines kFilled{"createShellLink", "setArguments \" \"", "setPath " + kTarget, "setWorkingDirectory " + kFolder};

struct ShortcutCase {
    const char* name;
    bool onDesktop;
    std::optional<std::string> named;  // the "Shell Folders" value, when present
    bool shellKnows;
    Lines after;  // the calls after the link is filled
};
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

const ShortcutCase kShortcutCases[] = {
    {"DesktopNamed", true, "C:\\Users\\Ann\\Desktop", true,
     {"readString " + kShellFolders + "\\Desktop", "save C:\\Users\\Ann\\Desktop\\Holmar.lnk", "release"}},
    {"DesktopEmpty", true, "", true,
     {"readString " + kShellFolders + "\\Desktop", "knownFolder Desktop", "save C:\\Known\\Desktop\\Holmar.lnk",
      "release"}},
    {"DesktopMissing", true, std::nullopt, true,
     {"readString " + kShellFolders + "\\Desktop", "knownFolder Desktop", "save C:\\Known\\Desktop\\Holmar.lnk",
      "release"}},
    {"DesktopNowhere", true, std::nullopt, false,
     {"readString " + kShellFolders + "\\Desktop", "knownFolder Desktop", "release"}},
    {"ProgramsNamed", false, "C:\\Users\\Ann\\Programs", true,
     {"readString " + kShellFolders + "\\Programs", "mkdir C:\\Users\\Ann\\Programs\\Morva",
      "save C:\\Users\\Ann\\Programs\\Morva\\Holmar.lnk", "release"}},
    {"ProgramsEmpty", false, "", true,
     {"readString " + kShellFolders + "\\Programs", "knownFolder Programs", "mkdir C:\\Known\\Programs\\Morva",
      "save C:\\Known\\Programs\\Morva\\Holmar.lnk", "release"}},
    {"ProgramsMissing", false, std::nullopt, true,
     {"readString " + kShellFolders + "\\Programs", "knownFolder Programs", "mkdir C:\\Known\\Programs\\Morva",
      "save C:\\Known\\Programs\\Morva\\Holmar.lnk", "release"}},
    {"ProgramsNowhere", false, "", false,
     {"readString " + kShellFolders + "\\Programs", "knownFolder Programs", "release"}},
};

class Shortcut : public testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcut, FillsTheLinkThenSavesItWhereTheFolderIs) {
    const ShortcutCase& c = GetParam();
    Desk d;
    if (c.named) d.name(c.onDesktop ? "Desktop" : "Programs", *c.named);
    if (!c.shellKnows) d.shell.known.clear();
    EXPECT_EQ(d.shortcut(c.onDesktop), std::nullopt);
    Lines expected = kFilled;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(d.fs.log, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Shortcut, testing::ValuesIn(kShortcutCases),
                         [](const testing::TestParamInfo<ShortcutCase>& i) { return std::string(i.param.name); });

TEST(CreateProgramShortcut, NoLinkObjectGivesTheSystemTextAndDoesNothingElse) {
    Desk d;
    d.name("Desktop", "C:\\Users\\Ann\\Desktop");
    d.shell.failingCreations = {1};
    d.shell.errorText.text = "Nie zarejestrowano klasy";
    EXPECT_EQ(d.shortcut(true), "Nie zarejestrowano klasy");
    EXPECT_EQ(d.fs.log, Lines{"createShellLink"});
}

// Each call the link object refuses ends that link at once with the system's text: a link
// without its arguments, target or working folder would start something else, or nothing, and
// one that was not saved is no link at all.
TEST(CreateProgramShortcut, ARefusedCallEndsTheLinkWithTheSystemsText) {
    const Lines order{"setArguments", "setPath", "setWorkingDirectory", "save"};
    for (std::size_t refused = 0; refused < order.size(); ++refused) {
        Desk d;
        d.name("Desktop", "C:\\Users\\Ann\\Desktop");
        d.shell.refusedCalls = {order[refused]};
        d.shell.errorText.text = "Nieprawidłowy parametr";
        EXPECT_EQ(d.shortcut(true), "Nieprawidłowy parametr") << order[refused];
        Lines made;
        for (const std::string& entry : d.fs.log)
            for (const std::string& call : order)
                if (entry.rfind(call + " ", 0) == 0) made.push_back(call);
        EXPECT_EQ(made, Lines(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(refused) + 1));
        EXPECT_EQ(d.fs.log.back(), "release");
    }
}

TEST(MakeChosenShortcuts, ARefusedDesktopLinkStopsTheStartMenuLink) {
    Desk d;
    d.name("Desktop", "C:\\Users\\Ann\\Desktop");
    d.name("Programs", "C:\\Users\\Ann\\Programs");
    d.shell.refusedCalls = {"save"};
    d.shell.errorText.text = "Odmowa dostępu";
    EXPECT_EQ(d.choose(kFolder, true, true), "Odmowa dostępu");
    EXPECT_EQ(std::count(d.fs.log.begin(), d.fs.log.end(), "createShellLink"), 1);
}

TEST(MakeChosenShortcuts, BothLinksStartTheInstalledProgram) {
    Desk d;
    d.name("Desktop", "C:\\Users\\Ann\\Desktop");
    d.name("Programs", "C:\\Users\\Ann\\Programs");
    const std::string folder = "D:\\Morva\\Żółw";
    EXPECT_EQ(d.choose(folder, true, true), std::nullopt);
    EXPECT_EQ(d.fs.log,
              (Lines{"createShellLink", "setArguments \" \"", "setPath D:\\Morva\\Żółw\\Holmar.exe",
                     "setWorkingDirectory D:\\Morva\\Żółw", "readString " + kShellFolders + "\\Desktop",
                     "save C:\\Users\\Ann\\Desktop\\Holmar.lnk", "release", "createShellLink", "setArguments \" \"",
                     "setPath D:\\Morva\\Żółw\\Holmar.exe", "setWorkingDirectory D:\\Morva\\Żółw",
                     "readString " + kShellFolders + "\\Programs", "mkdir C:\\Users\\Ann\\Programs\\Morva",
                     "save C:\\Users\\Ann\\Programs\\Morva\\Holmar.lnk", "release"}));
}

// The canonical folder of a drive's root ends in its "\": the link's target gets no second one.
TEST(MakeChosenShortcuts, ALinkIntoADrivesRootNamesTheProgramWithOneSeparator) {
    Desk d;
    d.name("Desktop", "C:\\Users\\Ann\\Desktop");
    EXPECT_EQ(d.choose("D:\\", true, false), std::nullopt);
    EXPECT_NE(std::find(d.fs.log.begin(), d.fs.log.end(), "setPath D:\\Holmar.exe"), d.fs.log.end());
    EXPECT_NE(std::find(d.fs.log.begin(), d.fs.log.end(), "setWorkingDirectory D:\\"), d.fs.log.end());
}

struct ChoiceCase {
    const char* name;
    bool desktop, startMenu;
    std::set<int> failingCreations;
    std::optional<std::string> error;
    Lines calls;  // link objects asked for and links saved
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const std::string kDesktopLink = "save C:\\Users\\Ann\\Desktop\\Holmar.lnk";
const std::string kStartLink = "save C:\\Users\\Ann\\Programs\\Morva\\Holmar.lnk";

const ChoiceCase kChoiceCases[] = {
    {"Both", true, true, {}, std::nullopt, {"createShellLink", kDesktopLink, "createShellLink", kStartLink}},
    {"DesktopOnly", true, false, {}, std::nullopt, {"createShellLink", kDesktopLink}},
    {"StartMenuOnly", false, true, {}, std::nullopt, {"createShellLink", kStartLink}},
    {"Neither", false, false, {}, std::nullopt, {}},
    {"DesktopFailureStopsTheStartMenu", true, true, {1}, "Brak pamięci", {"createShellLink"}},
    {"StartMenuFailureAfterTheDesktop", true, true, {2}, "Brak pamięci",
     {"createShellLink", kDesktopLink, "createShellLink"}},
    {"StartMenuOnlyFailure", false, true, {1}, "Brak pamięci", {"createShellLink"}},
};

class Choice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, DesktopFirstAndTheFirstErrorStops) {
    const ChoiceCase& c = GetParam();
    Desk d;
    d.name("Desktop", "C:\\Users\\Ann\\Desktop");
    d.name("Programs", "C:\\Users\\Ann\\Programs");
    d.shell.failingCreations = c.failingCreations;
    d.shell.errorText.text = "Brak pamięci";
    EXPECT_EQ(d.choose(kFolder, c.desktop, c.startMenu), c.error);
    Lines calls;
    for (const std::string& e : d.fs.log)
        if (e == "createShellLink" || e.rfind("save ", 0) == 0) calls.push_back(e);
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, Choice, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<ChoiceCase>& i) { return std::string(i.param.name); });

}  // namespace
