// BtnDalejClick's steps: folder, licence, files in use, payload, the variant's file steps, the report.
#include "install_run.hpp"

#include "MyTools.hpp"
#include "files_in_use.hpp"
#include "messages.hpp"

namespace installer {
namespace {

using Id = installer::MessageId;

void appendBlankLines(RunWindow& window) {
    for (int i = 0; i < 4; ++i) window.appendMemoLine(" ");
}

// The failure line of a result code; empty for a code the variant does not report.
std::string failureLine(const Variant& variant, int resultCode) {
    switch (resultCode) {
        case kCopyingFailed: return installer::text(variant.language, Id::CopyingFailed);
        case kCzechSwitchFailed: return installer::text(variant.language, Id::CzechSwitchFailed);
        case kRegistryFailed: return installer::text(variant.language, Id::RegistryFailed);
        default: return {};
    }
}

// The folder error box's message: opening text, folder, ". ", a lone carriage return, closing text.
std::string folderErrorMessage(const Variant& variant, const std::string& typedFolder) {
    return installer::text(variant.language, Id::FolderErrorOpening) + typedFolder + ". " + "\r" +
           installer::text(variant.language, Id::FolderErrorClosing);
}

// The names the payload writes, as its list gives them; none when the list is missing (the
// payload then fails as it always has).
std::vector<std::string> payloadNames(const installer::ResourceStore& resources) {
    const std::optional<installer::FileList> list = installer::readFileList(resources);
    return list ? list->files : std::vector<std::string>();
}

// The folder rule over the names the variant leaves in the folder: written, then renamed.
installer::FolderVerdict judge(const Variant& variant, const installer::FileSystem& fs, const std::string& typedFolder,
                             const std::vector<std::string>& written) {
    std::vector<std::string> renamedTo;
    for (const Rename& r : variant.steps.renames) renamedTo.push_back(r.to);
    return installer::judgeTargetFolder(fs, typedFolder, written, renamedTo);
}

// Every file of the folder the run writes, replaces, renames or deletes.
std::vector<std::string> touchedNames(const FileSteps& steps, const std::vector<std::string>& written) {
    std::vector<std::string> names = written;
    names.insert(names.end(), steps.deletions.begin(), steps.deletions.end());
    for (const Rename& r : steps.renames) {
        names.push_back(r.from);
        names.push_back(r.to);
    }
    return names;
}

}  // namespace

installer::FolderVerdict judgeFolder(const Variant& variant, const installer::ResourceStore& resources,
                                   const installer::FileSystem& fs, const std::string& typedFolder) {
    return judge(variant, fs, typedFolder, payloadNames(resources));
}

std::string filesInUseMessage(installer::Language language, const std::vector<std::string>& names) {
    std::string message = installer::text(language, Id::FilesInUseOpening);
    message += "\r\n";
    for (const std::string& name : names) message += name + "\r\n";
    return message + installer::text(language, Id::FilesInUseClosing);
}

InstallationRun::InstallationRun(const installer::ResourceStore& resources, installer::FileSystem& fs,
                                 installer::Registry& registry, RunWindow& window)
    : resources_(resources), fs_(fs), registry_(registry), window_(window) {}

std::optional<int> InstallationRun::BtnDalejClick(const Variant& variant, const std::string& typedFolder) {
    if (running_ || extracted_) return std::nullopt;
    running_ = true;
    struct RunEnds {
        bool& running;
        ~RunEnds() { running = false; }
    } runEnds{running_};
    window_.disableLanguageSelector();
    window_.enterRunning();

    const std::vector<std::string> written = payloadNames(resources_);  // the list, read once for both checks
    const std::optional<std::string> folder = folderReady(variant, typedFolder, written);
    // Asked again now that the licence and the boxes have closed: whatever their loops handed
    // over, the copying starts once.
    if (extracted_) return std::nullopt;
    if (!folder || !filesFree(variant, *folder, written)) {
        window_.enterReady();
        return std::nullopt;
    }

    extracted_ = true;
    int resultCode = writePayload(variant, *folder);
    resultCode = carryOutFileSteps(variant.steps, *folder, resultCode);
    report(variant, *folder, resultCode);
    return resultCode;
}

std::optional<std::string> InstallationRun::folderReady(const Variant& variant, const std::string& typedFolder,
                                                       const std::vector<std::string>& written) {
    const installer::FolderVerdict verdict = judge(variant, fs_, typedFolder, written);
    const bool sound = verdict.fault == installer::FolderFault::None;
    // Made before the licence on purpose: a declined licence leaves the new folder behind. A
    // folder the rule refuses is never made: the system would make another one than named.
    if (sound && !fs_.folderExists(verdict.folder)) installer::ForceDirectories(fs_, verdict.folder);
    if (!window_.showLicence(variant.licence)) return std::nullopt;
    if (!sound || !fs_.folderExists(verdict.folder)) {
        window_.showFolderError(folderErrorMessage(variant, typedFolder));  // as the user typed it
        return std::nullopt;
    }
    return verdict.folder;
}

// Asked before anything is written: a file held open would stop the copying half way, and
// the user can end the program that holds it.
bool InstallationRun::filesFree(const Variant& variant, const std::string& folder,
                                const std::vector<std::string>& written) {
    const std::vector<std::string> touched = touchedNames(variant.steps, written);
    for (;;) {
        const std::vector<std::string> held = installer::filesInUse(fs_, folder, touched);
        if (held.empty()) return true;
        if (!window_.askRetryFilesInUse(filesInUseMessage(variant.language, held))) return false;
    }
}

int InstallationRun::writePayload(const Variant& variant, const std::string& folder) {
    window_.clearMemo();
    appendBlankLines(window_);
    window_.appendMemoLine(installer::text(variant.language, Id::Copying));
    window_.showGauge();
    return installer::InstallPayload(resources_, fs_, window_.gauge(), folder) ? kInstalled : kCopyingFailed;
}

// Each failing step overwrites the code, so it names the last step that failed.
int InstallationRun::carryOutFileSteps(const FileSteps& steps, const std::string& folder, int resultCode) {
    for (const char* name : steps.deletions) fs_.deleteFile(pathInFolder(folder, name));  // failures go unreported
    for (const Rename& r : steps.renames)
        if (!fs_.replaceFile(pathInFolder(folder, r.from), pathInFolder(folder, r.to))) resultCode = kCzechSwitchFailed;
    if (steps.writesLocale &&
        !installer::WriteRegistryString(registry_, kLocalesKey, pathInFolder(folder, installer::kProgramFileName),
                                      kLocaleData))
        resultCode = kRegistryFailed;
    return resultCode;
}

void InstallationRun::report(const Variant& variant, const std::string& folder, int resultCode) {
    if (resultCode > 0) {
        window_.clearMemo();
        appendBlankLines(window_);
        window_.appendMemoLine(installer::text(variant.language, Id::Installed));
        window_.showShortcutDialog(folder);
        window_.enterInstalled();
    } else {
        window_.appendMemoLine(failureLine(variant, resultCode));
        window_.appendMemoLine(installer::text(variant.language, Id::SetupFailed));
        window_.enterFailed(installer::text(variant.language, Id::Exit));
    }
}

}  // namespace installer
