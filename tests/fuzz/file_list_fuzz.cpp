// The file list, as setup reads it (splitLines, fileListOf) and as payload-rc plans the package
// from it (makePlan), from any bytes: lines without line ends that read back the same, and a plan
// whose every resource is one the installer finds by its listed name, each once, or errors.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "file_list.hpp"
#include "fuzz_check.hpp"
#include "payload_plan.hpp"

namespace {

using Lines = std::vector<std::string>;

installer::Bytes bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void checkLines(std::string_view text) {
    const Lines lines = installer::splitLines(bytesOf(text));
    std::string rewritten;
    for (const std::string& line : lines) {
        FUZZ_REQUIRE(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        rewritten += line + "\r\n";
    }
    FUZZ_REQUIRE(installer::splitLines(bytesOf(rewritten)) == lines);
    const auto list = installer::fileListOf(bytesOf(text));
    FUZZ_REQUIRE(list.has_value() == !lines.empty());
    if (list) FUZZ_REQUIRE(list->files == Lines(lines.begin(), lines.end() - 1) && list->version == lines.back());
}

// Inside the target folder: not absolute, no drive or stream, no part that climbs out.
bool staysInside(std::string name) {
    for (char& c : name)
        if (c == '/') c = '\\';
    if (name.empty() || name[0] == '\\' || name.find(':') != std::string::npos) return false;
    return ("\\" + name + "\\").find("\\..\\") == std::string::npos;
}

// What Windows finds by name: printable ASCII, no lower case (names are stored in capitals), not
// a number ("#..."), and none of the characters the resource-name rule replaces.
bool storedName(const std::string& name) {
    if (name.empty() || name[0] == '#') return false;
    for (const char c : name)
        if (c <= ' ' || c >= 0x7F || (c >= 'a' && c <= 'z') || c == '-' || c == '.' || c == '\\') return false;
    return true;
}

// An empty folder, made once: the plan looks every listed name up in a real folder, as the
// build does, and finds none of them.
const std::string& emptyFolder() {
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "holmar-fuzz-empty";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

void checkPlan(std::string_view text) {
    const std::string& empty = emptyFolder();
    const payload::Plan plan =
        payload::makePlan(std::string(text), empty + "/file.lst", empty, "", {{"Halvery.cz", empty + "/Halvery.cz"}});
    std::set<std::string> resources;
    for (const payload::Item& item : plan.items) {
        FUZZ_REQUIRE(staysInside(item.listedName));
        FUZZ_REQUIRE(storedName(item.resourceName));
        FUZZ_REQUIRE(resources.insert(item.resourceName).second);
    }
    FUZZ_REQUIRE(!plan.items.empty() || !plan.errors.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkLines(text);
    checkPlan(text);
    return 0;
}
