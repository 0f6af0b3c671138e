// Which controls the language switch sets, the welcome lines of a variant, and which text goes
// where in the licence dialogs and the folder chooser.
#include "wizard_texts.hpp"

#include "text_format.hpp"

namespace installer {
namespace {

using Id = installer::MessageId;

const Id kMainWindowControls[] = {Id::LanguageCaption, Id::LanguagePolish, Id::LanguageEnglish, Id::TargetFolder,
                                  Id::Browse,          Id::Next,           Id::Cancel};
const Id kShortcutControls[] = {Id::ShortcutCaption, Id::ShortcutGroup, Id::ShortcutDesktop,
                                Id::ShortcutStartMenu, Id::Yes, Id::No};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

template <std::size_t N>
std::vector<ControlText> controlTexts(const Id (&controls)[N], installer::Language language) {
    std::vector<ControlText> texts;
    for (const Id id : controls) texts.push_back({id, installer::text(language, id)});
    return texts;
}

}  // namespace

LanguageTexts textsFor(const installer::Variant& variant, const std::string& packageVersion) {
    LanguageTexts texts;
    texts.welcomeLines = linesOf(installer::text(variant.language, Id::Welcome));
    texts.welcomeLines.push_back(formatText(text(variant.language, Id::VersionLine), {packageVersion}));
    texts.mainWindow = controlTexts(kMainWindowControls, variant.language);
    texts.shortcutDialog = controlTexts(kShortcutControls, variant.language);
    return texts;
}

const char* storedText(Id control) {
    return installer::text(installer::Language::Polish, control == Id::No ? Id::NoKey : control);
}

LicenceTexts licenceTexts(installer::Language language) {
    const auto says = [language](Id id) { return installer::text(language, id); };
    return {says(Id::LicenceCaption), says(Id::LicenceAccept), says(Id::LicenceDecline), says(Id::LicenceNext),
            says(Id::LicenceCancel), says(Id::LicenceQuestion)};
}

ChooserTexts chooserTexts() {
    return {platformText(Id::ChooserCaption), platformText(Id::ChooserName),  platformText(Id::ChooserFolders),
            platformText(Id::ChooserFiles),   platformText(Id::ChooserDrives), platformText(Id::Ok),
            platformText(Id::Cancel),         platformText(Id::ConfirmCaption), platformText(Id::CreateFolderQuestion),
            platformText(Id::YesKey),         platformText(Id::NoKey)};
}

}  // namespace installer
