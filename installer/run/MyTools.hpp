// The installer's helper routines, apart from the window system: reading resources, writing the
// payload into the target folder, the locale value and the links. The file list and the making of
// folders, which they build on, live with the package and the folder rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_list.hpp"
#include "force_directories.hpp"
#include "install_transaction.hpp"
#include "registry_string.hpp"
#include "paths.hpp"
#include "ports.hpp"

namespace installer {

// The platform's resource-not-found error. It reaches the caller as a result, not as a C++
// exception: the installer is built without exceptions, which would cost it their whole run-time.
struct ResourceNotFound {
    std::string message;  // "Resource NAME not found"
};

// The file-name part of a path, less its extension.
std::string FileNameWithoutExt(std::string_view path);

// The list as the run may use it: nothing, and the failure to report, when it is missing, empty
// or beyond the 16-bit limits of its counters and names.
std::optional<FileList> checkedFileList(const ResourceStore& resources, std::optional<StepFailure>& failure);

// Fills lines with the lines of the named resource. When it is absent the list is left empty and
// the error is given back for the caller to show.
[[nodiscard]] std::optional<ResourceNotFound> LoadResourceLines(const ResourceStore& resources, const std::string& name,
                                                                std::vector<std::string>& lines);

// Writes one listed file beside its place in the transaction's folder, from its resource.
[[nodiscard]] std::optional<StepFailure> ExtractResourceFile(const ResourceStore& resources, InstallTransaction& transaction,
                                                             const std::string& resourceName, const std::string& fileName);

// Writes every file of the list beside its place, one gauge step per file, stopping at the
// first that fails. The gauge's maximum is the number of files.
[[nodiscard]] std::optional<StepFailure> stagePayload(const ResourceStore& resources, Gauge& gauge,
                                                      InstallTransaction& transaction, const FileList& list);

// What putting the payload in place does: every listed file but the list itself, which only
// the staging writes; a copy of the list from before goes.
CommitPlan payloadPlan(const FileList& list);

// The payload alone as one transaction into targetFolder: staged, put in place, or on a failure
// everything as it was. Nothing when every listed file is in place.
[[nodiscard]] std::optional<StepFailure> InstallPayload(const ResourceStore& resources, FileSystem& fs, Registry& registry,
                                                        Gauge& gauge, const std::string& targetFolder,
                                                        const std::string& runTag, RunLog& log);

// Where the links' folders are named: the values "Desktop" and "Programs" of this key.
inline constexpr const char* kShellFoldersKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Saves a link to targetPath on the desktop, or in the group folder under the Start menu's
// Programs folder. Nothing on success; the system's error when the shell-link object could not
// be made or refused a field or the save: the caller then stops making links.
Outcome CreateProgramShortcut(Shell& shell, Registry& registry, FileSystem& fs,
                                                 const std::string& targetPath, const std::string& arguments,
                                                 const std::string& workingDirectory,
                                                 const std::string& groupFolderName, bool onDesktop);

// The contents of the links the shortcut dialog offers for an installed folder.
inline constexpr const char* kProgramFileName = "Holmar.exe";
inline constexpr const char* kShortcutArguments = " ";
inline constexpr const char* kProgramGroup = "Morva";

// The shortcut dialog's Yes: the desktop link, then the Start-menu link, as checked. The first
// error stops the links not yet made and is given back for the error box; the log gets each.
Outcome makeChosenShortcuts(Shell& shell, Registry& registry, FileSystem& fs, const std::string& targetFolder,
                            bool desktopChecked, bool startMenuChecked, RunLog& log);

}  // namespace installer
