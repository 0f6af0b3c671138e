// Resource lookup in a loaded module through the wide API.
#include "module_resources.hpp"

#include "image_file.hpp"
#include "wide_text.hpp"

namespace win {
namespace {
std::optional<installer::Bytes> lookUp(HMODULE module, const wchar_t* type, const std::wstring& name) {
    HRSRC info = FindResourceW(module, name.c_str(), type);
    HGLOBAL handle = info ? LoadResource(module, info) : nullptr;
    const void* data = handle ? LockResource(handle) : nullptr;
    if (!data) return std::nullopt;
    return installer::Bytes(static_cast<const std::uint8_t*>(data), SizeofResource(module, info));
}
}  // namespace

std::optional<installer::Bytes> resourceBytes(HMODULE module, const installer::ReadResource& resource) {
    return lookUp(module, win::wide(resource.type).c_str(), win::wide(resource.name));
}

}  // namespace win

namespace win {

std::optional<installer::Bytes> ModuleResources::find(const std::string& name) const {
    return lookUp(module_, MAKEINTRESOURCEW(10) /* RT_RCDATA */, win::wide(name));
}

}  // namespace win

namespace win {

std::optional<installer::Bytes> ModuleTypedResources::find(const std::string& type, const std::string& name) const {
    if (type == installer::kRcdata) return lookUp(module_, MAKEINTRESOURCEW(10), win::wide(name));
    return lookUp(module_, win::wide(type).c_str(), win::wide(name));
}

std::optional<installer::Measured> ModuleTypedResources::measure(const std::string& type, const std::string& name,
                                                      const installer::Crc32& crc) const {
    const auto bytes = find(type, name);
    if (!bytes) return std::nullopt;
    std::uint32_t fromFile = 0;
    if (win::readFromImageFile(*bytes, [&](installer::Bytes piece) {
            fromFile = crc(piece, fromFile);
            return true;
        }))
        return installer::Measured{bytes->size(), fromFile};
    // Not file data of the image, or the file would not be read: the bytes in memory, as the
    // copy then writes them.
    return installer::Measured{bytes->size(), crc(*bytes)};
}

}  // namespace win
