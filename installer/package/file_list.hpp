// The package's file list: its format, its resource and its limits, and the rule that names a
// listed file's resource.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paths.hpp"
#include "ports.hpp"

namespace installer {

// The list names itself with this name; its resource is named from it like every listed file's.
inline constexpr const char* kFileListName = "file.lst";

// Counters and name lengths of the list are 16 bits wide.
inline constexpr std::size_t kMaxListLines = 65536;
inline constexpr std::size_t kMaxNameChars = 65535;

// The system's own codes for a missing resource and for data it cannot use, with the platform's
// texts for them.
inline constexpr std::uint32_t kResourceNotFound = 1814;
inline constexpr std::uint32_t kInvalidData = 13;

// Lines of a text resource: CR LF, a lone CR or a lone LF ends a line; the last line needs no
// end; an empty line between two ends is kept; the text stops at the first NUL byte.
std::vector<std::string> splitLines(Bytes text);

// The resource that holds a listed file: blanks, hyphens, full stops and backslashes become
// underscores; everything else, case included, stays.
std::string resourceNameFor(std::string_view fileName);

// Resource names are compared without regard to case and stored in capitals.
inline std::string storedResourceName(std::string_view fileName) { return upperAscii(resourceNameFor(fileName)); }

// The package's file list: the files relative to the target folder in the order of writing,
// and the package version.
struct FileList {
    std::vector<std::string> files;
    std::string version;
};

// The list's format: every line but the last names a file; the last line is the version.
// Nothing when the text holds no line at all.
std::optional<FileList> fileListOf(Bytes text);

// The list as the package carries it, in the resource named from "file.lst". Nothing when that
// resource is missing or holds no line.
std::optional<FileList> readFileList(const ResourceStore& resources);

}  // namespace installer
