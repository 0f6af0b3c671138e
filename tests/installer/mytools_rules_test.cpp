#include <gtest/gtest.h>

#include "MyTools.hpp"
#include "fakes.hpp"

namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
    std::string text;
    Lines lines;
};

TEST(SplitLines, LineEndsEmptyLinesAndNul) {
    const SplitCase cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\nb\r\r", {"a", "", "b", ""}},
        {"\n\r", {"", ""}},
        {"\r\n", {""}},
        {"", {}},
        {"1.05.000", {"1.05.000"}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {std::string("\0a", 2), {}},
        {"sub dir\\x-y.z\r\n", {"sub dir\\x-y.z"}},
    };
    for (const SplitCase& c : cases) {
        const auto b = fakes::bytes(c.text);
        EXPECT_EQ(installer::splitLines(b), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(ResourceName, ReplacesBlankHyphenDotBackslashAndKeepsTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"Halvery.cz", "Halvery_cz"},       {"file.lst", "file_lst"},
        {"Q51_server.exe", "Q51_server_exe"}, {"HOLMAR.HLP", "HOLMAR_HLP"},
        {"help\\Holmar.hlp", "help_Holmar_hlp"}, {"my file-1.2.txt", "my_file_1_2_txt"},
        {"MiXeD.Case", "MiXeD_Case"},       {"plain", "plain"},
        {"a/b:c", "a/b:c"},
    };
    for (const auto& [file, resource] : cases) EXPECT_EQ(installer::resourceNameFor(file), resource) << file;
}

// What the build stores each file of the package under, and the rule's capitals: ASCII letters
// only, every other byte as it is.
TEST(ResourceName, IsStoredInCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"Halvery.cz", "HALVERY_CZ"},   {"file.lst", "FILE_LST"},     {"Q51_server.exe", "Q51_SERVER_EXE"},
        {"Holmar.cnt", "HOLMAR_CNT"},   {"Holmar.cz", "HOLMAR_CZ"},   {"Holmar.exe", "HOLMAR_EXE"},
        {"HOLMAR.HLP", "HOLMAR_HLP"},   {"help\\Holmar.hlp", "HELP_HOLMAR_HLP"},
        {"az@[`{~.txt", "AZ@[`{~_TXT"}, {"\xC5\xBC\xC3\xB3\xC5\x82w", "\xC5\xBC\xC3\xB3\xC5\x82W"},  // "żółw"
    };
    for (const auto& [file, stored] : cases) EXPECT_EQ(installer::storedResourceName(file), stored) << file;
}

TEST(FileNameWithoutExt, TakesTheNameAfterTheLastSeparatorLessItsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files\\setup.exe", "setup"}, {"setup", "setup"},
        {"C:\\x\\archive.tar.gz", "archive.tar"}, {"C:\\dir.d\\file", "file"},
        {"C:setup.exe", "setup"},                  {"", ""},
        {"C:\\x\\.hidden", ""},                     {"dir\\", ""},
        {"Holmar.exe", "Holmar"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(installer::FileNameWithoutExt(path), name) << path;
}

TEST(ForceDirectories, CreatesEveryMissingParentOutermostFirst) {
    fakes::FileSystem fs;
    EXPECT_TRUE(installer::ForceDirectories(fs, "C:\\a\\b\\c\\"));
    EXPECT_EQ(fs.log, (Lines{"mkdir C:\\a", "mkdir C:\\a\\b", "mkdir C:\\a\\b\\c"}));
    fs.log.clear();
    EXPECT_TRUE(installer::ForceDirectories(fs, "C:\\a\\b"));
    EXPECT_TRUE(fs.log.empty());
    EXPECT_FALSE(installer::ForceDirectories(fs, "Q:\\nowhere"));
    EXPECT_FALSE(installer::ForceDirectories(fs, ""));
}

TEST(FileList, TheLastLineIsTheVersionAndTheRestAreFilesInOrder) {
    fakes::Resources resources;
    resources.add("FILE_LST", "Halvery.cz\r\nfile.lst\r\nhelp\\x.hlp\r\n1.05.000\r\n");
    const auto list = installer::readFileList(resources);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->files, (Lines{"Halvery.cz", "file.lst", "help\\x.hlp"}));
    EXPECT_EQ(list->version, "1.05.000");

    resources.add("FILE_LST", "2.0");
    EXPECT_TRUE(installer::readFileList(resources)->files.empty());
    EXPECT_EQ(installer::readFileList(resources)->version, "2.0");

    resources.add("FILE_LST", "");
    EXPECT_FALSE(installer::readFileList(resources).has_value()) << "no line: not even a version";
    EXPECT_FALSE(installer::readFileList(fakes::Resources()).has_value()) << "no list resource";
}

TEST(LoadResourceLines, ClearsTheListAndNamesAMissingResource) {
    fakes::Resources resources;
    resources.add("FILE_LST", "a\r\nb\r\n");
    Lines lines{"old"};
    const auto found = installer::LoadResourceLines(resources, "file_lst", lines);
    EXPECT_FALSE(found.has_value()) << found->message;
    EXPECT_EQ(lines, (Lines{"a", "b"}));
    const auto missing = installer::LoadResourceLines(resources, "nothing_here", lines);
    ASSERT_TRUE(missing.has_value()) << "no error for a missing resource";
    EXPECT_EQ(missing->message, "Resource nothing_here not found");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
