// Arguments of a Windows command line, written so that the system's splitter (CommandLineToArgvW)
// gives each back whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installer {

// One argument: bare when it has no blank, line break or quote and is not empty; otherwise in
// quotes, where a run of backslashes before a quote (or before the closing one) is doubled and
// the quote itself escaped. Backslashes elsewhere stay as they are ("C:\\dir\\" as a bare word).
std::string quotedArgument(std::string_view argument);

// `program` in quotes (a path holds none), then each argument so.
std::string commandLineOf(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace installer
