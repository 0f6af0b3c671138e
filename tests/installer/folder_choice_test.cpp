// The folder chooser behind Browse: where it opens, the tree it shows and where a typed name leads.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "browse_rules.hpp"
#include "folder_chooser.hpp"

namespace {

class Folders : public installer::FolderSource {
public:
    std::set<std::string> folders{"C:\\", "C:\\Program Files", "C:\\Program Files\\Morva", "C:\\Windows", "D:\\"};
    std::vector<std::string> subfolders(const std::string& folder) const override {
        std::vector<std::string> subs;
        const std::string prefix = folder.back() == '\\' ? folder : folder + "\\";
        for (const auto& f : folders)
            if (f.size() > prefix.size() && f.rfind(prefix, 0) == 0 && f.find('\\', prefix.size()) == std::string::npos)
                subs.push_back(f.substr(prefix.size()));
        return subs;
    }
    std::vector<std::string> files(const std::string&) const override { return {"a.txt"}; }
    std::vector<std::string> drives() const override { return {"C:", "D:"}; }
    bool folderExists(const std::string& path) const override { return folders.count(path) > 0; }
};

TEST(BrowseStart, EditFolderWhenItExistsElseTheSystemDriveRootElseCDrive) {
    const Folders f;
    auto exists = [&](const std::string& p) { return f.folderExists(p); };
    struct Case {
        const char* edit;
        const char* systemDir;
        const char* start;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Morva", "C:\\windows\\system32", "C:\\Program Files\\Morva"},
        {"C:\\Program Files\\Morva\\Holmar", "E:\\windows\\system32", "E:\\"},
        {"", "C:\\windows\\system32", "C:\\"},
        {"Q:\\nowhere", "", "c:\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(installer::browseStartFolder(c.edit, exists, c.systemDir), c.start) << c.edit;
}

TEST(FolderChooser, OpensOnTheStartFolderAndShowsItsAncestorsThenItsSubfolders) {
    const Folders f;
    const installer::FolderChooser chooser(f, "C:\\Program Files\\");
    EXPECT_EQ(chooser.current(), "C:\\Program Files");
    EXPECT_EQ(chooser.drive(), "C:");
    const auto tree = chooser.tree();
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].label, "C:\\");
    EXPECT_EQ(tree[1].label, "Program Files");
    EXPECT_EQ(tree[1].depth, 1);
    EXPECT_EQ(tree[2].path, "C:\\Program Files\\Morva");
    EXPECT_EQ(tree[2].depth, 2);
}

TEST(FolderChooser, NavigatesByTreeLinesAndDrives) {
    const Folders f;
    installer::FolderChooser chooser(f, "C:\\");
    chooser.open(chooser.tree()[1].path);  // the first sub-folder, "Program Files"
    EXPECT_EQ(chooser.current(), "C:\\Program Files");
    chooser.openDrive("D:");
    EXPECT_EQ(chooser.current(), "D:\\");
    chooser.open("D:\\missing");
    EXPECT_EQ(chooser.current(), "D:\\");
}

// What the chooser answers to a name typed in it: the kind of answer and the folder.
struct Case {
    const char* typed;
    installer::Confirmation::Kind kind;
    const char* path;
};

template <std::size_t N>
void expectAnswers(const installer::FolderChooser& chooser, const Case (&cases)[N]) {
    for (const Case& c : cases) {
        const auto r = chooser.confirm(c.typed);
        EXPECT_EQ(r.kind, c.kind) << c.typed;
        EXPECT_EQ(r.path, c.path) << c.typed;
    }
}

TEST(FolderChooser, ConfirmAcceptsExistingAsksForNewAndRefusesEmpty) {
    const Folders f;
    const installer::FolderChooser chooser(f, "C:\\Program Files");
    const Case cases[] = {
        {"Morva", installer::Confirmation::Accept, "C:\\Program Files\\Morva"},
        {"C:\\Windows\\", installer::Confirmation::Accept, "C:\\Windows"},
        {"New Folder", installer::Confirmation::AskToCreate, "C:\\Program Files\\New Folder"},
        {"E:\\x\\y", installer::Confirmation::AskToCreate, "E:\\x\\y"},
        {"  D:  ", installer::Confirmation::Accept, "D:\\"},
    };
    expectAnswers(chooser, cases);
    const auto empty = chooser.confirm("   ");
    EXPECT_EQ(empty.kind, installer::Confirmation::Refuse);
    EXPECT_EQ(empty.message, "Unable to create directory");
}

// The keyboard's way through the tree: the selection rests on the current folder's line, Enter
// on another line opens that folder, and Enter on the current folder's own line chooses it.
TEST(FolderChooser, EnterOpensAListedFolderAndOnTheCurrentOneChoosesIt) {
    const Folders f;
    struct Case {
        const char* start;
        std::size_t currentLine;
        std::size_t enteredLine;
        std::optional<std::string> opens;
    };
    const Case cases[] = {
        {"C:\\", 0, 0, std::nullopt},
        {"C:\\", 0, 1, "C:\\Program Files"},
        {"C:\\", 0, 2, "C:\\Windows"},
        {"C:\\Program Files\\Morva", 2, 2, std::nullopt},
        {"C:\\Program Files\\Morva", 2, 1, "C:\\Program Files"},
        {"C:\\Program Files\\Morva", 2, 0, "C:\\"},
        {"C:\\Program Files\\", 1, 1, std::nullopt},
        {"C:\\Program Files\\", 1, 2, "C:\\Program Files\\Morva"},
    };
    for (const Case& c : cases) {
        const installer::FolderChooser chooser(f, c.start);
        const auto tree = chooser.tree();
        EXPECT_EQ(chooser.currentLine(tree), c.currentLine) << c.start;
        ASSERT_LT(c.enteredLine, tree.size()) << c.start;
        EXPECT_EQ(chooser.enterOn(tree[c.enteredLine]), c.opens) << c.start << " line " << c.enteredLine;
    }
}

// A name without a root is seen from the folder the chooser shows, a server's share stands as
// typed; "." and ".." are resolved as the system resolves them. What else the system would change
// (a trailing full stop) stays, for the target-folder rule to refuse.
TEST(FolderChooser, ConfirmResolvesRelativeNamesInTheCurrentFolderAndTakesNetworkPathsAsTheyAre) {
    const Folders f;
    const installer::FolderChooser chooser(f, "C:\\Program Files");
    const Case cases[] = {
        {".", installer::Confirmation::Accept, "C:\\Program Files"},
        {"..", installer::Confirmation::Accept, "C:\\"},
        {"..\\x", installer::Confirmation::AskToCreate, "C:\\x"},
        {"..\\Windows\\", installer::Confirmation::Accept, "C:\\Windows"},
        {".\\Morva\\.", installer::Confirmation::Accept, "C:\\Program Files\\Morva"},
        {"Morva\\..\\..\\..\\x", installer::Confirmation::AskToCreate, "C:\\x"},
        {"\\Windows", installer::Confirmation::Accept, "C:\\Windows"},
        {"C:Morva", installer::Confirmation::Accept, "C:\\Program Files\\Morva"},
        {"D:x", installer::Confirmation::AskToCreate, "D:\\x"},
        {"\\\\server\\share\\x", installer::Confirmation::AskToCreate, "\\\\server\\share\\x"},
        {"//server/share/x/", installer::Confirmation::AskToCreate, "\\\\server\\share\\x"},
        {"\\\\server\\share\\x\\..\\y", installer::Confirmation::AskToCreate, "\\\\server\\share\\y"},
        {"\\\\server\\share\\..\\..\\y", installer::Confirmation::AskToCreate, "\\\\server\\share\\y"},
        {"..\\Holmar.", installer::Confirmation::AskToCreate, "C:\\Holmar."},
        {"C:\\x\\..\\CON", installer::Confirmation::AskToCreate, "C:\\CON"},
        {"\\\\", installer::Confirmation::Refuse, ""},
    };
    expectAnswers(chooser, cases);
}

TEST(FolderChooser, AStartFolderThatIsMissingFallsBackToTheCDriveRoot) {
    const Folders f;
    EXPECT_EQ(installer::FolderChooser(f, "Q:\\gone").current(), "C:\\");
}

// A start folder the source finds but that names no place of its own (relative to whatever the
// process's current folder is, or to the root of its drive) is not shown as one: the chooser
// opens on the C: root, as for a missing folder.
TEST(FolderChooser, AStartFolderWithoutADriveOrShareFallsBackToTheCDriveRoot) {
    Folders f;
    f.folders.insert({".", "Program Files", "\\Windows"});
    for (const char* start : {".", "Program Files", "\\Windows"}) {
        const installer::FolderChooser chooser(f, start);
        EXPECT_EQ(chooser.current(), "C:\\") << start;
        EXPECT_EQ(chooser.drive(), "C:") << start;
    }
}

// On a server's share the share is the drive: the root of the tree and of a name typed with a
// leading "\".
TEST(FolderChooser, OnANetworkFolderTheShareIsTheDrive) {
    Folders f;
    f.folders.insert({"\\\\server\\share", "\\\\server\\share\\Holmar", "\\\\server\\share\\Holmar\\help"});
    const installer::FolderChooser chooser(f, "\\\\server\\share\\Holmar\\");
    EXPECT_EQ(chooser.current(), "\\\\server\\share\\Holmar");
    EXPECT_EQ(chooser.drive(), "\\\\server\\share");
    const auto tree = chooser.tree();
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].label, "\\\\server\\share");
    EXPECT_EQ(tree[0].path, "\\\\server\\share");
    EXPECT_EQ(tree[0].depth, 0);
    EXPECT_EQ(tree[1].label, "Holmar");
    EXPECT_EQ(tree[1].path, "\\\\server\\share\\Holmar");
    EXPECT_EQ(tree[1].depth, 1);
    EXPECT_EQ(tree[2].label, "help");
    EXPECT_EQ(tree[2].path, "\\\\server\\share\\Holmar\\help");
    EXPECT_EQ(tree[2].depth, 2);
    EXPECT_EQ(chooser.currentLine(tree), 1u);
    const Case cases[] = {
        {"\\Apps", installer::Confirmation::AskToCreate, "\\\\server\\share\\Apps"},
        {"\\Holmar\\help", installer::Confirmation::Accept, "\\\\server\\share\\Holmar\\help"},
        {"..", installer::Confirmation::Accept, "\\\\server\\share"},
    };
    expectAnswers(chooser, cases);
}

}  // namespace
