// What the installer's rules need from the system, so the rules can run natively with fakes.
// Names and paths are UTF-8 text on this side; the Windows adapter hands them to the wide API.
#pragma once

#include <cstdint>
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
    // Creates the file or empties an existing one, then writes all bytes in one write.
    // False when the file cannot be created or not every byte was written.
    virtual bool writeFile(const std::string& path, Bytes bytes) = 0;
    virtual bool deleteFile(const std::string& path) = 0;
};

// The progress gauge: progress over maximum, shown as a bar and a percentage.
class Gauge {
public:
    virtual ~Gauge() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setProgress(int progress) = 0;
};

}  // namespace mytools
