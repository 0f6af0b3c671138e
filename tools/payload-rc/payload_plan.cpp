// The payload plan: the file list checked and turned into resources, their script and its
// dependencies.
#include "payload_plan.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "file_list.hpp"

namespace payload {
namespace {

using installer::upperAscii;

// A listed name must stay inside the target folder.
std::string whyNotRelative(std::string name) {
    if (name.empty()) return "is empty";
    for (char& c : name)
        if (c == '/') c = '\\';  // Windows takes either separator
    if (name[0] == '\\') return "is absolute";
    if (name.find(':') != std::string::npos) return "names a drive or stream (':')";
    std::string part;
    std::istringstream parts(name);
    while (std::getline(parts, part, '\\'))
        if (part == "..") return "climbs out of the target folder ('..')";
    return {};
}

// A listed name must also become a resource that the installer finds by that name, and a
// file Windows can make.
std::string whyNotFound(const std::string& name) {
    if (name[0] == '#') return "begins with '#', which makes Windows read the resource name as a number";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) return "holds a character outside ASCII: its resource would not be found by that name";
        if (byte < 0x20 || byte == 0x7F) return "holds a control character (byte " + std::to_string(byte) + ")";
        if (std::string_view("\"<>|?*").find(c) != std::string_view::npos)
            return std::string("holds '") + c + "', which no Windows file name may hold";
        if (c == '/') return "separates folders with '/': the installer makes sub-folders only at '\\'";
    }
    return {};
}

// Whether a regular file lies there. A path the system cannot even look up (a part longer
// than its limit, say) holds none; the build then names it as missing.
bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string inFolder(const std::string& folder, std::string listedName) {
    for (char& c : listedName)
        if (c == '\\') c = '/';
    return (std::filesystem::path(folder) / listedName).string();
}

std::string rcQuoted(const std::string& path) {
    std::string q = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

}  // namespace

Plan makePlan(const std::string& listBytes, const std::string& listPath, const std::string& payloadDir,
              const std::string& fallbackDir, const std::map<std::string, std::string>& overrides) {
    Plan plan;
    const auto bytes = reinterpret_cast<const std::uint8_t*>(listBytes.data());
    const std::optional<installer::FileList> list = installer::fileListOf({bytes, listBytes.size()});
    if (!list) {
        plan.errors.push_back("the file list is empty: it needs at least the version line");
        return plan;
    }
    const std::vector<std::string>& names = list->files;
    std::map<std::string, std::string> overridesByName;
    for (const auto& [name, path] : overrides) overridesByName[upperAscii(name)] = path;
    const std::string listName = upperAscii(installer::kFileListName);
    // A file delivered from outside: neither the list itself nor one the build makes.
    auto delivered = [&](const std::string& name) {
        return upperAscii(name) != listName && !overridesByName.count(upperAscii(name));
    };

    // Delivered files are taken all from payloadDir, or, when it has none of them, all from the stand-ins.
    std::string sourceDir = payloadDir;
    bool anyDelivered = false;
    for (const std::string& name : names)
        if (whyNotRelative(name).empty() && delivered(name) &&
            isFile(inFolder(payloadDir, name)))
            anyDelivered = true;
    if (!anyDelivered && !fallbackDir.empty()) {
        sourceDir = fallbackDir;
        plan.usesFallback = true;
    }

    // The installer reads the list from its own resource whether or not the list names itself.
    const std::string listResource = installer::storedResourceName(installer::kFileListName);
    const bool listsItself =
        std::any_of(names.begin(), names.end(), [&](const std::string& name) { return upperAscii(name) == listName; });
    std::set<std::string> resources;
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string where = "line " + std::to_string(i + 1) + " \"" + name + "\"";
        std::string why = whyNotRelative(name);
        if (why.empty()) why = whyNotFound(name);
        if (!why.empty()) {
            plan.errors.push_back(where + " " + why);
            continue;
        }
        Item item{name, installer::storedResourceName(name), {}};
        if (!listsItself && item.resourceName == listResource) {
            plan.errors.push_back(where + " maps to resource " + listResource + ", which carries the file list");
            continue;
        }
        if (!resources.insert(item.resourceName).second) {
            plan.errors.push_back(where + " maps to resource " + item.resourceName + " like an earlier line");
            continue;
        }
        if (delivered(name)) {
            item.sourcePath = inFolder(sourceDir, name);
        } else if (upperAscii(name) == listName) {
            item.sourcePath = listPath;
        } else {
            item.sourcePath = overridesByName.at(upperAscii(name));
        }
        if (!isFile(item.sourcePath)) missing.push_back(name + " (looked for " + item.sourcePath + ")");
        plan.items.push_back(item);
    }
    if (!listsItself) plan.items.insert(plan.items.begin(), Item{installer::kFileListName, listResource, listPath});
    if (!missing.empty()) {
        std::string message = std::to_string(missing.size()) + " payload file(s) missing:";
        if (!anyDelivered && fallbackDir.empty())
            message = payloadDir + " holds none of the delivered files, and this build takes no stand-ins"
                      " (HOLMAR_REQUIRE_PAYLOAD); " + message;
        for (const std::string& m : missing) message += "\n    " + m;
        plan.errors.push_back(message);
    }
    return plan;
}

std::optional<CheckedResource> checkedResourceOf(const std::string& text) {
    const std::size_t colon = text.find(':'), equals = text.find('=');
    if (colon == std::string::npos || equals == std::string::npos || colon == 0 || equals <= colon + 1 ||
        equals + 1 == text.size())
        return std::nullopt;
    CheckedResource r{upperAscii(text.substr(0, colon)), upperAscii(text.substr(colon + 1, equals - colon - 1)),
                      text.substr(equals + 1)};
    // The table holds types and names between blanks.
    for (const std::string& token : {r.type, r.name})
        for (const char c : token)
            if (static_cast<unsigned char>(c) <= ' ' || c == '\x7F') return std::nullopt;
    return r;
}

std::vector<installer::Digest> digestsOf(const Plan& plan, const std::vector<CheckedResource>& checked,
                                       std::vector<std::string>& errors) {
    const installer::Crc32 crc;
    std::vector<installer::Digest> digests;
    auto add = [&](const std::string& type, const std::string& name, const std::string& path,
                   const std::string& fileName) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        if (!in && !in.eof()) {
            errors.push_back("cannot read " + path + " for its digest");
            return;
        }
        digests.push_back({type, name, bytes.size(), crc(bytes), fileName});
    };
    for (const Item& item : plan.items) add(installer::kRcdata, item.resourceName, item.sourcePath, item.listedName);
    for (const CheckedResource& r : checked)
        add(r.type, r.name, r.path, std::filesystem::path(r.path).filename().string());
    return digests;
}

std::string resourceScript(const Plan& plan, const std::string& digestsPath) {
    std::ostringstream rc;
    // Each name is quoted, so that an all-digit one stays a name and is not made a number. The
    // LANGUAGE line between two resources keeps the resource compiler from joining one's file
    // name and the next one's name into one string.
    rc << "// Made by the build from the file list: one raw-data resource per listed file, Polish (1045).\n";
    for (const Item& item : plan.items)
        rc << "LANGUAGE 0x15, 0x01\n"
           << rcQuoted(item.resourceName) << " RCDATA " << rcQuoted(std::filesystem::absolute(item.sourcePath).string())
           << '\n';
    if (!digestsPath.empty())
        rc << "// The digest of every resource the installer reads, in a type of its own.\n"
           << "LANGUAGE 0x15, 0x01\n"
           << rcQuoted(installer::kDigestName) << ' ' << installer::kDigestType << ' '
           << rcQuoted(std::filesystem::absolute(digestsPath).string()) << '\n';
    return rc.str();
}

std::string sourceNote(const Plan& plan, const std::string& payloadDir, const std::string& fallbackDir) {
    if (!plan.usesFallback) return "payload: the delivered files from " + payloadDir + "\n";
    const std::string rule(78, '!');
    return rule + "\n"
           "!! STAND-INS: this setup.exe carries the project's stand-ins, not the delivered files.\n"
           "!! " + payloadDir + " holds none of them; they came from " + fallbackDir + ".\n"
           "!! Fine for trying the installer, never for a release: configure with\n"
           "!! -DHOLMAR_REQUIRE_PAYLOAD=ON to make the build demand the real files.\n" +
           rule + "\n";
}

std::string dependencyRule(const Plan& plan, const std::string& target) {
    auto escaped = [](const std::string& path) {
        std::string e;
        for (char c : path) {
            if (c == ' ' || c == '#') e += '\\';
            if (c == '$') e += '$';
            e += c;
        }
        return e;
    };
    std::string rule = escaped(target) + ":";
    for (const Item& item : plan.items) rule += " \\\n  " + escaped(std::filesystem::absolute(item.sourcePath).string());
    return rule + "\n";
}

}  // namespace payload
