// Names compared as the system compares file names: without regard to case, for the accented
// letters of Czech and Polish names as much as for ASCII.
#pragma once

#include <string>
#include <string_view>

namespace installer {

// A UTF-8 name with its small letters made capitals: ASCII, Latin-1 and Latin Extended-A (every
// letter of Czech and Polish). Bytes that are no UTF-8 stay as they are. Two names the system
// takes for one have the same folded form; the folded form is for comparing, never for a file.
std::string foldedName(std::string_view name);

bool sameName(std::string_view a, std::string_view b);

}  // namespace installer
