// MyTools: the installer's helper routines: resources read and written into the folder, the
// locale value and the links.
#include "MyTools.hpp"

#include <algorithm>

#include "paths.hpp"

namespace installer {

// The dot is looked for in the name part alone, so one in a folder's name cuts nothing off. Only
// the last extension goes: "a.b.exe" gives "a.b", a name without a dot comes back whole, and ".x"
// gives an empty string. CreateProgramShortcut builds the link's file name from it.
std::string FileNameWithoutExt(std::string_view path) {
    const std::string_view name = namePartOf(path);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::optional<ResourceNotFound> LoadResourceLines(const ResourceStore& resources, const std::string& name,
                                                  std::vector<std::string>& lines) {
    // Cleared before the lookup, so a caller that reuses its vector does not take the last
    // resource's lines for this one's.
    lines.clear();
    const auto bytes = resources.find(name);
    if (!bytes) return ResourceNotFound{"Resource " + name + " not found"};
    lines = splitLines(*bytes);
    return std::nullopt;
}

std::optional<StepFailure> ExtractResourceFile(const ResourceStore& resources, InstallTransaction& transaction,
                                               const std::string& resourceName, const std::string& fileName) {
    const auto bytes = resources.find(resourceName);
    // The failure's subject is the file to be written, not the resource, so the user reads of a
    // name from the list; the resource's name stands in the error text.
    if (!bytes)
        return StepFailure{StepFailure::Step::Write, fileName, {},
                           {kResourceNotFound, "Resource " + resourceName + " not found"}};
    return transaction.stage(fileName, *bytes);
}

std::optional<StepFailure> stagePayload(const ResourceStore& resources, Gauge& gauge, InstallTransaction& transaction,
                                        const FileList& list) {
    // The position goes back to zero before the maximum changes, so a position left from before
    // cannot lie above a smaller new maximum. The list must be one that checkedFileList passed,
    // which keeps its length within the counters.
    gauge.setProgress(0);
    gauge.setMaximum(static_cast<int>(list.files.size()));
    int written = 0;
    for (const std::string& name : list.files) {
        // Files staged before the failure stay staged: undoing them is left to the caller, which
        // must roll the transaction back. The gauge moves only after a success, so a failure at
        // the third file leaves it at 2.
        if (auto failure = ExtractResourceFile(resources, transaction, resourceNameFor(name), name)) return failure;
        gauge.setProgress(++written);
    }
    return std::nullopt;
}

// Names keep the list's order, and of several spellings the first is kept: "A.txt", "a.TXT",
// "B.txt" places "A.txt" and "B.txt".
CommitPlan payloadPlan(const FileList& list) {
    CommitPlan plan;
    std::vector<std::string> seen;  // a name listed twice is one file, written twice
    for (const std::string& name : list.files) {
        const std::string key = upperAscii(name);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        // Compared in capitals too, so that a list which names itself in another case is still
        // removed and not placed.
        if (key == upperAscii(kFileListName))
            plan.remove.push_back(name);
        else
            plan.place.push_back(name);
    }
    return plan;
}

// The failure is set only on a refusal and otherwise left as it was, so callers go by whether a
// list came back.
std::optional<FileList> checkedFileList(const ResourceStore& resources, std::optional<StepFailure>& failure) {
    // A missing or empty list would give the gauge a maximum below its minimum; an over-long one
    // overflows the 16-bit counters. Each ends the run before anything is written.
    std::optional<FileList> list = readFileList(resources);
    // Gives back std::nullopt, which converts to the empty result, so one return statement both
    // records the reason and ends the check.
    const auto refuse = [&](std::uint32_t code, const std::string& why) {
        failure = StepFailure{StepFailure::Step::Write, kFileListName, {}, {code, why}};
        return std::nullopt;
    };
    if (!list) return refuse(kResourceNotFound, "Resource " + resourceNameFor(kFileListName) + " not found");
    // The two limits differ at the edge: a list of exactly kMaxListLines is refused, while a name
    // of exactly kMaxNameChars passes below.
    if (list->files.size() >= kMaxListLines) return refuse(kInvalidData, "The file list has too many lines");
    for (const std::string& name : list->files)
        if (name.size() > kMaxNameChars) return refuse(kInvalidData, "A name of the file list is too long");
    return list;
}

std::optional<StepFailure> InstallPayload(const ResourceStore& resources, FileSystem& fs, Registry& registry,
                                          Gauge& gauge, const std::string& targetFolder, const std::string& runTag,
                                          RunLog& log) {
    std::optional<StepFailure> failure;
    const std::optional<FileList> list = checkedFileList(resources, failure);
    // Returning here needs no undoing, as the transaction does not exist yet.
    if (!list) return failure;
    InstallTransaction transaction(fs, registry, log, canonicalFolder(targetFolder), runTag);
    // Each step runs only if those before it succeeded, and the first failure is kept to the end.
    // A failed begin is rolled back as well. If staging fails, commit is skipped, rollBack runs
    // and the staging failure is what the caller gets.
    failure = transaction.begin(list->files);
    if (!failure) failure = stagePayload(resources, gauge, transaction, *list);
    if (!failure) failure = transaction.commit(payloadPlan(*list));
    if (failure)
        transaction.rollBack();
    else
        transaction.finish();
    return failure;
}

namespace {
// The folder the shell-folder settings name; the shell's own when the value is missing or
// empty, since an empty folder would put the link at the root of the current drive.
std::string shellFolder(Shell& shell, Registry& registry, bool desktop) {
    const auto named = registry.readString(kShellFoldersKey, desktop ? "Desktop" : "Programs");
    if (named && !named->empty()) return *named;
    return shell.knownFolder(desktop ? ShellFolder::Desktop : ShellFolder::Programs);
}
}  // namespace

Outcome CreateProgramShortcut(Shell& shell, Registry& registry, FileSystem& fs, const std::string& targetPath,
                              const std::string& arguments, const std::string& workingDirectory,
                              const std::string& groupFolderName, bool onDesktop) {
    SystemError error;
    const std::unique_ptr<ShellLinkObject> link = shell.createShellLink(error);
    if (!link) return error;
    // The fields are set before any folder is made and the link is saved last, so a refused field
    // leaves neither an empty group folder nor a half-filled link on the disk.
    if (auto error = link->setArguments(arguments)) return error;
    if (auto error = link->setPath(targetPath)) return error;
    if (auto error = link->setWorkingDirectory(workingDirectory)) return error;

    std::string folder = shellFolder(shell, registry, onDesktop);
    if (folder.empty()) return std::nullopt;  // nowhere sound to put it: no link, and nothing the user could mend
    if (!onDesktop) {
        folder += "\\" + groupFolderName;
        (void)fs.createFolder(folder);  // an existing group, or one that cannot be made, shows in the save
    }
    // With the target "Holmar.exe" and the group "Morva", the Start-menu link becomes
    // "Morva\Holmar.lnk" under Programs; the desktop link has no group folder.
    return link->save(folder + "\\" + FileNameWithoutExt(targetPath) + ".lnk");
}

Outcome makeChosenShortcuts(Shell& shell, Registry& registry, FileSystem& fs, const std::string& targetFolder,
                            bool desktopChecked, bool startMenuChecked, RunLog& log) {
    const std::string target = pathInFolder(targetFolder, kProgramFileName);
    // The desktop comes first, so its failure also keeps the Start-menu link from being tried.
    // When the Start-menu link fails, a desktop link already saved stays.
    for (const bool onDesktop : {true, false}) {
        const char* where = onDesktop ? "desktop" : "Start menu";
        if (!(onDesktop ? desktopChecked : startMenuChecked)) continue;
        if (auto error = CreateProgramShortcut(shell, registry, fs, target, kShortcutArguments, targetFolder,
                                               kProgramGroup, onDesktop)) {
            log.note("link on the {} to {}: failed, {}", {where, target, describe(*error)});
            return error;
        }
        log.note("link on the {} to {}", {where, target});
    }
    return std::nullopt;
}

}  // namespace installer
