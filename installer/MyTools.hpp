// The installer's helper routines, apart from the window system: reading the file list,
// naming resources, and writing the payload into the target folder.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports.hpp"

namespace mytools {

// The list names itself with this name; its resource is named from it like every listed file's.
inline constexpr const char* kFileListName = "file.lst";

// Counters and name lengths of the list are 16 bits wide.
inline constexpr std::size_t kMaxListLines = 65536;
inline constexpr std::size_t kMaxNameChars = 65535;

// Kept apart from std::runtime_error, whose reference-counted string would bring a second
// string implementation into the installer.
class ResourceNotFound : public std::exception {
public:
    explicit ResourceNotFound(const std::string& name) : message_("Resource " + name + " not found") {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Lines of a text resource: CR LF, a lone CR or a lone LF ends a line; the last line needs no
// end; an empty line between two ends is kept; the text stops at the first NUL byte.
std::vector<std::string> splitLines(Bytes text);

// The resource that holds a listed file: blanks, hyphens, full stops and backslashes become
// underscores; everything else, case included, stays.
std::string resourceNameFor(std::string_view fileName);

// Resource names are compared without regard to case and stored in capitals.
std::string upperAscii(std::string_view text);
inline std::string storedResourceName(std::string_view fileName) { return upperAscii(resourceNameFor(fileName)); }

// The file-name part of a path, less its extension.
std::string FileNameWithoutExt(std::string_view path);

// Creates a folder with every missing parent, outermost first. True when it exists afterwards.
bool ForceDirectories(FileSystem& fs, std::string path);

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

// Fills lines with the lines of the named resource; throws ResourceNotFound when it is absent.
void LoadResourceLines(const ResourceStore& resources, const std::string& name, std::vector<std::string>& lines);

// Writes one resource as folder + fileName (folder ends with "\"), creating sub-folders of the name.
bool ExtractResourceFile(const ResourceStore& resources, FileSystem& fs, const std::string& folder,
                         const std::string& resourceName, const std::string& fileName);

// Writes every file of the list into targetFolder, one gauge step per file, then deletes the
// written copy of the list. True when every listed file was written.
bool InstallPayload(const ResourceStore& resources, FileSystem& fs, Gauge& gauge, const std::string& targetFolder);

}  // namespace mytools
