// Which files of the target folder that the installation will write, replace, rename or delete
// are held by a running program, asked before anything is written.
#pragma once

#include <string>
#include <vector>

#include "ports.hpp"

namespace installer {

// The names (relative to folder, as given) whose files a running program holds, each once and in
// the order given. Windows compares names without regard to case, so "HOLMAR.HLP" and
// "Holmar.hlp" are one file. Names without a file are never held.
std::vector<std::string> filesInUse(const FileSystem& fs, const std::string& folder,
                                    const std::vector<std::string>& names);

}  // namespace installer
