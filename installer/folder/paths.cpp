// The path helpers: one place for joining, folder parts, roots and the run's side names.
#include "paths.hpp"

#include "hex_digits.hpp"

namespace installer {

namespace {
std::size_t afterLastSeparator(std::string_view path) {
    const std::size_t sep = path.find_last_of("\\:");
    return sep == std::string_view::npos ? 0 : sep + 1;
}
}  // namespace

std::string pathInFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path.append(name);
}

std::string folderPartOf(std::string_view path) { return std::string(path.substr(0, afterLastSeparator(path))); }

std::string_view namePartOf(std::string_view path) { return path.substr(afterLastSeparator(path)); }

bool isBareDrive(std::string_view path) { return path.size() == 2 && path[1] == ':'; }

bool isDriveRoot(std::string_view path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }

bool isNetworkPath(std::string_view path) { return path.size() >= 2 && path[0] == '\\' && path[1] == '\\'; }

std::string canonicalFolder(std::string_view folder) {
    std::string path(folder);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    if (isBareDrive(path)) path += '\\';
    return path;
}

std::string driveOf(std::string_view folder) {
    if (isNetworkPath(folder)) {
        const std::size_t serverEnd = folder.find('\\', 2);
        if (serverEnd == std::string_view::npos) return std::string(folder);
        return std::string(folder.substr(0, folder.find('\\', serverEnd + 1)));
    }
    return std::string(folder.substr(0, 2));
}

std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::size_t wideLength(std::string_view utf8) {
    std::size_t units = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) != 0x80) ++units;  // a character begins
        if (c >= 0xF0) ++units;           // beyond U+FFFF: a surrogate pair
    }
    return units;
}

std::string runTagOf(unsigned long value) {
    return hexDigits(value, kRunTagChars, HexLetters::Small);
}

std::string stagedNameFor(std::string_view fileName, std::string_view runTag) {
    return std::string(fileName) + "." + std::string(runTag) + ".new~";
}

std::string backupNameFor(std::string_view fileName, std::string_view runTag) {
    return std::string(fileName) + "." + std::string(runTag) + ".old~";
}

std::string journalNameFor(std::string_view runTag) {
    return std::string(kJournalPrefix) + std::string(runTag) + std::string(kJournalSuffix);
}

}  // namespace installer
