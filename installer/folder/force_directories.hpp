// Making a folder with every missing parent.
#pragma once

#include <string>

#include "ports.hpp"

namespace installer {

// Creates a folder with every missing parent, outermost first. True when it exists afterwards.
bool ForceDirectories(FileSystem& fs, std::string path);

}  // namespace installer
