// BtnDalejClick's steps: folder, licence, files in use, payload, the variant's file steps, the report.
#include "install_run.hpp"

#include "MyTools.hpp"
#include "apps_entry.hpp"
#include "files_in_use.hpp"
#include "free_space.hpp"
#include "messages.hpp"
#include "paths.hpp"
#include "record_names.hpp"
#include "text_format.hpp"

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

// What the run writes: the payload, the uninstaller and the record of them, which are staged and
// put in place alike.
std::vector<std::string> withRecord(std::vector<std::string> written) {
    written.push_back(kUninstallerFileName);
    written.push_back(kRecordFileName);
    return written;
}

// The folder rule over the names the variant leaves in the folder: written, then renamed.
installer::FolderVerdict judge(const Variant& variant, const installer::FileSystem& fs, const std::string& typedFolder,
                             const std::vector<std::string>& payload) {
    const std::vector<std::string> written = withRecord(payload);
    std::vector<std::string> renamedTo;
    for (const Rename& r : variant.steps.renames) renamedTo.push_back(r.to);
    renamedTo.insert(renamedTo.end(), variant.steps.deletions.begin(), variant.steps.deletions.end());
    return installer::judgeTargetFolder(fs, typedFolder, written, renamedTo);
}

// Every file of the folder the run writes, replaces, renames or deletes.
std::vector<std::string> touchedNames(const FileSteps& steps, const std::vector<std::string>& written) {
    std::vector<std::string> names = withRecord(written);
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
                                 installer::Registry& registry, std::optional<RecordSources> sources, RunWindow& window, RunLog& log,
                                 std::string runTag)
    : resources_(resources),
      fs_(fs),
      registry_(registry),
      sources_(std::move(sources)),
      window_(window),
      log_(log),
      runTag_(std::move(runTag)) {}

std::optional<int> InstallationRun::BtnDalejClick(const Variant& variant, const std::string& typedFolder) {
    if (running_ || extracted_) {
        log_.line("Next pressed again: refused, a run is under way or has been");
        return std::nullopt;
    }
    running_ = true;
    struct RunEnds {
        bool& running;
        ~RunEnds() { running = false; }
    } runEnds{running_};
    window_.disableLanguageSelector();
    window_.enterRunning();
    log_.note("Next pressed; folder as typed: {}", {typedFolder});

    // The list, read once for every check and the copy; a list the copy refuses is reported there.
    std::optional<StepFailure> listFailure;
    const std::optional<FileList> list = checkedFileList(resources_, listFailure);
    const std::vector<std::string> written = list ? list->files : std::vector<std::string>();
    const std::optional<std::string> folder = folderReady(variant, typedFolder, written);
    // Asked again now that the licence and the boxes have closed: whatever their loops handed
    // over, the copying starts once.
    if (extracted_) return std::nullopt;
    if (!folder || !filesFree(variant, *folder, written) || !roomForFiles(variant, *folder, written)) {
        window_.enterReady();
        log_.line("the window is ready again; nothing was written");
        return std::nullopt;
    }

    extracted_ = true;
    const int resultCode = install(variant, *folder, list, listFailure);
    std::string code = zeroPadded(static_cast<unsigned>(resultCode < 0 ? -resultCode : resultCode), 1);
    if (resultCode < 0) code.insert(code.begin(), '-');
    log_.note("result code {}", {code});
    return resultCode;
}

std::optional<std::string> InstallationRun::folderReady(const Variant& variant, const std::string& typedFolder,
                                                       const std::vector<std::string>& written) {
    const installer::FolderVerdict verdict = judge(variant, fs_, typedFolder, written);
    const bool sound = verdict.fault == installer::FolderFault::None;
    // Made before the licence on purpose: a declined licence leaves the new folder behind. A
    // folder the rule refuses is never made: the system would make another one than named.
    if (sound && !fs_.folderExists(verdict.folder)) {
        const bool made = installer::ForceDirectories(fs_, verdict.folder);
        log_.note(made ? "folder {} made" : "folder {} could not be made", {verdict.folder});
    }
    const bool accepted = window_.showLicence(variant.licence);
    log_.line(accepted ? "licence accepted" : "licence declined");
    if (!accepted) return std::nullopt;
    if (!sound || !fs_.folderExists(verdict.folder)) {
        log_.line("box: the folder cannot be made or used");
        window_.showFolderError(folderErrorMessage(variant, typedFolder));  // as the user typed it
        return std::nullopt;
    }
    log_.note("folder used: {}", {verdict.folder});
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
        log_.line("box: files in use:" + [&] {
            std::string names;
            for (const std::string& name : held) names += " " + name;
            return names;
        }());
        const bool retry = window_.askRetryFilesInUse(filesInUseMessage(variant.language, held));
        log_.line(retry ? "answer: Retry" : "answer: Cancel");
        if (!retry) return false;
    }
}

// Asked before anything is written, and after what a stopped run left is undone: the new files
// all lie beside the old ones until the end, so all of them must fit at once.
bool InstallationRun::roomForFiles(const Variant& variant, const std::string& folder,
                                   const std::vector<std::string>& written) {
    if (!undoStoppedRuns(fs_, registry_, log_, folder)) log_.line("some of what a stopped run left stays");
    if (sources_ && !sources_->stoppedUninstalls.undo(uninstallJournalFolderFor(folder)))
        log_.line("some of what a stopped uninstall left stays");
    std::vector<std::uint64_t> sizes;
    for (const std::string& name : written) {
        const auto bytes = resources_.find(resourceNameFor(name));
        sizes.push_back(bytes ? bytes->size() : 0);
    }
    const std::uint64_t needed = spaceNeeded(sizes);
    for (;;) {
        const std::optional<std::uint64_t> free = fs_.freeSpace(folder);
        log_.note("space needed {} bytes, free {}",
                  {zeroPadded(needed, 1), free ? zeroPadded(*free, 1) + " bytes" : std::string("unknown")});
        if (enoughSpace(needed, free)) return true;
        log_.note("box: not enough space on {}", {driveOf(folder)});
        const bool retry =
            window_.askRetryNotEnoughSpace(notEnoughSpaceMessage(variant.language, driveOf(folder), needed, *free));
        log_.line(retry ? "answer: Retry" : "answer: Cancel");
        if (!retry) return false;
    }
}

namespace {

// The code of the step that failed.
int resultCodeOf(StepFailure::Step step) {
    switch (step) {
        case StepFailure::Step::Write:
        case StepFailure::Step::Place: return kCopyingFailed;
        case StepFailure::Step::Rename: return kCzechSwitchFailed;
        case StepFailure::Step::LocaleValue:
        case StepFailure::Step::AppsEntry: return kRegistryFailed;
    }
    return kCopyingFailed;
}

// The variant's file steps after the payload is in place: the leftovers of earlier
// installations, the renames, the locale value.
CommitPlan variantPlan(const FileSteps& steps, CommitPlan plan, const std::string& folder) {
    plan.remove.insert(plan.remove.end(), steps.deletions.begin(), steps.deletions.end());
    for (const Rename& r : steps.renames) plan.renames.emplace_back(r.from, r.to);
    if (steps.writesLocale) plan.locale = LocaleValue{kLocalesKey, pathInFolder(folder, kProgramFileName), kLocaleData};
    return plan;
}

// The memo's line on what failed, with the system's text.
std::string whatFailed(Language language, const StepFailure& f) {
    switch (f.step) {
        case StepFailure::Step::Write: return formatText(text(language, MessageId::WriteFailed), {f.subject, f.error.text});
        case StepFailure::Step::Place: return formatText(text(language, MessageId::PlaceFailed), {f.subject, f.error.text});
        case StepFailure::Step::Rename:
            return formatText(text(language, MessageId::RenameFailed), {f.subject, f.to, f.error.text});
        case StepFailure::Step::LocaleValue:
        case StepFailure::Step::AppsEntry:
            return formatText(text(language, MessageId::LocaleValueFailed), {f.subject, f.error.text});
    }
    return {};
}

// The uninstaller and the record of the commit, staged like the payload and added to the plan
// with the Apps & features entry: they go in with the files the record names, and are undone
// with them.
std::optional<StepFailure> stageUninstallerAndRecord(const ResourceStore& resources, const FileList& list,
                                                     Edition edition, const std::string& folder,
                                                     const RecordSources& sources, InstallTransaction& transaction,
                                                     CommitPlan& plan) {
    if (auto failure = transaction.stage(kUninstallerFileName, sources.uninstaller)) return failure;
    plan.place.push_back(kUninstallerFileName);
    InstallRecord record;
    if (auto failure = recordOfCommit(resources, list, plan, edition, folder, sources, record)) return failure;
    const std::string text = recordText(record);
    if (auto failure = transaction.stage(kRecordFileName, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
        return failure;
    plan.place.push_back(kRecordFileName);
    plan.apps = appsEntryFor(record, sources.clock.today());
    return std::nullopt;
}

}  // namespace

// One transaction: every file written beside its place (the gauge follows this part), then all
// in place with the variant's file steps; a failure anywhere puts back what was there.
int InstallationRun::install(const Variant& variant, const std::string& folder, const std::optional<FileList>& list,
                             std::optional<StepFailure> failure) {
    window_.clearMemo();
    appendBlankLines(window_);
    window_.appendMemoLine(installer::text(variant.language, Id::Copying));
    window_.showGauge();

    InstallTransaction transaction(fs_, registry_, log_, folder, runTag_);
    if (list) failure = transaction.begin(withRecord(list->files));
    if (!failure) failure = stagePayload(resources_, window_.gauge(), transaction, *list);
    CommitPlan plan;
    if (!failure) plan = variantPlan(variant.steps, payloadPlan(*list), folder);
    if (!failure && sources_)
        failure = stageUninstallerAndRecord(resources_, *list, variant.edition, folder, *sources_, transaction, plan);
    if (!failure) failure = transaction.commit(plan);
    if (failure) {
        const bool restored = transaction.rollBack();
        const int resultCode = resultCodeOf(failure->step);
        reportFailure(variant, resultCode, *failure, restored);
        return resultCode;
    }
    transaction.finish();
    report(variant, folder, kInstalled);
    return kInstalled;
}

void InstallationRun::report(const Variant& variant, const std::string& folder, int resultCode) {
    (void)resultCode;
    window_.clearMemo();
    appendBlankLines(window_);
    window_.appendMemoLine(installer::text(variant.language, Id::Installed));
    log_.line("shortcut dialog shown");
    window_.showShortcutDialog(folder);
    window_.enterInstalled();
}

void InstallationRun::reportFailure(const Variant& variant, int resultCode, const StepFailure& failure,
                                    bool restored) {
    window_.appendMemoLine(failureLine(variant, resultCode));
    window_.appendMemoLine(whatFailed(variant.language, failure));
    window_.appendMemoLine(installer::text(variant.language, restored ? Id::LeftAsItWas : Id::NotAllRestored));
    window_.appendMemoLine(installer::text(variant.language, Id::SetupFailed));
    if (const std::string path = log_.path(); !path.empty())
        window_.appendMemoLine(formatText(installer::text(variant.language, Id::LogLine), {path}));
    window_.enterFailed(installer::text(variant.language, Id::Exit));
}

}  // namespace installer
