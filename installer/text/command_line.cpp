// The quoting rules of the system's command-line splitter.
#include "command_line.hpp"

namespace installer {

std::string quotedArgument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(argument);
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

std::string commandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
    // The program's name is read up to its closing quote, backslashes and all.
    std::string line = "\"";
    line.append(program).append("\"");
    for (const std::string& argument : arguments) line.append(" ").append(quotedArgument(argument));
    return line;
}

}  // namespace installer
