// The files-in-use box's message: the names framed by the variant's texts.
#include "files_in_use_texts.hpp"

namespace mytools {

std::string filesInUseMessage(const FilesInUseTexts& texts, const std::vector<std::string>& names) {
    std::string message = texts.opening;
    message += "\r\n";
    for (const std::string& name : names) message += name + "\r\n";
    return message + texts.closing;
}

}  // namespace mytools
