// The eventinfo command: the library's answer for one event, or the whole catalogue.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace eventinfo {

// Returns the process exit code: 0 done, 2 bad arguments (with a message on err).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace eventinfo
