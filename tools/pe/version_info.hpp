// The version resource of a PE file read as Windows' properties show it: the fixed part's file
// and product versions and flags, the first string table's values and the translation.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace pe {

struct VersionInfo {
    std::string fileVersion;     // the fixed part's, "a.b.c.d"
    std::string productVersion;  // the fixed part's, "a.b.c.d"
    std::uint32_t fileFlags = 0;
    std::string tableKey;  // the string table's language and code page, "041504E2"
    std::map<std::string, std::string> strings;  // UTF-8
    std::uint16_t language = 0, codePage = 0;    // the first pair of VarFileInfo's Translation
};

// Reads a VS_VERSIONINFO block. Bytes that are not one (a length past the end, a missing fixed
// part, a wrong signature) throw pe::Error.
VersionInfo readVersionInfo(std::span<const std::uint8_t> resource);

}  // namespace pe
