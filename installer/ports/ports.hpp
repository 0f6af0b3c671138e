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
#include <vector>

namespace installer {

using Bytes = std::span<const std::uint8_t>;

// The raw-data resources of a module, found by name without regard to case.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    virtual std::optional<Bytes> find(const std::string& name) const = 0;
};

// What a call of the system that failed gives back: the system's code and its text for it,
// for the log, the memo and the boxes.
struct SystemError {
    std::uint32_t code = 0;
    std::string text;
    friend bool operator==(const SystemError&, const SystemError&) = default;
};
// What a call that can fail gives back: nothing when it worked, otherwise the system's error.
using Outcome = std::optional<SystemError>;

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool folderExists(const std::string& path) const = 0;
    virtual bool fileExists(const std::string& path) const = 0;  // a file, not a folder
    [[nodiscard]] virtual Outcome createFolder(const std::string& path) = 0;  // one level
    // Creates the file or empties an existing one, then writes all bytes. An error when the file
    // cannot be created or not every byte was written.
    [[nodiscard]] virtual Outcome writeFile(const std::string& path, Bytes bytes) = 0;
    [[nodiscard]] virtual Outcome deleteFile(const std::string& path) = 0;
    // An error when `from` is missing or `to` already exists (MoveFile semantics).
    [[nodiscard]] virtual Outcome renameFile(const std::string& from, const std::string& to) = 0;
    // Puts `from` in the place of `to` in one step, replacing an existing `to` (MoveFileEx with
    // MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): afterwards `to` is either the old file
    // or the whole of `from`. An error, with both left as they were, when `from` is missing or
    // `to` cannot be replaced (held open by a program, read-only, a folder).
    [[nodiscard]] virtual Outcome replaceFile(const std::string& from, const std::string& to) = 0;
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
    // The bytes this user may still write on the volume of an existing folder; nothing when the
    // system does not say.
    virtual std::optional<std::uint64_t> freeSpace(const std::string& folder) const = 0;
    // The names of the files (not folders) directly in a folder; none when it cannot be read.
    virtual std::vector<std::string> filesIn(const std::string& folder) const = 0;
    // A whole small file, such as a run's journal; nothing when it cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path) const = 0;
};

// The progress gauge: progress over maximum, shown as a bar and a percentage.
class Gauge {
public:
    virtual ~Gauge() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setProgress(int progress) = 0;
};

// A value of a registry key as the installation writes and puts back: a string or a number.
struct RegistryValue {
    enum class Type { String, Dword };  // REG_SZ, REG_DWORD
    std::string name;
    Type type = Type::String;
    std::string text;          // String
    std::uint32_t number = 0;  // Dword
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// The current user's registry (HKEY_CURRENT_USER); keys are paths relative to it. Beside it the
// machine-wide registry (HKEY_LOCAL_MACHINE) as a 32-bit program sees it on every Windows (its
// 32-bit view), where Apps & features finds the installations.
class Registry {
public:
    virtual ~Registry() = default;
    // Opens the key with full access, creating it (non-volatile) when missing.
    [[nodiscard]] virtual Outcome createKey(const std::string& key) = 0;
    // The same for a machine-wide key; the value calls below then act on it.
    [[nodiscard]] virtual Outcome createMachineKey(const std::string& key) = 0;
    // Writes a REG_SZ value (with its terminating zero) into the key createKey opened.
    [[nodiscard]] virtual Outcome setString(const std::string& valueName, const std::string& data) = 0;
    // Writes a REG_DWORD value into the key createKey opened.
    [[nodiscard]] virtual Outcome setDword(const std::string& valueName, std::uint32_t data) = 0;
    // Removes a value from the key createKey opened; a missing value is no error.
    [[nodiscard]] virtual Outcome deleteValue(const std::string& valueName) = 0;
    virtual void closeKey() = 0;  // safe to call when no key is open
    // A string value of a key; nothing when the key or the value is missing.
    virtual std::optional<std::string> readString(const std::string& key, const std::string& valueName) = 0;
    // The string and number values of a machine-wide key, into `values`; nothing there when the
    // key is missing. Values of other types are left out. An error when the key is there but
    // cannot be read: what it holds is then unknown, which is not the same as missing.
    [[nodiscard]] virtual Outcome readMachineKey(const std::string& key,
                                                 std::optional<std::vector<RegistryValue>>& values) = 0;
    // Removes a machine-wide key that has no sub-keys, with its values; a missing key is no error.
    [[nodiscard]] virtual Outcome deleteMachineKey(const std::string& key) = 0;
};

// SHA-256, the digest the install record keeps of every file.
class Digester {
public:
    virtual ~Digester() = default;
    // The digest of the bytes as 64 small hexadecimal digits into `digest`; the system's error
    // when it cannot be had.
    [[nodiscard]] virtual Outcome sha256(Bytes bytes, std::string& digest) = 0;
};

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

// Today's date on the machine's clock, in its time zone, as a person there would give it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() = 0;
};

enum class ShellFolder { Desktop, Programs };

// One shell-link object; the destructor releases it. Each call reports what the object said:
// a link whose target or working folder was refused would start something else, or nothing.
class ShellLinkObject {
public:
    virtual ~ShellLinkObject() = default;
    [[nodiscard]] virtual Outcome setArguments(const std::string& arguments) = 0;
    [[nodiscard]] virtual Outcome setPath(const std::string& targetPath) = 0;
    [[nodiscard]] virtual Outcome setWorkingDirectory(const std::string& folder) = 0;
    [[nodiscard]] virtual Outcome save(const std::string& linkPath) = 0;  // replaces an existing file
};

class Shell {
public:
    virtual ~Shell() = default;
    // A new shell-link object with both interfaces; nothing when it cannot be had, with the
    // system's error in `error`.
    virtual std::unique_ptr<ShellLinkObject> createShellLink(SystemError& error) = 0;
    // The shell's own folder for the current user; "" when it knows none.
    virtual std::string knownFolder(ShellFolder which) = 0;
};

// What uninstall runs stopped part way left beside an installation folder, put back before setup
// writes there, as the next uninstall would put it back.
class StoppedUninstalls {
public:
    virtual ~StoppedUninstalls() = default;
    // Undoes those whose journals lie in journalFolder; false when not everything could be put
    // back (their journals then stay for the next run).
    virtual bool undo(const std::string& journalFolder) = 0;
};

}  // namespace installer
