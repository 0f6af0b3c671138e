// The resources of a loaded module, used in place: the one lookup every reader goes through.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "package_check.hpp"
#include "ports.hpp"
#include "read_resources.hpp"

namespace win {

// The bytes of one of the resources the installer reads (only those of the list, which the
// package check vouches for); nothing when it is absent or cannot be loaded.
std::optional<installer::Bytes> resourceBytes(HMODULE module, const installer::ReadResource& resource);

}  // namespace win

namespace win {

// The raw-data (RCDATA) resources of a module, for MyTools.
class ModuleResources : public installer::ResourceStore {
public:
    explicit ModuleResources(HMODULE module) : module_(module) {}
    std::optional<installer::Bytes> find(const std::string& name) const override;

private:
    HMODULE module_;
};

}  // namespace win

namespace win {

// Every resource of a module by type and name, for the package check; "RCDATA" is the
// system's raw-data type.
class ModuleTypedResources : public installer::TypedResources {
public:
    explicit ModuleTypedResources(HMODULE module) : module_(module) {}
    std::optional<installer::Bytes> find(const std::string& type, const std::string& name) const override;
    // Read from the program's file, as the payload is copied: so the check reads the very bytes
    // the copy writes, and reads a large package in a fraction of the time its pages take.
    std::optional<installer::Measured> measure(const std::string& type, const std::string& name,
                                    const installer::Crc32& crc) const override;

private:
    HMODULE module_;
};

}  // namespace win
