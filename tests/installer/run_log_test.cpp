// The run's log: how a system error reads in it, alone and in the line of the step that failed.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_bench.hpp"
#include "run_log.hpp"

namespace {

using namespace runbench;

// The code first, then the system's own text for it, so that the line can be looked up by code
// whatever the language of the system's text.
TEST(RunLog, ASystemErrorReadsAsItsCodeThenItsText) {
    struct Case {
        installer::SystemError error;
        const char* line;
    };
    const Case cases[] = {
        {{5, "Access is denied."}, "error 5: Access is denied."},
        {{112, "There is not enough space on the disk."}, "error 112: There is not enough space on the disk."},
        {{0x80070020, "Proces nemá přístup k souboru."}, "error 2147942432: Proces nemá přístup k souboru."},
    };
    for (const Case& c : cases) EXPECT_EQ(installer::describe(c.error), c.line) << c.line;
}

TEST(RunLog, TheFailedStepsLineEndsWithTheErrorsCodeAndText) {
    Installer r;
    r.fs.failing["write " + at("Holmar.exe.0000abcd.new~")] = fakes::kAccessDenied;
    EXPECT_EQ(r.click(1), -333);
    const std::string expected = "write C:\\target\\Holmar.exe (10 bytes): failed, error 5: Access is denied.";
    EXPECT_NE(std::find(r.runLog.lines.begin(), r.runLog.lines.end(), expected), r.runLog.lines.end());
}

}  // namespace
