// How the log writes a system error.
#include "run_log.hpp"

namespace installer {

std::string describe(const SystemError& error) {
    return "error " + std::to_string(error.code) + ": " + error.text;
}

}  // namespace installer
