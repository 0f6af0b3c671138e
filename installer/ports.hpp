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

namespace mytools {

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

// One shell-link object; the destructor releases it.
class ShellLinkObject {
public:
    virtual ~ShellLinkObject() = default;
    virtual void setArguments(const std::string& arguments) = 0;
    virtual void setPath(const std::string& targetPath) = 0;
    virtual void setWorkingDirectory(const std::string& folder) = 0;
    virtual void save(const std::string& linkPath) = 0;  // replaces an existing file; result not looked at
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

}  // namespace mytools
