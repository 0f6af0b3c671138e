// The damaged package's message: the two variants' texts around the file name.
#include "package_texts.hpp"

#include "install_run.hpp"

namespace package {

std::string damagedPackageMessage(int languageItem, const std::string& fileName) {
    if (languageItem == setuprun::kPolishVariant)
        return "Pakiet instalacyjny jest uszkodzony (" + fileName + "). Pobierz go ponownie.";
    return "The installation package is damaged (" + fileName + "). Download it again.";
}

}  // namespace package
