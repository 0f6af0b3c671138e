// In-memory stand-ins for the resources, the file system, the gauge, the registry, the shell
// and the main window; they log their calls so tests can check order and arguments.
#pragma once

#include <algorithm>
#include <functional>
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

// ASCII letters in capitals, as the system compares names without regard to case. The fakes
// stand for the system, so they do not borrow the code's own upperAscii.
inline std::string capitals(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Names stored in capitals and found without regard to case, like a module's resources.
class Resources : public installer::ResourceStore {
public:
    Resources& add(const std::string& name, const std::string& content) {
        data_[capitals(name)] = bytes(content);
        return *this;
    }
    std::optional<installer::Bytes> find(const std::string& name) const override {
        const auto it = data_.find(capitals(name));
        if (it == data_.end()) return std::nullopt;
        return installer::Bytes(it->second);
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> data_;
};

// The device a file name stands for wherever it is the last part of a path (as Windows 10 and
// Wine take it; Windows 11 only takes a name alone): the name up to a full stop or colon, blanks
// at its end dropped, when that is a device's; as typed. Empty for any other name.
inline std::string deviceOf(const std::string& fileName) {
    std::string base = fileName.substr(0, fileName.find_first_of(".:"));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    const std::string name = capitals(base);
    static const std::set<std::string> kDevices{"AUX", "CON", "NUL", "PRN", "CONIN$", "CONOUT$"};
    const bool numbered = name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) &&
                          name[3] >= '1' && name[3] <= '9';
    return kDevices.count(name) || numbered ? base : std::string();
}

// GetFullPathNameW's resolution, portably, with `current` as the current folder (and the current
// folder of its drive; other drives' are their roots). A relative path is joined to it, "C:x" too
// when it lies on drive C:, and "\x" to its drive; "/" is made "\", doubled separators one; "."
// and ".." are resolved, never above the root: the drive, the server's share, or "\\?\" and
// "\\.\" themselves. A part ending in a full stop loses one when more follows it; the last part
// loses its trailing full stops and blanks, and when nothing is left of it, the "\" before it
// stays. A trailing "\" stays. A device name as the last part of a drive's or a relative path is
// that device ("\\.\CON").
inline std::optional<std::string> resolvePath(std::string path, const std::string& current) {
    if (path.empty()) return std::nullopt;
    std::replace(path.begin(), path.end(), '/', '\\');
    std::string root, rest;
    const bool twoSeparators = path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
    const bool devicePath = twoSeparators && path.size() >= 3 && (path[2] == '.' || path[2] == '?') &&
                            (path.size() == 3 || path[3] == '\\');
    const bool network = twoSeparators && !devicePath;
    if (devicePath) {
        root = path.substr(0, 3) + "\\";
        rest = path.size() > 4 ? path.substr(4) : "";
    } else if (network) {
        const std::size_t serverEnd = path.find('\\', 2);
        if (serverEnd == std::string::npos) return path;  // "\\server": nothing to resolve
        const std::size_t shareEnd = path.find('\\', serverEnd + 1);
        root = path.substr(0, shareEnd);
        rest = shareEnd == std::string::npos ? "" : path.substr(shareEnd);
    } else if (path.size() >= 2 && path[1] == ':') {
        root = path.substr(0, 2);
        rest = path.substr(2);
        if (rest.empty() || rest[0] != '\\') {
            const bool currentDrive = capitals(current.substr(0, 1)) == capitals(path.substr(0, 1));
            if (currentDrive) root = current.substr(0, 2);
            rest = (currentDrive ? current.substr(2) : std::string()) + "\\" + rest;
        }
    } else {
        root = current.substr(0, 2);
        rest = path[0] == '\\' ? path : current.substr(2) + "\\" + path;
    }
    bool separatorLast = !rest.empty() && rest.back() == '\\';
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < rest.size()) {
        const std::size_t end = std::min(rest.find('\\', i), rest.size());
        const std::string part = rest.substr(i, end - i);
        i = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
        std::string& part = parts[p];
        if (p + 1 == parts.size() && !separatorLast) {
            while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
        } else if (part.back() == '.') {
            part.pop_back();
        }
    }
    if (!parts.empty() && parts.back().empty()) {
        parts.pop_back();
        separatorLast = true;
    }
    if (!devicePath && !network && !separatorLast && !parts.empty()) {
        const std::string device = deviceOf(parts.back());
        if (!device.empty()) return "\\\\.\\" + device;
    }
    std::string full = root;
    for (const std::string& part : parts) {
        if (full.back() != '\\') full += '\\';
        full += part;
    }
    if ((separatorLast || (parts.empty() && !network)) && full.back() != '\\') full += '\\';
    return full;
}

// Resources by type and name, as the package check reads them; a test changes their bytes.
class TypedResources : public installer::TypedResources {
public:
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> data;

    TypedResources& add(const std::string& type, const std::string& name, const std::string& content) {
        data[{type, name}] = bytes(content);
        return *this;
    }
    std::optional<installer::Bytes> find(const std::string& type, const std::string& name) const override {
        const auto it = data.find({type, name});
        if (it == data.end()) return std::nullopt;
        return installer::Bytes(it->second);
    }
};

// The system's errors the fakes give, as a Windows system words them.
inline const installer::SystemError kAccessDenied{5, "Access is denied."};
inline const installer::SystemError kSharingViolation{32, "The process cannot access the file because it is being used by another process."};
inline const installer::SystemError kDiskFull{112, "There is not enough space on the disk."};
inline const installer::SystemError kNotFound{2, "The system cannot find the file specified."};
inline const installer::SystemError kAlreadyExists{183, "Cannot create a file when that file already exists."};
inline const installer::SystemError kPathNotFound{3, "The system cannot find the path specified."};

class FileSystem : public installer::FileSystem {
public:
    std::set<std::string> folders{"C:", "C:\\target"};
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> readOnly;
    std::set<std::string> inUse;  // held open without sharing: they cannot be written, replaced or deleted
    // Programs running from these files: the system lets them be renamed, never written or deleted.
    std::set<std::string> runningImages;
    std::size_t freeBytes = SIZE_MAX;
    std::optional<std::uint64_t> reportedFree;  // what freeSpace says; nothing: freeBytes
    bool freeSpaceUnknown = false;               // freeSpace gives no figure, as some drives do
    mutable int freeSpaceAsked = 0;              // how often freeSpace was called
    std::string currentFolder = "C:\\work";
    std::vector<std::string> log;  // every change, in order
    // Calls told to fail, by the entry they log ("write C:\target\a", "rename X -> Y"), with
    // the error to give; each fails every time it is made.
    std::map<std::string, installer::SystemError> failing;
    // Calls told to fail from the nth change on (1 is the first logged change); the error given.
    std::size_t failFromChange = 0;
    installer::SystemError failFromError = kAccessDenied;
    // Called with each change before it is made: a test may stop the run there by throwing.
    std::function<void(const std::string&)> onChange;

    bool folderExists(const std::string& path) const override { return folders.count(path) > 0; }
    bool fileExists(const std::string& path) const override { return files.count(path) > 0; }
    installer::Outcome createFolder(const std::string& path) override {
        if (auto error = change("mkdir " + path)) return error;
        const std::string parent = path.substr(0, path.find_last_of('\\') == std::string::npos ? 0 : path.find_last_of('\\'));
        if (folders.count(path)) return kAlreadyExists;
        if (!parent.empty() && !folders.count(parent)) return kPathNotFound;
        folders.insert(path);
        return std::nullopt;
    }
    installer::Outcome writeFile(const std::string& path, installer::Bytes content) override {
        if (auto error = change("write " + path)) return error;
        const std::size_t sep = path.find_last_of('\\');
        if (sep == std::string::npos || !folders.count(path.substr(0, sep))) return kPathNotFound;
        if (inUse.count(path) || runningImages.count(path)) return kSharingViolation;
        if (readOnly.count(path)) return kAccessDenied;
        const std::size_t fits = std::min(content.size(), freeBytes);
        files[path].assign(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(fits));
        freeBytes -= fits;
        if (fits != content.size()) return kDiskFull;
        return std::nullopt;
    }
    installer::Outcome deleteFile(const std::string& path) override {
        if (auto error = change("delete " + path)) return error;
        if (inUse.count(path)) return kSharingViolation;
        if (readOnly.count(path) || runningImages.count(path)) return kAccessDenied;
        if (files.erase(path) == 0) return kNotFound;
        return std::nullopt;
    }
    installer::Outcome renameFile(const std::string& from, const std::string& to) override {
        if (auto error = change("rename " + from + " -> " + to)) return error;
        if (!files.count(from)) return kNotFound;
        if (files.count(to)) return kAlreadyExists;
        if (inUse.count(from)) return kSharingViolation;
        moveFile(from, to);
        return std::nullopt;
    }
    installer::Outcome replaceFile(const std::string& from, const std::string& to) override {
        if (auto error = change("replace " + from + " -> " + to)) return error;
        if (!files.count(from)) return kNotFound;
        if (inUse.count(from) || inUse.count(to)) return kSharingViolation;
        if (readOnly.count(to) || folders.count(to)) return kAccessDenied;
        moveFile(from, to);
        return std::nullopt;
    }
    std::optional<std::string> fullPath(const std::string& path) const override {
        return resolvePath(path, currentFolder);
    }
    // Held files are found without regard to case, as the system finds them.
    bool fileInUse(const std::string& path) const override {
        const std::string wanted = capitals(path);
        const auto held = [&](const std::string& file) { return capitals(file) == wanted && files.count(file); };
        return std::any_of(inUse.begin(), inUse.end(), held) ||
               std::any_of(runningImages.begin(), runningImages.end(), held);
    }
    std::optional<std::uint64_t> freeSpace(const std::string& folder) const override {
        ++freeSpaceAsked;
        if (freeSpaceUnknown) return std::nullopt;
        if (!folders.count(folder) && folder.size() != 3) return std::nullopt;
        if (reportedFree) return reportedFree;
        return freeBytes;
    }
    std::vector<std::string> filesIn(const std::string& folder) const override {
        std::vector<std::string> names;
        const std::string prefix = folder.back() == '\\' ? folder : folder + "\\";
        for (const auto& [path, bytes] : files)
            if (path.rfind(prefix, 0) == 0 && path.find('\\', prefix.size()) == std::string::npos)
                names.push_back(path.substr(prefix.size()));
        return names;
    }
    std::optional<std::string> readFile(const std::string& path) const override {
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return std::string(it->second.begin(), it->second.end());
    }
    std::string text(const std::string& path) const {
        const auto& f = files.at(path);
        return {f.begin(), f.end()};
    }

private:
    // Logs a change and gives the error it was told to fail with, if any.
    installer::Outcome change(const std::string& entry) {
        log.push_back(entry);
        if (onChange) onChange(entry);
        if (const auto it = failing.find(entry); it != failing.end()) return it->second;
        if (failFromChange && log.size() >= failFromChange) return failFromError;
        return std::nullopt;
    }
    void moveFile(const std::string& from, const std::string& to) {
        files[to] = std::move(files[from]);
        files.erase(from);
        if (readOnly.erase(from)) readOnly.insert(to);
        if (runningImages.erase(from)) runningImages.insert(to);
    }
};

class Gauge : public installer::Gauge {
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

// The current user's registry as key -> value name -> data, and the machine-wide one (its
// 32-bit view) as key -> values.
class Registry : public installer::Registry {
public:
    using Values = std::map<std::string, installer::RegistryValue>;
    explicit Registry(CallLog& log) : log_(log) {}
    std::map<std::string, std::map<std::string, std::string>> keys;
    std::map<std::string, Values> machineKeys;
    bool failCreate = false, failSet = false, failDelete = false, throwOnSet = false;
    // Machine-wide calls told to fail, by the entry they log less its "machine " ("setDword
    // EstimatedSize = 1"), each every time it is made. Their entries are apart from the current
    // user's, so that a test of the locale value does not take them for it.
    std::set<std::string> failingMachineCalls;
    // Called with each machine-wide change before it is made: a test may stop the run there.
    std::function<void(const std::string&)> onMachineChange;
    installer::SystemError error{5, "Access is denied."};

    installer::Outcome createKey(const std::string& key) override {
        log_.push_back("createKey " + key);
        if (failCreate) return error;
        keys[key];
        open_ = key;
        machineOpen_ = false;
        return std::nullopt;
    }
    installer::Outcome createMachineKey(const std::string& key) override {
        if (machineChange("createMachineKey " + key)) return error;
        machineKeys[key];
        open_ = key;
        machineOpen_ = true;
        return std::nullopt;
    }
    installer::Outcome setString(const std::string& valueName, const std::string& data) override {
        if (machineOpen_) {
            if (machineChange("setString " + valueName + " = " + data)) return error;
            machineKeys[open_][valueName] = {valueName, installer::RegistryValue::Type::String, data, 0};
            return std::nullopt;
        }
        log_.push_back("setString " + valueName + " = " + data);
        if (throwOnSet) throw std::bad_alloc();
        if (open_.empty() || failSet) return error;
        keys[open_][valueName] = data;
        return std::nullopt;
    }
    installer::Outcome setDword(const std::string& valueName, std::uint32_t data) override {
        if (machineChange("setDword " + valueName + " = " + std::to_string(data)) || open_.empty()) return error;
        if (!machineOpen_) return error;  // the installation writes numbers only machine-wide
        machineKeys[open_][valueName] = {valueName, installer::RegistryValue::Type::Dword, {}, data};
        return std::nullopt;
    }
    installer::Outcome deleteValue(const std::string& valueName) override {
        if (machineOpen_) {
            if (machineChange("deleteValue " + valueName)) return error;
            machineKeys[open_].erase(valueName);
            return std::nullopt;
        }
        log_.push_back("deleteValue " + valueName);
        if (open_.empty() || failDelete) return error;
        keys[open_].erase(valueName);
        return std::nullopt;
    }
    void closeKey() override {
        log_.push_back("closeKey");
        open_.clear();
        machineOpen_ = false;
    }
    installer::Outcome readMachineKey(const std::string& key,
                                      std::optional<std::vector<installer::RegistryValue>>& values) override {
        log_.push_back("machine readMachineKey " + key);
        values.reset();
        if (failingMachineCalls.count("readMachineKey " + key)) return error;
        const auto k = machineKeys.find(key);
        if (k == machineKeys.end()) return std::nullopt;
        values.emplace();
        for (const auto& [name, value] : k->second) values->push_back(value);
        return std::nullopt;
    }
    installer::Outcome deleteMachineKey(const std::string& key) override {
        if (machineChange("deleteMachineKey " + key)) return error;
        machineKeys.erase(key);
        return std::nullopt;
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
    // Logs a machine-wide change; true when it was told to fail.
    bool machineChange(const std::string& entry) {
        log_.push_back("machine " + entry);
        if (onMachineChange) onMachineChange(entry);
        return failingMachineCalls.count(entry) > 0;
    }
    CallLog& log_;
    std::string open_;
    bool machineOpen_ = false;
};

// A stand-in for SHA-256 that tests can read: the bytes in hexadecimal, cut or padded with
// zeros to the 64 digits of a digest. Told to fail, it gives `error` for any bytes.
class Digester : public installer::Digester {
public:
    bool fail = false;
    installer::SystemError error{0xC0000225, "The requested algorithm is not available."};
    installer::Outcome sha256(installer::Bytes bytes, std::string& digest) override {
        if (fail) return error;
        static constexpr char kDigits[] = "0123456789abcdef";
        digest.clear();
        for (std::size_t i = 0; i < bytes.size() && digest.size() < 64; ++i) {
            digest += kDigits[bytes[i] >> 4];
            digest += kDigits[bytes[i] & 0xF];
        }
        digest.resize(64, '0');
        return std::nullopt;
    }
};

class Clock : public installer::Clock {
public:
    installer::CalendarDate date{2026, 3, 7};
    installer::CalendarDate today() override { return date; }
};

// The account the tests' installations record as the settings owner.
// Where setup asks to undo what stopped uninstalls left, in order; each undo puts all back.
class StoppedUninstalls : public installer::StoppedUninstalls {
public:
    std::vector<std::string> asked;
    bool undo(const std::string& journalFolder) override {
        asked.push_back(journalFolder);
        return true;
    }
};

// The uninstaller setup carries, as the runs' record sources give it.
inline const std::vector<std::uint8_t> kUninstallerBytes = bytes("uninstaller");
inline const installer::RecordedUser kUser{"S-1-5-21-1004336348-1177238915-682003330-1001", "anna"};

// A link object that logs each call and refuses those named in `refused` with `errorText`.
class ShellLink : public installer::ShellLinkObject {
public:
    ShellLink(CallLog& log, const std::set<std::string>& refused, const installer::SystemError& errorText)
        : log_(log), refused_(refused), errorText_(errorText) {}
    ~ShellLink() override { log_.push_back("release"); }
    installer::Outcome setArguments(const std::string& a) override { return call("setArguments", "\"" + a + "\""); }
    installer::Outcome setPath(const std::string& p) override { return call("setPath", p); }
    installer::Outcome setWorkingDirectory(const std::string& f) override { return call("setWorkingDirectory", f); }
    installer::Outcome save(const std::string& linkPath) override { return call("save", linkPath); }

private:
    installer::Outcome call(const std::string& name, const std::string& argument) {
        log_.push_back(name + " " + argument);
        if (refused_.count(name)) return errorText_;
        return std::nullopt;
    }
    CallLog& log_;
    const std::set<std::string>& refused_;
    const installer::SystemError& errorText_;
};

class Shell : public installer::Shell {
public:
    explicit Shell(CallLog& log) : log_(log) {}
    std::set<int> failingCreations;  // 1 is the first call
    std::set<std::string> refusedCalls;  // of every link object: "setArguments", "setPath", ... "save"
    installer::SystemError errorText{0x80040154, "Class not registered"};
    std::map<installer::ShellFolder, std::string> known;

    std::unique_ptr<installer::ShellLinkObject> createShellLink(installer::SystemError& error) override {
        log_.push_back("createShellLink");
        if (failingCreations.count(++creations_)) {
            error = errorText;
            return nullptr;
        }
        return std::make_unique<ShellLink>(log_, refusedCalls, errorText);
    }
    std::string knownFolder(installer::ShellFolder which) override {
        const bool desktop = which == installer::ShellFolder::Desktop;
        log_.push_back(std::string("knownFolder ") + (desktop ? "Desktop" : "Programs"));
        const auto it = known.find(which);
        return it == known.end() ? "" : it->second;
    }

private:
    CallLog& log_;
    int creations_ = 0;
};

// The main window as the run sees it; the memo keeps its lines, the gauge its calls.
class RunWindow : public installer::RunWindow {
public:
    explicit RunWindow(CallLog& log) : log_(log) {}
    bool acceptLicence = true;
    // The user's answer to each files-in-use box, given its message: true for Retry. Cancel
    // when unset.
    std::function<bool(const std::string&)> answerFilesInUse;
    // The same for the free-space box.
    std::function<bool(const std::string&)> answerNotEnoughSpace;
    // What happens while a modal window is shown (the licence, a box, the shortcut dialog): its
    // message loop hands over whatever was queued, such as a second press of Next.
    std::function<void()> whileModal;
    std::vector<std::string> memo{"welcome"};
    Gauge gauge_;

    void disableLanguageSelector() override { log_.push_back("disableLanguageSelector"); }
    void enterRunning() override { log_.push_back("running"); }
    void enterReady() override { log_.push_back("ready"); }
    bool showLicence(installer::Licence which) override {
        log_.push_back(std::string("licence ") + (which == installer::Licence::Polish ? "Polish" : "English"));
        modal();
        return acceptLicence;
    }
    void showFolderError(const std::string& message) override {
        log_.push_back("folderError " + message);
        modal();
    }
    bool askRetryFilesInUse(const std::string& message) override {
        log_.push_back("filesInUse " + message);
        modal();
        const bool retry = answerFilesInUse && answerFilesInUse(message);
        log_.push_back(retry ? "retry" : "cancel");
        return retry;
    }
    bool askRetryNotEnoughSpace(const std::string& message) override {
        log_.push_back("notEnoughSpace " + message);
        modal();
        const bool retry = answerNotEnoughSpace && answerNotEnoughSpace(message);
        log_.push_back(retry ? "retry" : "cancel");
        return retry;
    }
    void clearMemo() override {
        log_.push_back("clearMemo");
        memo.clear();
    }
    void appendMemoLine(const std::string& line) override {
        log_.push_back("memo " + line);
        memo.push_back(line);
    }
    void showGauge() override { log_.push_back("showGauge"); }
    installer::Gauge& gauge() override { return gauge_; }
    void showShortcutDialog(const std::string& targetFolder) override {
        log_.push_back("shortcutDialog " + targetFolder);
        modal();
    }
    void enterInstalled() override { log_.push_back("installed"); }
    void enterFailed(const std::string& cancelCaption) override { log_.push_back("failed " + cancelCaption); }

private:
    void modal() {
        if (whileModal) whileModal();
    }
    CallLog& log_;
};

// A log that keeps its lines, with the path the memo names.
class Log : public installer::RunLog {
public:
    std::vector<std::string> lines;
    std::string where = "C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarSetup-2026-12-15-1.log";
    void line(std::string_view text) override { lines.emplace_back(text); }
    std::string path() const override { return where; }
};

}  // namespace fakes
