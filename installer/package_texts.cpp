// The damaged package's message: the variant's text around the file name.
#include "package_texts.hpp"

namespace installer {

std::string damagedPackageMessage(installer::Language language, const std::string& fileName) {
    std::string message = installer::text(language, installer::MessageId::DamagedPackage);
    if (const std::size_t at = message.find("{}"); at != std::string::npos) message.replace(at, 2, fileName);
    return message;
}

}  // namespace installer
