// In-memory stand-ins for the resources, the file system and the gauge.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MyTools.hpp"

namespace fakes {

inline std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Names stored in capitals and found without regard to case, like a module's resources.
class Resources : public mytools::ResourceStore {
public:
    Resources& add(const std::string& name, const std::string& content) {
        data_[mytools::upperAscii(name)] = bytes(content);
        return *this;
    }
    std::optional<mytools::Bytes> find(const std::string& name) const override {
        const auto it = data_.find(mytools::upperAscii(name));
        if (it == data_.end()) return std::nullopt;
        return mytools::Bytes(it->second);
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> data_;
};

class FileSystem : public mytools::FileSystem {
public:
    std::set<std::string> folders{"C:", "C:\\target"};
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> readOnly;
    std::size_t freeBytes = SIZE_MAX;
    std::vector<std::string> log;  // every change, in order

    bool folderExists(const std::string& path) const override { return folders.count(path) > 0; }
    bool createFolder(const std::string& path) override {
        log.push_back("mkdir " + path);
        const std::string parent = path.substr(0, path.find_last_of('\\') == std::string::npos ? 0 : path.find_last_of('\\'));
        if (folders.count(path) || (!parent.empty() && !folders.count(parent))) return false;
        folders.insert(path);
        return true;
    }
    bool writeFile(const std::string& path, mytools::Bytes content) override {
        log.push_back("write " + path);
        const std::size_t sep = path.find_last_of('\\');
        if (sep == std::string::npos || !folders.count(path.substr(0, sep)) || readOnly.count(path)) return false;
        const std::size_t fits = std::min(content.size(), freeBytes);
        files[path].assign(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(fits));
        freeBytes -= fits;
        return fits == content.size();
    }
    bool deleteFile(const std::string& path) override {
        log.push_back("delete " + path);
        return files.erase(path) > 0;
    }
    std::string text(const std::string& path) const {
        const auto& f = files.at(path);
        return {f.begin(), f.end()};
    }
};

class Gauge : public mytools::Gauge {
public:
    int maximum = -1, progress = -1;
    std::vector<std::string> calls;
    void setMaximum(int m) override {
        maximum = m;
        calls.push_back("max " + std::to_string(m));
    }
    void setProgress(int p) override {
        progress = p;
        calls.push_back("progress " + std::to_string(p));
    }
};

}  // namespace fakes
