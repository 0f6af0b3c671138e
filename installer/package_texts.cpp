// The damaged package's message: the variant's text around the file name.
#include "package_texts.hpp"

namespace package {

std::string damagedPackageMessage(messages::Language language, const std::string& fileName) {
    std::string message = messages::text(language, messages::Id::DamagedPackage);
    if (const std::size_t at = message.find("{}"); at != std::string::npos) message.replace(at, 2, fileName);
    return message;
}

}  // namespace package
