// The installer's helper routines, apart from the window system: reading the file list,
// naming resources, writing the payload into the target folder, the locale value and the links.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install_transaction.hpp"
#include "paths.hpp"
#include "ports.hpp"

namespace installer {

// The list names itself with this name; its resource is named from it like every listed file's.
inline constexpr const char* kFileListName = "file.lst";

// Counters and name lengths of the list are 16 bits wide.
inline constexpr std::size_t kMaxListLines = 65536;
inline constexpr std::size_t kMaxNameChars = 65535;

// The platform's resource-not-found error. It reaches the caller as a result, not as a C++
// exception: the installer is built without exceptions, which would cost it their whole run-time.
struct ResourceNotFound {
    std::string message;  // "Resource NAME not found"
};

// Lines of a text resource: CR LF, a lone CR or a lone LF ends a line; the last line needs no
// end; an empty line between two ends is kept; the text stops at the first NUL byte.
std::vector<std::string> splitLines(Bytes text);

// The resource that holds a listed file: blanks, hyphens, full stops and backslashes become
// underscores; everything else, case included, stays.
std::string resourceNameFor(std::string_view fileName);

// Resource names are compared without regard to case and stored in capitals.
inline std::string storedResourceName(std::string_view fileName) { return upperAscii(resourceNameFor(fileName)); }

// The file-name part of a path, less its extension.
std::string FileNameWithoutExt(std::string_view path);

// Creates a folder with every missing parent, outermost first. True when it exists afterwards.
bool ForceDirectories(FileSystem& fs, std::string path);

// The package's file list: the files relative to the target folder in the order of writing,
// and the package version.
struct FileList {
    std::vector<std::string> files;
    std::string version;
};

// The list's format: every line but the last names a file; the last line is the version.
// Nothing when the text holds no line at all.
std::optional<FileList> fileListOf(Bytes text);

// The list as the package carries it, in the resource named from "file.lst". Nothing when that
// resource is missing or holds no line.
std::optional<FileList> readFileList(const ResourceStore& resources);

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

// Closes the key the registry has open when it goes out of scope, whatever happened meanwhile.
struct OpenKeyCloser {
    Registry& registry;
    ~OpenKeyCloser() { registry.closeKey(); }
};

// Writes a string value under the current user's key, creating the key when missing. The key is
// closed whatever happens; nothing when the value was written, otherwise the system's error.
[[nodiscard]] Outcome WriteRegistryString(Registry& registry, const std::string& key, const std::string& valueName,
                                          const std::string& data);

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
