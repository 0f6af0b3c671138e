// The file list read from its resource and checked against its limits; a listed file's resource.
#include "file_list.hpp"

namespace installer {

std::vector<std::string> splitLines(Bytes text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && text[i] != 0) {
        const std::size_t start = i;
        while (i < end && text[i] != 0 && text[i] != '\r' && text[i] != '\n') ++i;
        lines.emplace_back(reinterpret_cast<const char*>(text.data()) + start, i - start);
        if (i < end && text[i] == '\r') ++i;
        if (i < end && text[i] == '\n') ++i;
    }
    return lines;
}

std::string resourceNameFor(std::string_view fileName) {
    std::string name(fileName);
    for (char& c : name)
        if (c == ' ' || c == '-' || c == '.' || c == '\\') c = '_';
    return name;
}

std::optional<FileList> fileListOf(Bytes text) {
    std::vector<std::string> lines = splitLines(text);
    if (lines.empty()) return std::nullopt;
    FileList list;
    list.version = std::move(lines.back());
    lines.pop_back();
    list.files = std::move(lines);
    return list;
}

std::optional<FileList> readFileList(const ResourceStore& resources) {
    const auto bytes = resources.find(resourceNameFor(kFileListName));
    return bytes ? fileListOf(*bytes) : std::nullopt;
}

}  // namespace installer
