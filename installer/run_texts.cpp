// The installation run's texts in Polish and for the Czech variant (English).
#include "run_texts.hpp"

#include "install_run.hpp"

namespace setuprun {
namespace {

const RunTexts kPolish{
    "Kopiuje pliki do katalogu docelowego...",
    "Program zainstalowano pomyślnie.",
    "Wystąpił błąd podczas kopiowania.",
    nullptr,
    nullptr,
    "Instalacja nie powiodła się.",
    "Koniec",
    "Nie udoło się utworzyć katalogu: ",
    "Wybierz inny.",
};

const RunTexts kCzech{
    "Copy files to target folder...",
    "Holmar installed successfully.",
    "Errors encountered during copying.",
    "Errors encountered during installing Czech version.",
    "Errors encountered during creating registry keys.",
    "Setup failed.",
    "Exit",
    "Unable to create folder: ",
    "Chose another one.",
};

}  // namespace

const RunTexts* runTextsFor(int languageItem) {
    switch (languageItem) {
        case kPolishVariant: return &kPolish;
        case kCzechVariant: return &kCzech;
        default: return nullptr;
    }
}

std::string failureLine(const RunTexts& texts, int resultCode) {
    const char* line = nullptr;
    switch (resultCode) {
        case kCopyingFailed: line = texts.copyingFailed; break;
        case kCzechSwitchFailed: line = texts.czechSwitchFailed; break;
        case kRegistryFailed: line = texts.registryFailed; break;
        default: break;
    }
    return line ? line : "";
}

std::string folderErrorMessage(const RunTexts& texts, const std::string& targetFolder) {
    return texts.folderErrorOpening + targetFolder + ". " + "\r" + texts.folderErrorClosing;
}

}  // namespace setuprun
