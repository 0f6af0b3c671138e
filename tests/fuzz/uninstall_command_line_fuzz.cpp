// The uninstaller's command line, which whoever starts it writes: any arguments (the input split
// at NUL bytes) are taken or refused by name, never half taken; the copy's arguments it takes
// are whole and come back as they went; and the command line made for the copy splits, as the
// system splits it, into exactly the arguments it was made of.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "uninstall_command_line.hpp"

namespace {

// CommandLineToArgvW's rules for what follows the program's name: blanks part the arguments
// outside quotes; 2n backslashes before a quote are n and the quote opens or closes; 2n+1 are n
// and a quote; backslashes before anything else are themselves.
std::vector<std::string> splitArguments(std::string_view line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) return arguments;
        std::string argument;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
            if (i < line.size() && line[i] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2) {
                    argument += '"';
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                argument.append(backslashes, '\\');
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) argument += line[i++];
            }
        }
        arguments.push_back(argument);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    if (input.empty()) arguments.clear();

    const installer::UninstallCommandLine line = installer::parseUninstallCommandLine(arguments);
    if (!line.unknownArgument.empty()) {
        FUZZ_REQUIRE(!line.quiet && !line.copy);
    } else if (line.copy) {
        FUZZ_REQUIRE(line.copy->parentProcess != 0 && line.copy->resultPipe != 0 && !line.copy->folder.empty());
        const installer::UninstallCommandLine again =
            installer::parseUninstallCommandLine(installer::copyRunArguments(line.quiet, *line.copy));
        FUZZ_REQUIRE(again.copy == line.copy && again.quiet == line.quiet && again.unknownArgument.empty());
    }

    // Program paths hold no quote; the arguments may hold anything but a NUL.
    const std::string program = "C:\\Temp\\holmar-uninstall.0000abcd\\uninstall.exe";
    const std::string made = installer::commandLineOf(program, arguments);
    const std::string opening = "\"" + program + "\"";
    FUZZ_REQUIRE(made.compare(0, opening.size(), opening) == 0);
    FUZZ_REQUIRE(splitArguments(std::string_view(made).substr(opening.size())) == arguments);
    return 0;
}
