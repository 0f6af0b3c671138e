// The uninstaller's command line: "/S" alone is taken, anything else refused by name; and the
// exit code of each result.
#include <gtest/gtest.h>

#include <optional>

#include "uninstall_command_line.hpp"

namespace {

struct LineCase {
    std::vector<std::string> arguments;
    bool quiet;
    std::string unknown;
};

TEST(UninstallCommandLine, TakesOnlyTheQuietSwitch) {
    const LineCase cases[] = {
        {{}, false, ""},
        {{"/S"}, true, ""},
        {{"/S", "/S"}, true, ""},
        {{"/s"}, false, "/s"},
        {{"-S"}, false, "-S"},
        {{"/S", "/D=C:\\x"}, false, "/D=C:\\x"},
        {{"/quiet", "/S"}, false, "/quiet"},
        {{""}, false, "\"\""},
        {{"/S "}, false, "/S "},
    };
    for (const LineCase& c : cases) {
        const installer::UninstallCommandLine line = installer::parseUninstallCommandLine(c.arguments);
        EXPECT_EQ(line.quiet, c.quiet) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.unknownArgument, c.unknown) << testing::PrintToString(c.arguments);
    }
}

// The copy's three arguments come together, each once, with a full folder and handle numbers;
// anything less is refused, so that the copy never runs without its waiting uninstaller.
struct CopyCase {
    std::vector<std::string> arguments;
    std::optional<installer::CopyRun> copy;
    bool quiet;
    std::string unknown;
};

TEST(UninstallCommandLine, TakesTheCopysArgumentsAllTogether) {
    const installer::CopyRun run{"C:\\Program Files\\Morva\\Holmar", 124, 88};
    const CopyCase cases[] = {
        {{"/FOLDER=C:\\Program Files\\Morva\\Holmar", "/PARENT=124", "/RESULT=88"}, run, false, ""},
        {{"/S", "/RESULT=88", "/FOLDER=C:\\Program Files\\Morva\\Holmar", "/PARENT=124"}, run, true, ""},
        {{"/FOLDER=\\\\server\\apps\\Holmar", "/PARENT=1", "/RESULT=4294967295"},
         installer::CopyRun{"\\\\server\\apps\\Holmar", 1, 4294967295u}, false, ""},
        {{"/FOLDER=C:\\Holmar", "/PARENT=124"}, std::nullopt, false, "/FOLDER=C:\\Holmar"},
        {{"/S", "/RESULT=88"}, std::nullopt, false, "/RESULT=88"},
        {{"/FOLDER=Holmar", "/PARENT=124", "/RESULT=88"}, std::nullopt, false, "/FOLDER=Holmar"},
        {{"/FOLDER=C:Holmar", "/PARENT=124", "/RESULT=88"}, std::nullopt, false, "/FOLDER=C:Holmar"},
        {{"/FOLDER=C:\\a", "/PARENT=0", "/RESULT=88"}, std::nullopt, false, "/PARENT=0"},
        {{"/FOLDER=C:\\a", "/PARENT=4294967296", "/RESULT=88"}, std::nullopt, false, "/PARENT=4294967296"},
        {{"/FOLDER=C:\\a", "/PARENT=12x", "/RESULT=88"}, std::nullopt, false, "/PARENT=12x"},
        {{"/FOLDER=C:\\a", "/PARENT=1", "/RESULT=2", "/PARENT=1"}, std::nullopt, false, "/PARENT=1"},
        {{"/folder=C:\\a", "/PARENT=1", "/RESULT=2"}, std::nullopt, false, "/folder=C:\\a"},
    };
    for (const CopyCase& c : cases) {
        const installer::UninstallCommandLine line = installer::parseUninstallCommandLine(c.arguments);
        EXPECT_EQ(line.copy, c.copy) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.quiet, c.quiet) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.unknownArgument, c.unknown) << testing::PrintToString(c.arguments);
    }
}

TEST(UninstallCommandLine, TheCopysArgumentsAreTakenBack) {
    const installer::CopyRun run{"C:\\Program Files\\Morva\\Holmar", 124, 88};
    EXPECT_EQ(installer::copyRunArguments(true, run),
              (std::vector<std::string>{"/S", "/FOLDER=C:\\Program Files\\Morva\\Holmar", "/PARENT=124", "/RESULT=88"}));
    const installer::UninstallCommandLine line = installer::parseUninstallCommandLine(installer::copyRunArguments(false, run));
    EXPECT_EQ(line.copy, run);
    EXPECT_FALSE(line.quiet);
}

TEST(QuotedArgument, PlainWordsStayAsTheyAre) {
    EXPECT_EQ(installer::quotedArgument(R"(C:\dir\app.exe)"), R"(C:\dir\app.exe)");
}

TEST(QuotedArgument, BlanksAndEmptyGetQuotes) {
    EXPECT_EQ(installer::quotedArgument("out dir"), R"("out dir")");
    EXPECT_EQ(installer::quotedArgument(""), R"("")");
}

TEST(QuotedArgument, BackslashesDoubleOnlyBeforeAQuote) {
    EXPECT_EQ(installer::quotedArgument(R"(a "b")"), R"("a \"b\"")");
    EXPECT_EQ(installer::quotedArgument(R"(C:\my dir\)"), R"("C:\my dir\\")");
    EXPECT_EQ(installer::quotedArgument(R"(x\" y)"), R"("x\\\" y")");
    EXPECT_EQ(installer::quotedArgument(R"(a\b c)"), R"("a\b c")");
    EXPECT_EQ(installer::quotedArgument("a\nb"), "\"a\nb\"");
}

// Written out as CommandLineToArgvW splits them: each argument comes back whole.
TEST(UninstallCommandLine, TheCopysCommandLineKeepsEachArgumentWhole) {
    const std::string program = "C:\\Users\\Admin\\AppData\\Local\\Temp\\holmar-uninstall.0000abcd\\uninstall.exe";
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{}, "\"" + program + "\""},
        {{"/S", "/PARENT=12"}, "\"" + program + "\" /S /PARENT=12"},
        {{"/FOLDER=C:\\Program Files\\Morva\\Holmar"}, "\"" + program + "\" \"/FOLDER=C:\\Program Files\\Morva\\Holmar\""},
        {{"/FOLDER=C:\\"}, "\"" + program + "\" /FOLDER=C:\\"},
        {{"/FOLDER=D:\\My Apps\\"}, "\"" + program + "\" \"/FOLDER=D:\\My Apps\\\\\""},
        {{"a\"b c"}, "\"" + program + "\" \"a\\\"b c\""},
        {{"x\\\"y z"}, "\"" + program + "\" \"x\\\\\\\"y z\""},
        {{""}, "\"" + program + "\" \"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(installer::commandLineOf(program, c.arguments), c.line);
}

TEST(UninstallExitCodes, AreTheNumbersScriptsActOn) {
    EXPECT_EQ(installer::kUninstallExitRemoved, 0);
    EXPECT_EQ(installer::kUninstallExitPutBack, 1);
    EXPECT_EQ(installer::kUninstallExitNoRecord, 2);
    EXPECT_EQ(installer::kUninstallExitFilesInUse, 3);
    EXPECT_EQ(installer::kUninstallExitAlreadyRunning, 4);
    EXPECT_EQ(installer::kUninstallExitUnknownArgument, 5);
    EXPECT_EQ(installer::kUninstallExitNotPutBack, 6);
    EXPECT_EQ(installer::kUninstallExitDeclined, 7);
}

TEST(UninstallExitCodes, FollowTheResult) {
    installer::UninstallResult result;
    EXPECT_EQ(installer::exitCodeFor(result), 0);
    result.kind = installer::UninstallResult::Kind::NoRecord;
    EXPECT_EQ(installer::exitCodeFor(result), 2);
    result.kind = installer::UninstallResult::Kind::FilesInUse;
    EXPECT_EQ(installer::exitCodeFor(result), 3);
    result.kind = installer::UninstallResult::Kind::Failed;
    EXPECT_EQ(installer::exitCodeFor(result), 1);
    result.notPutBack = installer::UninstallFailure{"C:\\H\\Holmar.exe", {5, "Access is denied."}};
    EXPECT_EQ(installer::exitCodeFor(result), 6);
}

}  // namespace
