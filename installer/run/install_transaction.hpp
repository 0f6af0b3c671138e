// The installation as one transaction over the target folder and the locale value: every new
// file is written beside its place first, then all are put in place together with the
// variant's file steps, and a failure anywhere puts back what was there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps_entry.hpp"
#include "journal.hpp"
#include "ports.hpp"
#include "run_log.hpp"

namespace installer {

// The step that failed, what it failed on, and the system's error.
struct StepFailure {
    enum class Step { Write, Place, Rename, LocaleValue, AppsEntry } step = Step::Write;
    std::string subject;  // the file's full path, or the value's name (AppsEntry: with its key)
    std::string to;       // Rename: the full path it was to take
    SystemError error;
};

// The value that makes the program load its Czech resources.
struct LocaleValue {
    std::string key, name, data;
};

// What the commit carries out, in this order: the new files put in place, files of earlier
// installations removed (a removal that fails is logged and no failure of the run), the
// renames, the locale value, then the Apps & features entry: it shows the installation only
// once everything else stands.
struct CommitPlan {
    std::vector<std::string> place;
    std::vector<std::string> remove;
    std::vector<std::pair<std::string, std::string>> renames;
    std::optional<LocaleValue> locale;
    std::optional<AppsEntry> apps;
};

class InstallTransaction {
public:
    // folder: canonical; runTag: unique to the run (runTagOf).
    InstallTransaction(FileSystem& fs, Registry& registry, RunLog& log, std::string folder, std::string runTag);

    // Before anything is staged: the journal names every file the staging writes, so that the
    // next run removes them when this one is stopped.
    [[nodiscard]] std::optional<StepFailure> begin(const std::vector<std::string>& staged);
    // Writes a new file beside its place (sub-folders of its name made first).
    [[nodiscard]] std::optional<StepFailure> stage(const std::string& name, Bytes bytes);
    // Puts everything in place; on a failure the caller rolls back.
    [[nodiscard]] std::optional<StepFailure> commit(const CommitPlan& plan);
    // Undoes whatever begin, stage and commit did, in reverse, and removes the run's side files
    // and journal. True when everything is as it was.
    bool rollBack();
    // After a commit: the old files and the journal go.
    void finish();

private:
    std::string at(const std::string& name) const;
    std::optional<StepFailure> writeJournal();
    std::optional<StepFailure> placeFile(const std::string& name);
    std::optional<StepFailure> renameFile(const std::string& from, const std::string& to);
    std::optional<StepFailure> setLocaleValue(const LocaleValue& value);
    std::optional<StepFailure> journalAppsEntry(const AppsEntry& entry);
    std::optional<StepFailure> setAppsEntry(const AppsEntry& entry);

    FileSystem& fs_;
    Registry& registry_;
    RunLog& log_;
    std::string folder_;
    Journal journal_;
    bool journalWritten_ = false;
};

// Undoes what runs that were stopped part way left in the folder, by their journals; a run's
// own tag is never taken for another's. True when nothing was left or all was undone.
bool undoStoppedRuns(FileSystem& fs, Registry& registry, RunLog& log, const std::string& folder);

}  // namespace installer
