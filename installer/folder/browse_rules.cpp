// Where Browse opens its folder chooser: the rule.
#include "browse_rules.hpp"

namespace installer {

std::string browseStartFolder(const std::string& edit1, const std::function<bool(const std::string&)>& folderExists,
                              const std::string& systemDir) {
    std::string start = folderExists(edit1) ? edit1 : systemDir.substr(0, 3);
    if (start.empty()) start = "c:\\";
    return start;
}

}  // namespace installer
