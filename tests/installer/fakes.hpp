// In-memory stand-ins for the resources, the file system, the gauge, the registry, the shell
// and the main window; they log their calls so tests can check order and arguments.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <new>
#include <string>
#include <vector>

#include "MyTools.hpp"
#include "install_run.hpp"
#include "package_check.hpp"

namespace fakes {

// Calls in order. Fakes that share one show the order across them.
using CallLog = std::vector<std::string>;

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

// Resources by type and name, as the package check reads them; a test changes their bytes.
class TypedResources : public package::TypedResources {
public:
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> data;

    TypedResources& add(const std::string& type, const std::string& name, const std::string& content) {
        data[{type, name}] = bytes(content);
        return *this;
    }
    std::optional<mytools::Bytes> find(const std::string& type, const std::string& name) const override {
        const auto it = data.find({type, name});
        if (it == data.end()) return std::nullopt;
        return mytools::Bytes(it->second);
    }
};

class FileSystem : public mytools::FileSystem {
public:
    std::set<std::string> folders{"C:", "C:\\target"};
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> readOnly;
    std::set<std::string> inUse;  // held open without sharing: they cannot be deleted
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
        if (inUse.count(path)) return false;
        return files.erase(path) > 0;
    }
    bool renameFile(const std::string& from, const std::string& to) override {
        log.push_back("rename " + from + " -> " + to);
        if (!files.count(from) || files.count(to) || inUse.count(from)) return false;
        files[to] = std::move(files[from]);
        files.erase(from);
        return true;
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

// The current user's registry as key -> value name -> data.
class Registry : public mytools::Registry {
public:
    explicit Registry(CallLog& log) : log_(log) {}
    std::map<std::string, std::map<std::string, std::string>> keys;
    bool failCreate = false, failSet = false, throwOnSet = false;

    bool createKey(const std::string& key) override {
        log_.push_back("createKey " + key);
        if (failCreate) return false;
        keys[key];
        open_ = key;
        return true;
    }
    bool setString(const std::string& valueName, const std::string& data) override {
        log_.push_back("setString " + valueName + " = " + data);
        if (throwOnSet) throw std::bad_alloc();
        if (open_.empty() || failSet) return false;
        keys[open_][valueName] = data;
        return true;
    }
    void closeKey() override {
        log_.push_back("closeKey");
        open_.clear();
    }
    std::optional<std::string> readString(const std::string& key, const std::string& valueName) override {
        log_.push_back("readString " + key + "\\" + valueName);
        const auto k = keys.find(key);
        if (k == keys.end()) return std::nullopt;
        const auto v = k->second.find(valueName);
        if (v == k->second.end()) return std::nullopt;
        return v->second;
    }
    std::optional<std::string> value(const std::string& key, const std::string& valueName) const {
        const auto k = keys.find(key);
        if (k == keys.end() || !k->second.count(valueName)) return std::nullopt;
        return k->second.at(valueName);
    }

private:
    CallLog& log_;
    std::string open_;
};

class ShellLink : public mytools::ShellLinkObject {
public:
    explicit ShellLink(CallLog& log) : log_(log) {}
    ~ShellLink() override { log_.push_back("release"); }
    void setArguments(const std::string& a) override { log_.push_back("setArguments \"" + a + "\""); }
    void setPath(const std::string& p) override { log_.push_back("setPath " + p); }
    void setWorkingDirectory(const std::string& f) override { log_.push_back("setWorkingDirectory " + f); }
    void save(const std::string& linkPath) override { log_.push_back("save " + linkPath); }

private:
    CallLog& log_;
};

class Shell : public mytools::Shell {
public:
    explicit Shell(CallLog& log) : log_(log) {}
    std::set<int> failingCreations;  // 1 is the first call
    std::string errorText = "Class not registered";
    std::map<mytools::ShellFolder, std::string> known;

    std::unique_ptr<mytools::ShellLinkObject> createShellLink(std::string& error) override {
        log_.push_back("createShellLink");
        if (failingCreations.count(++creations_)) {
            error = errorText;
            return nullptr;
        }
        return std::make_unique<ShellLink>(log_);
    }
    std::string knownFolder(mytools::ShellFolder which) override {
        const bool desktop = which == mytools::ShellFolder::Desktop;
        log_.push_back(std::string("knownFolder ") + (desktop ? "Desktop" : "Programs"));
        const auto it = known.find(which);
        return it == known.end() ? "" : it->second;
    }

private:
    CallLog& log_;
    int creations_ = 0;
};

// The main window as the run sees it; the memo keeps its lines.
class RunWindow : public setuprun::RunWindow {
public:
    explicit RunWindow(CallLog& log) : log_(log) {}
    bool acceptLicence = true;
    std::vector<std::string> memo{"welcome"};

    void disableLanguageSelector() override { log_.push_back("disableLanguageSelector"); }
    bool showLicence(int languageItem) override {
        log_.push_back("licence " + std::to_string(languageItem));
        return acceptLicence;
    }
    void showFolderError(const std::string& message) override { log_.push_back("folderError " + message); }
    void clearMemo() override {
        log_.push_back("clearMemo");
        memo.clear();
    }
    void appendMemoLine(const std::string& line) override {
        log_.push_back("memo " + line);
        memo.push_back(line);
    }
    void showGauge() override { log_.push_back("showGauge"); }
    void showShortcutDialog() override { log_.push_back("shortcutDialog"); }
    void enterInstalled() override { log_.push_back("installed"); }
    void enterFailed(const std::string& cancelCaption) override { log_.push_back("failed " + cancelCaption); }

private:
    CallLog& log_;
};

}  // namespace fakes
