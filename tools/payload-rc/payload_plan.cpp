#include "payload_plan.hpp"

#include <filesystem>
#include <set>
#include <sstream>

#include "MyTools.hpp"

namespace payload {
namespace {

using mytools::upperAscii;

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
    const std::vector<std::string> lines = mytools::splitLines({bytes, listBytes.size()});
    if (lines.empty()) {
        plan.errors.push_back("the file list is empty: it needs at least the version line");
        return plan;
    }
    std::map<std::string, std::string> overridesByName;
    for (const auto& [name, path] : overrides) overridesByName[upperAscii(name)] = path;
    const std::string listName = upperAscii(mytools::kFileListName);
    // A file delivered from outside: neither the list itself nor one the build makes.
    auto delivered = [&](const std::string& name) {
        return upperAscii(name) != listName && !overridesByName.count(upperAscii(name));
    };

    // Delivered files are taken all from payloadDir, or, when it has none of them, all from the stand-ins.
    std::string sourceDir = payloadDir;
    bool anyDelivered = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (whyNotRelative(lines[i]).empty() && delivered(lines[i]) &&
            std::filesystem::is_regular_file(inFolder(payloadDir, lines[i])))
            anyDelivered = true;
    if (!anyDelivered && !fallbackDir.empty()) {
        sourceDir = fallbackDir;
        plan.usesFallback = true;
    }

    std::set<std::string> resources;
    std::vector<std::string> missing;
    bool listsItself = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& name = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + " \"" + name + "\"";
        if (const std::string why = whyNotRelative(name); !why.empty()) {
            plan.errors.push_back(where + " " + why);
            continue;
        }
        Item item{name, mytools::storedResourceName(name), {}};
        if (!resources.insert(item.resourceName).second) {
            plan.errors.push_back(where + " maps to resource " + item.resourceName + " like an earlier line");
            continue;
        }
        if (delivered(name)) {
            item.sourcePath = inFolder(sourceDir, name);
        } else if (upperAscii(name) == listName) {
            item.sourcePath = listPath;
            listsItself = true;
        } else {
            item.sourcePath = overridesByName.at(upperAscii(name));
        }
        if (!std::filesystem::is_regular_file(item.sourcePath)) missing.push_back(name + " (looked for " + item.sourcePath + ")");
        plan.items.push_back(item);
    }
    // The installer reads the list from its own resource whether or not the list names itself.
    if (!listsItself) plan.items.insert(plan.items.begin(), Item{mytools::kFileListName, "FILE_LST", listPath});
    if (!missing.empty()) {
        std::string message = std::to_string(missing.size()) + " payload file(s) missing:";
        for (const std::string& m : missing) message += "\n    " + m;
        plan.errors.push_back(message);
    }
    return plan;
}

std::string resourceScript(const Plan& plan) {
    std::ostringstream rc;
    rc << "// Made by the build from the file list: one raw-data resource per listed file.\n"
          "LANGUAGE 0x15, 0x01  // Polish (1045)\n";
    for (const Item& item : plan.items)
        rc << item.resourceName << " RCDATA " << rcQuoted(std::filesystem::absolute(item.sourcePath).string()) << '\n';
    return rc.str();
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
