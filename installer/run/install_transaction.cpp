// The transaction: the journal first, the new files beside their places, then all in place;
// undoing goes by the journal, so a stopped run is undone by the next exactly as a failed one.
#include "install_transaction.hpp"

#include "force_directories.hpp"
#include "registry_string.hpp"
#include "paths.hpp"
#include "text_format.hpp"

namespace installer {

namespace {

using Kind = JournalEntry::Kind;

// Each entry's undo looks at the folder as it is, so undoing twice, or undoing steps that never
// ran, changes nothing: a stopped run may have got anywhere.
class Undo {
public:
    Undo(FileSystem& fs, Registry& registry, RunLog& log, const std::string& folder, const std::string& tag)
        : fs_(fs), registry_(registry), log_(log), folder_(folder), tag_(tag) {}

    bool all(const std::vector<JournalEntry>& entries) {
        bool whole = true;
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) whole = one(*e) && whole;
        return whole;
    }

private:
    std::string at(const std::string& name) const { return pathInFolder(folder_, name); }
    std::string backup(const std::string& name) const { return at(backupNameFor(name, tag_)); }

    bool check(const Outcome& outcome, const std::string& what) {
        if (!outcome) return true;
        log_.note("could not put back {}: {}", {what, describe(*outcome)});
        return false;
    }
    // The old file back in its place, when it was moved aside.
    bool restore(const std::string& name) {
        if (!fs_.fileExists(backup(name))) return true;
        log_.note("put back {}", {at(name)});
        return check(fs_.replaceFile(backup(name), at(name)), at(name));
    }

    bool one(const JournalEntry& e) {
        switch (e.kind) {
            case Kind::Stage: {
                const std::string staged = at(stagedNameFor(e.name, tag_));
                return !fs_.fileExists(staged) || check(fs_.deleteFile(staged), staged);
            }
            case Kind::Place:
                if (e.existed) return restore(e.name);
                // Nothing was there: what is there now is the new file.
                if (!fs_.fileExists(at(e.name))) return true;
                log_.note("removed the new {}", {at(e.name)});
                return check(fs_.deleteFile(at(e.name)), at(e.name));
            case Kind::Remove: return restore(e.name);
            case Kind::Rename: {
                // Renamed when the source is gone and the destination is the new file: either
                // nothing was at the destination or the old file there was moved aside.
                bool whole = true;
                if (!fs_.fileExists(at(e.name)) && fs_.fileExists(at(e.to)) &&
                    (!e.existed || fs_.fileExists(backup(e.to)))) {
                    log_.note("renamed back {} -> {}", {at(e.to), at(e.name)});
                    whole = check(fs_.renameFile(at(e.to), at(e.name)), at(e.name));
                }
                return restore(e.to) && whole;
            }
            case Kind::LocaleValue: {
                // Untouched when it holds what it held: the run may have stopped before writing it,
                // or the registry refused it.
                const std::optional<std::string> now = registry_.readString(e.to, e.name);
                if (e.existed ? now == e.oldData : !now) return true;
                log_.note(e.existed ? "locale value {} set back to \"{}\"" : "locale value {} removed again",
                          {e.name, e.oldData});
                const OpenKeyCloser closer{registry_};
                Outcome outcome = registry_.createKey(e.to);
                if (!outcome) outcome = e.existed ? registry_.setString(e.name, e.oldData) : registry_.deleteValue(e.name);
                return check(outcome, "the locale value " + e.name);
            }
            case Kind::AppsValue: return putBackAppsValue(e);
            case Kind::AppsKey: {
                // Removed only when this run made it: an entry that was there stays, its values put back.
                if (e.existed) return true;
                std::optional<std::vector<RegistryValue>> now;
                if (Outcome error = registry_.readMachineKey(e.to, now)) return check(error, e.to);
                if (!now) return true;
                log_.note("Apps & features entry {} removed again", {e.to});
                return check(registry_.deleteMachineKey(e.to), e.to);
            }
        }
        return false;
    }

    bool putBackAppsValue(const JournalEntry& e) {
        std::optional<std::vector<RegistryValue>> now;
        if (Outcome error = registry_.readMachineKey(e.to, now)) return check(error, e.to + "\\" + e.name);
        const RegistryValue* value = nullptr;
        if (now)
            for (const RegistryValue& v : *now)
                if (v.name == e.name) value = &v;
        const RegistryValue old{e.name, e.oldType, e.oldData, e.oldNumber};
        // Untouched when it holds what it held, as the locale value; a missing key holds nothing.
        if (e.existed ? value && *value == old : !value) return true;
        log_.note(e.existed ? "Apps & features value {} put back" : "Apps & features value {} removed again",
                  {e.to + "\\" + e.name});
        const OpenKeyCloser closer{registry_};
        Outcome outcome = registry_.createMachineKey(e.to);
        if (!outcome && !e.existed) outcome = registry_.deleteValue(e.name);
        if (!outcome && e.existed)
            outcome = old.type == RegistryValue::Type::Dword ? registry_.setDword(old.name, old.number)
                                                              : registry_.setString(old.name, old.text);
        return check(outcome, e.to + "\\" + e.name);
    }

    FileSystem& fs_;
    Registry& registry_;
    RunLog& log_;
    const std::string& folder_;
    const std::string& tag_;
};

}  // namespace

InstallTransaction::InstallTransaction(FileSystem& fs, Registry& registry, RunLog& log, std::string folder,
                                       std::string runTag)
    : fs_(fs), registry_(registry), log_(log), folder_(std::move(folder)) {
    journal_.runTag = std::move(runTag);
}

std::string InstallTransaction::at(const std::string& name) const { return pathInFolder(folder_, name); }

std::optional<StepFailure> InstallTransaction::writeJournal() {
    const std::string path = at(journalNameFor(journal_.runTag));
    const std::string text = journalText(journal_);
    const auto bytes = Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    journalWritten_ = true;  // a write that fails part way still leaves a file to remove
    if (Outcome error = fs_.writeFile(path, bytes)) {
        log_.note("could not write the journal {}: {}", {path, describe(*error)});
        return StepFailure{StepFailure::Step::Write, path, {}, *error};
    }
    return std::nullopt;
}

std::optional<StepFailure> InstallTransaction::begin(const std::vector<std::string>& staged) {
    for (const std::string& name : staged) journal_.entries.push_back({Kind::Stage, name, {}, false, {}});
    return writeJournal();
}

std::optional<StepFailure> InstallTransaction::stage(const std::string& name, Bytes bytes) {
    const std::string subFolder = folderPartOf(name);
    if (!subFolder.empty()) ForceDirectories(fs_, at(subFolder));  // a failure shows in the write below
    const std::string staged = at(stagedNameFor(name, journal_.runTag));
    if (Outcome error = fs_.writeFile(staged, bytes)) {
        log_.note("write {} ({} bytes): failed, {}", {at(name), zeroPadded(bytes.size(), 1), describe(*error)});
        return StepFailure{StepFailure::Step::Write, at(name), {}, *error};
    }
    log_.note("write {} ({} bytes): written beside it", {at(name), zeroPadded(bytes.size(), 1)});
    return std::nullopt;
}

std::optional<StepFailure> InstallTransaction::placeFile(const std::string& name) {
    const std::string staged = at(stagedNameFor(name, journal_.runTag));
    const std::string backup = at(backupNameFor(name, journal_.runTag));
    Outcome error;
    if (fs_.fileExists(at(name))) error = fs_.renameFile(at(name), backup);
    // Write-through: the call returns once the new name is on the disk.
    if (!error) error = fs_.replaceFile(staged, at(name));
    if (error) {
        log_.note("put in place {}: failed, {}", {at(name), describe(*error)});
        return StepFailure{StepFailure::Step::Place, at(name), {}, *error};
    }
    log_.note("put in place {}", {at(name)});
    return std::nullopt;
}

std::optional<StepFailure> InstallTransaction::renameFile(const std::string& from, const std::string& to) {
    Outcome error;
    if (fs_.fileExists(at(to))) error = fs_.renameFile(at(to), at(backupNameFor(to, journal_.runTag)));
    if (!error) error = fs_.renameFile(at(from), at(to));
    if (error) {
        log_.note("rename {} -> {}: failed, {}", {at(from), at(to), describe(*error)});
        return StepFailure{StepFailure::Step::Rename, at(from), at(to), *error};
    }
    log_.note("rename {} -> {}", {at(from), at(to)});
    return std::nullopt;
}

std::optional<StepFailure> InstallTransaction::setLocaleValue(const LocaleValue& value) {
    if (Outcome error = WriteRegistryString(registry_, value.key, value.name, value.data)) {
        log_.note("locale value {}\\{} = \"{}\": failed, {}", {value.key, value.name, value.data, describe(*error)});
        return StepFailure{StepFailure::Step::LocaleValue, value.name, {}, *error};
    }
    log_.note("locale value {}\\{} = \"{}\"", {value.key, value.name, value.data});
    return std::nullopt;
}

// What the entry's key and each of its values were, so that undoing puts back exactly that.
std::optional<StepFailure> InstallTransaction::journalAppsEntry(const AppsEntry& entry) {
    std::optional<std::vector<RegistryValue>> old;
    if (Outcome error = registry_.readMachineKey(entry.key, old)) {
        log_.note("Apps & features entry {}: cannot be read, {}", {entry.key, describe(*error)});
        return StepFailure{StepFailure::Step::AppsEntry, entry.key, {}, *error};
    }
    journal_.entries.push_back({Kind::AppsKey, {}, entry.key, old.has_value(), {}});
    for (const RegistryValue& value : entry.values) {
        JournalEntry e{Kind::AppsValue, value.name, entry.key, false, {}};
        if (old)
            for (const RegistryValue& was : *old)
                if (was.name == value.name) {
                    e.existed = true;
                    e.oldType = was.type;
                    e.oldData = was.text;
                    e.oldNumber = was.number;
                }
        journal_.entries.push_back(e);
    }
    return std::nullopt;
}

std::optional<StepFailure> InstallTransaction::setAppsEntry(const AppsEntry& entry) {
    const OpenKeyCloser closer{registry_};
    if (Outcome error = registry_.createMachineKey(entry.key)) {
        log_.note("Apps & features entry {}: failed, {}", {entry.key, describe(*error)});
        return StepFailure{StepFailure::Step::AppsEntry, entry.key, {}, *error};
    }
    for (const RegistryValue& value : entry.values) {
        const bool dword = value.type == RegistryValue::Type::Dword;
        Outcome error = dword ? registry_.setDword(value.name, value.number) : registry_.setString(value.name, value.text);
        const std::string shown = dword ? zeroPadded(value.number, 1) : "\"" + value.text + "\"";
        if (error) {
            log_.note("Apps & features value {}\\{} = {}: failed, {}", {entry.key, value.name, shown, describe(*error)});
            return StepFailure{StepFailure::Step::AppsEntry, entry.key + "\\" + value.name, {}, *error};
        }
        log_.note("Apps & features value {}\\{} = {}", {entry.key, value.name, shown});
    }
    return std::nullopt;
}

std::optional<StepFailure> InstallTransaction::commit(const CommitPlan& plan) {
    // The journal first names every change with what was there before, so that the changes can
    // be undone from it whenever the run stops.
    for (const std::string& name : plan.place) journal_.entries.push_back({Kind::Place, name, {}, fs_.fileExists(at(name)), {}});
    for (const std::string& name : plan.remove) journal_.entries.push_back({Kind::Remove, name, {}, false, {}});
    for (const auto& [from, to] : plan.renames) journal_.entries.push_back({Kind::Rename, from, to, fs_.fileExists(at(to)), {}});
    if (plan.locale) {
        const std::optional<std::string> old = registry_.readString(plan.locale->key, plan.locale->name);
        journal_.entries.push_back({Kind::LocaleValue, plan.locale->name, plan.locale->key, old.has_value(), old.value_or("")});
    }
    if (plan.apps)
        if (auto failure = journalAppsEntry(*plan.apps)) return failure;
    if (auto failure = writeJournal()) return failure;

    for (const std::string& name : plan.place)
        if (auto failure = placeFile(name)) return failure;
    for (const std::string& name : plan.remove) {
        if (!fs_.fileExists(at(name))) continue;
        // Aside, not deleted: gone only once the whole installation is in place.
        if (Outcome error = fs_.renameFile(at(name), at(backupNameFor(name, journal_.runTag))))
            log_.note("remove {}: failed, {} (left as it is)", {at(name), describe(*error)});
        else
            log_.note("remove {}", {at(name)});
    }
    for (const auto& [from, to] : plan.renames)
        if (auto failure = renameFile(from, to)) return failure;
    if (plan.locale)
        if (auto failure = setLocaleValue(*plan.locale)) return failure;
    if (plan.apps)
        if (auto failure = setAppsEntry(*plan.apps)) return failure;
    return std::nullopt;
}

bool InstallTransaction::rollBack() {
    log_.line("putting back what was there");
    bool whole = Undo(fs_, registry_, log_, folder_, journal_.runTag).all(journal_.entries);
    const std::string journal = at(journalNameFor(journal_.runTag));
    // Kept when something could not be put back: the next run tries again by it.
    if (whole && journalWritten_ && fs_.fileExists(journal)) whole = !fs_.deleteFile(journal);
    log_.line(whole ? "the installation is as it was" : "not everything could be put back");
    return whole;
}

void InstallTransaction::finish() {
    // The journal goes first: from then on the new installation stands, and the old files are
    // leftovers whatever happens to the run.
    const auto remove = [this](const std::string& path) {
        if (!fs_.fileExists(path)) return;
        if (Outcome error = fs_.deleteFile(path)) log_.note("could not remove {}: {}", {path, describe(*error)});
    };
    remove(at(journalNameFor(journal_.runTag)));
    for (const JournalEntry& e : journal_.entries) {
        if (e.kind == Kind::Stage) remove(at(stagedNameFor(e.name, journal_.runTag)));
        if (e.kind == Kind::Place || e.kind == Kind::Remove) remove(at(backupNameFor(e.name, journal_.runTag)));
        if (e.kind == Kind::Rename) remove(at(backupNameFor(e.to, journal_.runTag)));
    }
}

bool undoStoppedRuns(FileSystem& fs, Registry& registry, RunLog& log, const std::string& folder) {
    bool whole = true;
    for (const std::string& name : fs.filesIn(folder)) {
        if (name.size() <= kJournalPrefix.size() + kJournalSuffix.size() || name.rfind(kJournalPrefix, 0) != 0 ||
            name.compare(name.size() - kJournalSuffix.size(), kJournalSuffix.size(), kJournalSuffix) != 0)
            continue;
        const std::string path = pathInFolder(folder, name);
        const std::optional<std::string> text = fs.readFile(path);
        const std::optional<Journal> journal = text ? parseJournal(*text) : std::nullopt;
        if (!journal || journalNameFor(journal->runTag) != name) {
            log.note("left alone: {} is no journal this program wrote", {path});
            continue;
        }
        log.note("undoing what a stopped run left, by {}", {path});
        bool undone = Undo(fs, registry, log, folder, journal->runTag).all(journal->entries);
        if (undone) undone = !fs.deleteFile(path);
        whole = undone && whole;
    }
    return whole;
}

}  // namespace installer
