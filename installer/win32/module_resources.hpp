// The resources of a loaded module, used in place: the one lookup every reader goes through.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "../ports.hpp"

namespace win {

// The bytes of a resource of the module; nothing when it is absent or cannot be loaded.
std::optional<mytools::Bytes> resourceBytes(HMODULE module, const wchar_t* type, const std::wstring& name);

}  // namespace win

namespace mytools {

// The raw-data (RCDATA) resources of a module, for MyTools.
class ModuleResources : public ResourceStore {
public:
    explicit ModuleResources(HMODULE module) : module_(module) {}
    std::optional<Bytes> find(const std::string& name) const override;

private:
    HMODULE module_;
};

}  // namespace mytools
