// In-memory stand-ins for the uninstall ports: listings, digests and folder removal over the
// fake file system, the recorded user's settings and the Apps & features entries. Each fails
// a call named in its `failing` with the error given, and calls `onChange` before each change.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "fakes.hpp"
#include "uninstall_ports.hpp"

namespace fakes {

inline const installer::SystemError kDirectoryNotEmpty{145, "The directory is not empty."};

// A digest of bytes no test names: never a recorded file's.
inline const std::string kUnknownDigest(64, 'f');

class UninstallFiles : public installer::UninstallFiles {
public:
    explicit UninstallFiles(FileSystem& fs) : fs_(fs) {}
    std::map<std::string, std::string> digestOf;  // bytes -> the digest the system would compute
    std::map<std::string, std::string> links;     // link file -> its target
    std::map<std::string, installer::SystemError> failing;  // "list F", "digest F", "rmdir F", "target F"
    std::function<void(const std::string&)> onChange;

    installer::Reading<installer::FolderListing> list(const std::string& folder) const override {
        if (auto error = fails("list " + folder)) return {std::nullopt, error};
        if (!fs_.folders.count(folder)) return {};
        installer::FolderListing listing;
        listing.files = fs_.filesIn(folder);
        for (const std::string& sub : fs_.folders)
            if (sub.rfind(folder + "\\", 0) == 0 && sub.find('\\', folder.size() + 1) == std::string::npos)
                listing.folders.push_back(sub.substr(folder.size() + 1));
        return {listing, std::nullopt};
    }
    installer::Reading<installer::FileDigest> digest(const std::string& path) const override {
        if (auto error = fails("digest " + path)) return {std::nullopt, error};
        const auto file = fs_.files.find(path);
        if (file == fs_.files.end()) return {};
        // Held open without sharing, as a running program may hold its files: not even read.
        if (fs_.inUse.count(path)) return {std::nullopt, kSharingViolation};
        const std::string bytes(file->second.begin(), file->second.end());
        const auto known = digestOf.find(bytes);
        return {installer::FileDigest{bytes.size(), known == digestOf.end() ? kUnknownDigest : known->second}, std::nullopt};
    }
    installer::Outcome removeEmptyFolder(const std::string& path) override {
        if (onChange) onChange("rmdir " + path);
        if (auto error = fails("rmdir " + path)) return error;
        if (!fs_.folders.count(path)) return kPathNotFound;
        const std::string below = path + "\\";
        for (const auto& [file, bytes] : fs_.files)
            if (file.rfind(below, 0) == 0) return kDirectoryNotEmpty;
        for (const std::string& folder : fs_.folders)
            if (folder.rfind(below, 0) == 0) return kDirectoryNotEmpty;
        fs_.folders.erase(path);
        return std::nullopt;
    }
    installer::Reading<std::string> linkTarget(const std::string& linkPath) const override {
        if (auto error = fails("target " + linkPath)) return {std::nullopt, error};
        const auto link = links.find(linkPath);
        if (link == links.end()) return {};
        return {link->second, std::nullopt};
    }

private:
    installer::Outcome fails(const std::string& call) const {
        const auto it = failing.find(call);
        if (it == failing.end()) return std::nullopt;
        return it->second;
    }
    FileSystem& fs_;
};

class UserSettings : public installer::UserSettings {
public:
    // sid -> key -> value name -> data
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> values;
    std::map<std::pair<std::string, installer::ShellFolder>, std::string> shellFolders;
    std::map<std::string, installer::SystemError> failing;  // "read NAME", "write NAME", "delete NAME", "shellFolder Desktop"
    std::function<void(const std::string&)> onChange;

    installer::Reading<std::string> readString(const std::string& sid, const std::string& key,
                                               const std::string& valueName) const override {
        if (auto error = fails("read " + valueName)) return {std::nullopt, error};
        const auto user = values.find(sid);
        if (user == values.end()) return {};
        const auto k = user->second.find(key);
        if (k == user->second.end()) return {};
        const auto v = k->second.find(valueName);
        if (v == k->second.end()) return {};
        return {v->second, std::nullopt};
    }
    installer::Outcome writeString(const std::string& sid, const std::string& key, const std::string& valueName,
                                   const std::string& data) override {
        if (onChange) onChange("write " + valueName);
        if (auto error = fails("write " + valueName)) return error;
        values[sid][key][valueName] = data;
        return std::nullopt;
    }
    installer::Outcome deleteValue(const std::string& sid, const std::string& key, const std::string& valueName) override {
        if (onChange) onChange("delete " + valueName);
        if (auto error = fails("delete " + valueName)) return error;
        const auto user = values.find(sid);
        if (user == values.end()) return std::nullopt;
        const auto k = user->second.find(key);
        if (k != user->second.end()) k->second.erase(valueName);
        return std::nullopt;
    }
    installer::Reading<std::string> shellFolder(const std::string& sid, installer::ShellFolder which) const override {
        const bool desktop = which == installer::ShellFolder::Desktop;
        if (auto error = fails(std::string("shellFolder ") + (desktop ? "Desktop" : "Programs"))) return {std::nullopt, error};
        const auto folder = shellFolders.find({sid, which});
        if (folder == shellFolders.end()) return {};
        return {folder->second, std::nullopt};
    }

private:
    installer::Outcome fails(const std::string& call) const {
        const auto it = failing.find(call);
        if (it == failing.end()) return std::nullopt;
        return it->second;
    }
};

class AppsEntries : public installer::AppsEntries {
public:
    std::map<std::string, installer::AppsEntryValues> entries;
    std::map<std::string, installer::SystemError> failing;  // "read", "write", "remove"
    std::function<void(const std::string&)> onChange;

    installer::Reading<installer::AppsEntryValues> read(const std::string& entryName) const override {
        if (auto error = fails("read")) return {std::nullopt, error};
        const auto entry = entries.find(entryName);
        if (entry == entries.end()) return {};
        return {entry->second, std::nullopt};
    }
    installer::Outcome write(const std::string& entryName, const installer::AppsEntryValues& values) override {
        if (onChange) onChange("write " + entryName);
        if (auto error = fails("write")) return error;
        entries[entryName] = values;
        return std::nullopt;
    }
    installer::Outcome remove(const std::string& entryName) override {
        if (onChange) onChange("remove " + entryName);
        if (auto error = fails("remove")) return error;
        entries.erase(entryName);
        return std::nullopt;
    }

private:
    installer::Outcome fails(const std::string& call) const {
        const auto it = failing.find(call);
        if (it == failing.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace fakes
