// What the installer's rules need from the system, so the rules can run natively with fakes.
// Names and paths are UTF-8 text on this side; the Windows adapter hands them to the wide API.
// Every failure of the system comes back as a result: the installer is built without C++
// exceptions, and nothing here throws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace installer {

using Bytes = std::span<const std::uint8_t>;

// The raw-data resources of a module, found by name without regard to case.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    virtual std::optional<Bytes> find(const std::string& name) const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool folderExists(const std::string& path) const = 0;
    virtual bool createFolder(const std::string& path) = 0;  // one level
    // Creates the file or empties an existing one, then writes all bytes.
    // False when the file cannot be created or not every byte was written.
    virtual bool writeFile(const std::string& path, Bytes bytes) = 0;
    virtual bool deleteFile(const std::string& path) = 0;
    // False when `from` is missing or `to` already exists (MoveFile semantics).
    virtual bool renameFile(const std::string& from, const std::string& to) = 0;
    // Puts `from` in the place of `to` in one step, replacing an existing `to` (MoveFileEx with
    // MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): afterwards `to` is either the old file
    // or the whole of `from`. False, with both left as they were, when `from` is missing or `to`
    // cannot be replaced (held open by a program, read-only, a folder).
    virtual bool replaceFile(const std::string& from, const std::string& to) = 0;
    // The full, canonical form of a path as the system resolves it (GetFullPathNameW): relative to
    // the current folder, "." and ".." resolved, "/" and doubled separators made one "\", and the
    // trailing full stops and blanks the system drops dropped. A trailing "\" stays. Nothing
    // when the system cannot resolve it.
    virtual std::optional<std::string> fullPath(const std::string& path) const = 0;
    // True only when a running program holds the file so that it can be neither replaced nor
    // deleted: it cannot be opened for exclusive access because someone else has it open. A
    // missing file is not in use; nor is one refused for another reason (read-only, a folder of
    // that name, no right to it), since closing a program would not change that: the write
    // that follows reports it as a failure, as before.
    virtual bool fileInUse(const std::string& path) const = 0;
};

// The progress gauge: progress over maximum, shown as a bar and a percentage.
class Gauge {
public:
    virtual ~Gauge() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setProgress(int progress) = 0;
};

// The current user's registry (HKEY_CURRENT_USER); keys are paths relative to it.
class Registry {
public:
    virtual ~Registry() = default;
    // Opens the key with full access, creating it (non-volatile) when missing. False on failure.
    virtual bool createKey(const std::string& key) = 0;
    // Writes a REG_SZ value (with its terminating zero) into the key createKey opened. False on failure.
    virtual bool setString(const std::string& valueName, const std::string& data) = 0;
    virtual void closeKey() = 0;  // safe to call when no key is open
    // A string value of a key; nothing when the key or the value is missing.
    virtual std::optional<std::string> readString(const std::string& key, const std::string& valueName) = 0;
};

enum class ShellFolder { Desktop, Programs };

// What a call of the system that can fail gives back: nothing when it worked, otherwise the
// system's text for the error, for the box that shows it.
using SystemError = std::optional<std::string>;

// One shell-link object; the destructor releases it. Each call reports what the object said:
// a link whose target or working folder was refused would start something else, or nothing.
class ShellLinkObject {
public:
    virtual ~ShellLinkObject() = default;
    [[nodiscard]] virtual SystemError setArguments(const std::string& arguments) = 0;
    [[nodiscard]] virtual SystemError setPath(const std::string& targetPath) = 0;
    [[nodiscard]] virtual SystemError setWorkingDirectory(const std::string& folder) = 0;
    [[nodiscard]] virtual SystemError save(const std::string& linkPath) = 0;  // replaces an existing file
};

class Shell {
public:
    virtual ~Shell() = default;
    // A new shell-link object with both interfaces; nothing when it cannot be had, with the
    // system's text for the error in `error`.
    virtual std::unique_ptr<ShellLinkObject> createShellLink(std::string& error) = 0;
    // The shell's own folder for the current user; "" when it knows none.
    virtual std::string knownFolder(ShellFolder which) = 0;
};

}  // namespace installer
