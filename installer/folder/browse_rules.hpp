// Where Browse opens its folder chooser.
#pragma once

#include <functional>
#include <string>

namespace installer {

// The edit box's folder when it exists; else the root of the system drive (the first three
// characters of the system folder); "c:\" when the system does not name its folder.
std::string browseStartFolder(const std::string& edit1, const std::function<bool(const std::string&)>& folderExists,
                              const std::string& systemDir);

}  // namespace installer
