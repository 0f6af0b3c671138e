// What the uninstaller removes and what it leaves, decided from the install record and what is
// there now: only what setup put there and nobody changed since, never a user's file, and
// nothing by a recursive delete. A pure decision, so that a run can carry it out all or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "install_record.hpp"

namespace installer {

// What a file holds now.
struct FileContent {
    std::uint64_t size = 0;
    std::string digest;  // SHA-256, small hexadecimal digits, as the record keeps it
    friend bool operator==(const FileContent&, const FileContent&) = default;
};

struct ObservedFile {
    std::string name;  // relative to the installation folder, as the folder lists it
    // Only the recorded files are read; nothing when one could not be.
    std::optional<FileContent> content;
};

// A link setup may have made for the recorded user.
struct ObservedLink {
    std::string path;    // the link file: where it is, or would be
    bool exists = false;
    std::string target;  // what it points to, in the full form the system resolves it to
};

struct ObservedState {
    bool folderExists = true;
    std::vector<ObservedFile> files;     // every file under the folder, at any depth
    std::vector<std::string> subfolders;  // every folder under it, at any depth, relative to it
    std::optional<std::string> localeData;  // the locale value's data; nothing when it is gone
    ObservedLink desktopLink;
    ObservedLink startMenuLink;
    std::string programGroup;  // the "Morva" group's folder in the Start menu
    bool programGroupExists = false;
    bool programGroupHoldsOthers = false;  // anything in it besides our Start-menu link
};

struct UninstallStep {
    enum class Kind {
        RemoveFile,          // path: the file
        RemoveFolder,        // path: a folder that will be empty by then
        RemoveLocaleValue,   // path: the value's name, under the record's key
        RemoveLink,          // path: the link file
        RemoveProgramGroup,  // path: the group's folder, empty by then
        RemoveAppsEntry,     // Apps & features' entry of the installation: always the last step
    };
    Kind kind = Kind::RemoveFile;
    std::string path;
    friend bool operator==(const UninstallStep&, const UninstallStep&) = default;
};

// What stays, for the closing box.
struct KeptItem {
    enum class Kind { File, Folder, LocaleValue, Link };
    enum class Because {
        Changed,       // a recorded file or the locale value that holds something else now
        Unreadable,    // a recorded file that could not be read to tell
        NotInstalled,  // a file or folder setup did not put there: the user's, the application's
        NotEmpty,      // a folder that will still hold what stays
        PointsElsewhere,  // a link that no longer starts this installation's program
    };
    Kind kind = Kind::File;
    std::string path;  // full path; the value's name for the locale value
    Because because = Because::Changed;
    friend bool operator==(const KeptItem&, const KeptItem&) = default;
};

struct UninstallPlan {
    // In order: the files, the folders deepest first, the installation folder, the locale value,
    // the links, the group, and last the Apps & features entry, so that an uninstallation that
    // stops part way can still be started again from there.
    std::vector<UninstallStep> steps;
    std::vector<KeptItem> kept;
};

UninstallPlan planUninstall(const InstallRecord& record, const ObservedState& observed);

}  // namespace installer
