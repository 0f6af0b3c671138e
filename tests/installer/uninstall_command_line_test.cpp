// The uninstaller's command line: "/S" alone is taken, anything else refused by name; and the
// exit code of each result.
#include <gtest/gtest.h>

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

TEST(UninstallExitCodes, AreTheNumbersScriptsActOn) {
    EXPECT_EQ(installer::kUninstallExitRemoved, 0);
    EXPECT_EQ(installer::kUninstallExitPutBack, 1);
    EXPECT_EQ(installer::kUninstallExitNoRecord, 2);
    EXPECT_EQ(installer::kUninstallExitFilesInUse, 3);
    EXPECT_EQ(installer::kUninstallExitAlreadyRunning, 4);
    EXPECT_EQ(installer::kUninstallExitUnknownArgument, 5);
    EXPECT_EQ(installer::kUninstallExitNotPutBack, 6);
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
