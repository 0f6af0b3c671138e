// How the log writes a system error.
#include "run_log.hpp"

#include "text_format.hpp"

namespace installer {

void RunLog::note(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    line(formatText(pattern, arguments));
}

std::string describe(const SystemError& error) {
    return formatText("error {}: {}", {zeroPadded(error.code, 1), error.text});
}

}  // namespace installer
