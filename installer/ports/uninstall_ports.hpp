// What the uninstall run needs from the system beyond what setup uses: folder listings, file
// digests, empty folders removed, link targets, the recorded user's settings and the Apps &
// features entry. Every answer tells "not there" apart from "could not be read".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports.hpp"

namespace installer {

// What a question of the system gives: the thing, nothing when it is not there, or the
// system's error when it could not be told. A failed reading never looks like an absent thing,
// since an absent thing is one the uninstaller may go on without.
template <class Thing>
struct Reading {
    std::optional<Thing> found;
    Outcome error;
};

// What lies directly in a folder, by name.
struct FolderListing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    friend bool operator==(const FolderListing&, const FolderListing&) = default;
};

// A file's size and SHA-256, in small hexadecimal digits as the install record keeps it.
struct FileDigest {
    std::uint64_t size = 0;
    std::string sha256;
    friend bool operator==(const FileDigest&, const FileDigest&) = default;
};

class UninstallFiles {
public:
    virtual ~UninstallFiles() = default;
    // The folder's files and subfolders; the error when it cannot be read (never an empty list).
    virtual Reading<FolderListing> list(const std::string& folder) const = 0;
    // The file's size and digest, read whole.
    virtual Reading<FileDigest> digest(const std::string& path) const = 0;
    // Removes a folder that is empty (RemoveDirectoryW): never its contents.
    [[nodiscard]] virtual Outcome removeEmptyFolder(const std::string& path) = 0;
    // What a shell link points to, as a full path.
    virtual Reading<std::string> linkTarget(const std::string& linkPath) const = 0;
};

// The settings of the account the install record names (HKEY_USERS\SID), which need not be the
// account the uninstaller runs under.
class UserSettings {
public:
    virtual ~UserSettings() = default;
    // A string value; nothing found when the key or the value is missing.
    virtual Reading<std::string> readString(const std::string& sid, const std::string& key,
                                            const std::string& valueName) const = 0;
    [[nodiscard]] virtual Outcome writeString(const std::string& sid, const std::string& key,
                                              const std::string& valueName, const std::string& data) = 0;
    // A missing value is no error.
    [[nodiscard]] virtual Outcome deleteValue(const std::string& sid, const std::string& key,
                                              const std::string& valueName) = 0;
    // The account's own desktop or Start-menu Programs folder; nothing found when it has none.
    virtual Reading<std::string> shellFolder(const std::string& sid, ShellFolder which) const = 0;
};

// The values of an Apps & features entry: strings and DWORDs, as the registry holds them.
using AppsEntryValue = RegistryValue;
using AppsEntryValues = std::vector<AppsEntryValue>;

// The machine-wide Apps & features entry of an installation, by the entry's key name under
// HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall.
class AppsEntries {
public:
    virtual ~AppsEntries() = default;
    // Its values; nothing found when there is no such entry.
    virtual Reading<AppsEntryValues> read(const std::string& entryName) const = 0;
    // Makes the entry with exactly these values: how a stopped or failed uninstallation puts it back.
    [[nodiscard]] virtual Outcome write(const std::string& entryName, const AppsEntryValues& values) = 0;
    // Removes the entry's key with its values (it holds no subkeys).
    [[nodiscard]] virtual Outcome remove(const std::string& entryName) = 0;
};

}  // namespace installer
