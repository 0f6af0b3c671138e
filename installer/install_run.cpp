// BtnDalejClick's steps: folder, licence, payload, the variant's file steps, the report.
#include "install_run.hpp"

#include "MyTools.hpp"
#include "messages.hpp"

namespace setuprun {
namespace {

using messages::Id;

std::string inFolder(const std::string& folder, const char* name) { return folder + "\\" + name; }

void appendBlankLines(RunWindow& window) {
    for (int i = 0; i < 4; ++i) window.appendMemoLine(" ");
}

// The failure line of a result code; empty for a code the variant does not report.
std::string failureLine(const Variant& variant, int resultCode) {
    switch (resultCode) {
        case kCopyingFailed: return messages::text(variant.language, Id::CopyingFailed);
        case kCzechSwitchFailed: return messages::text(variant.language, Id::CzechSwitchFailed);
        case kRegistryFailed: return messages::text(variant.language, Id::RegistryFailed);
        default: return {};
    }
}

// The folder error box's message: opening text, folder, ". ", a lone carriage return, closing text.
std::string folderErrorMessage(const Variant& variant, const std::string& targetFolder) {
    return messages::text(variant.language, Id::FolderErrorOpening) + targetFolder + ". " + "\r" +
           messages::text(variant.language, Id::FolderErrorClosing);
}

}  // namespace

InstallationRun::InstallationRun(const mytools::ResourceStore& resources, mytools::FileSystem& fs,
                                 mytools::Registry& registry, RunWindow& window)
    : resources_(resources), fs_(fs), registry_(registry), window_(window) {}

std::optional<int> InstallationRun::BtnDalejClick(const Variant& variant, const std::string& targetFolder) {
    if (extracted_) return std::nullopt;
    window_.disableLanguageSelector();
    if (!folderReady(variant, targetFolder)) return std::nullopt;

    extracted_ = true;
    int resultCode = writePayload(variant, targetFolder);
    resultCode = carryOutFileSteps(variant.steps, targetFolder, resultCode);
    report(variant, targetFolder, resultCode);
    return resultCode;
}

bool InstallationRun::folderReady(const Variant& variant, const std::string& targetFolder) {
    // Made before the licence on purpose: a declined licence leaves the new folder behind.
    if (!fs_.folderExists(targetFolder)) mytools::ForceDirectories(fs_, targetFolder);
    if (!window_.showLicence(variant.licence)) return false;
    if (!fs_.folderExists(targetFolder)) {
        window_.showFolderError(folderErrorMessage(variant, targetFolder));
        return false;
    }
    return true;
}

int InstallationRun::writePayload(const Variant& variant, const std::string& targetFolder) {
    window_.clearMemo();
    appendBlankLines(window_);
    window_.appendMemoLine(messages::text(variant.language, Id::Copying));
    window_.showGauge();
    return mytools::InstallPayload(resources_, fs_, window_.gauge(), targetFolder) ? kInstalled : kCopyingFailed;
}

// Each failing step overwrites the code, so it names the last step that failed.
int InstallationRun::carryOutFileSteps(const FileSteps& steps, const std::string& folder, int resultCode) {
    for (const char* name : steps.deletions) fs_.deleteFile(inFolder(folder, name));  // a failure shows in a rename
    for (const Rename& r : steps.renames)
        if (!fs_.renameFile(inFolder(folder, r.from), inFolder(folder, r.to))) resultCode = kCzechSwitchFailed;
    if (steps.writesLocale &&
        !mytools::WriteRegistryString(registry_, kLocalesKey, inFolder(folder, mytools::kProgramFileName), kLocaleData))
        resultCode = kRegistryFailed;
    return resultCode;
}

void InstallationRun::report(const Variant& variant, const std::string& targetFolder, int resultCode) {
    if (resultCode > 0) {
        window_.clearMemo();
        appendBlankLines(window_);
        window_.appendMemoLine(messages::text(variant.language, Id::Installed));
        window_.showShortcutDialog(targetFolder);
        window_.enterInstalled();
    } else {
        window_.appendMemoLine(failureLine(variant, resultCode));
        window_.appendMemoLine(messages::text(variant.language, Id::SetupFailed));
        window_.enterFailed(messages::text(variant.language, Id::Exit));
    }
}

}  // namespace setuprun
