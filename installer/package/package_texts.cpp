// The damaged package's message: the variant's text around the file name.
#include "package_texts.hpp"

#include "text_format.hpp"

namespace installer {

std::string damagedPackageMessage(installer::Language language, const std::string& fileName) {
    return formatText(text(language, MessageId::DamagedPackage), {fileName});
}

}  // namespace installer
