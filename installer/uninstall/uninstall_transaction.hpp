// The uninstallation as one transaction: the plan written as a journal first, every file and
// link moved aside rather than deleted, folders removed only once empty, the locale value and
// the Apps & features entry removed with their data journaled; any failure, or a run stopped
// part way, is undone from the journal.
#pragma once

#include <optional>
#include <string>

#include "install_record.hpp"
#include "ports.hpp"
#include "run_log.hpp"
#include "uninstall_journal.hpp"
#include "uninstall_plan.hpp"
#include "uninstall_ports.hpp"

namespace installer {

// The system as the uninstall run sees it.
struct UninstallPorts {
    FileSystem& fs;
    UninstallFiles& files;
    UserSettings& settings;
    AppsEntries& apps;
};

// What failed, on what, and the system's error.
struct UninstallFailure {
    std::string subject;  // a full path, the value's name or the entry's name
    SystemError error;
    friend bool operator==(const UninstallFailure&, const UninstallFailure&) = default;
};

// The journal of a plan. Files and links go aside into asideFolder, out of the folders the plan
// removes, as "N.NAME.TAG.old~" (N their place in the plan, so two files of one name in
// different folders do not meet). The entry step is left out when there is no entry.
UninstallJournal journalFor(const UninstallPlan& plan, const InstallRecord& record,
                            const std::optional<AppsEntryValues>& appsEntry, const std::string& appsEntryName,
                            const std::string& asideFolder, const std::string& runTag);

// The journal's changes in order, up to the first that fails.
std::optional<UninstallFailure> carryOut(UninstallPorts& ports, const UninstallJournal& journal, RunLog& log);

// Undoes the journal's changes in reverse, each only where it was made, so that undoing what
// never ran, or undoing twice, changes nothing. The first thing that could not be put back;
// nothing when all is as it was.
std::optional<UninstallFailure> putBack(UninstallPorts& ports, const UninstallJournal& journal, RunLog& log);

// After the run: the aside copies deleted. A copy that cannot be deleted is logged and left;
// those are given back.
std::vector<std::string> dropAsideCopies(FileSystem& fs, const UninstallJournal& journal, RunLog& log);

// Undoes what uninstall runs stopped part way left, by their journals in journalFolder, and
// removes each journal once all of it is undone. The first thing that could not be put back.
std::optional<UninstallFailure> undoStoppedUninstalls(UninstallPorts& ports, const std::string& journalFolder,
                                                       RunLog& log);

// Setup's way to undoStoppedUninstalls, over the uninstall run's ports and setup's log.
class StoppedUninstallsUndo : public StoppedUninstalls {
public:
    StoppedUninstallsUndo(UninstallPorts ports, RunLog& log) : ports_(ports), log_(log) {}
    bool undo(const std::string& journalFolder) override { return !undoStoppedUninstalls(ports_, journalFolder, log_); }

private:
    UninstallPorts ports_;
    RunLog& log_;
};

}  // namespace installer
