// The uninstall run: what a stopped run left put back, the install record read, the machine
// observed and planned, files in use asked first, then the plan carried out all or nothing.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "install_record.hpp"
#include "run_log.hpp"
#include "uninstall_plan.hpp"
#include "uninstall_transaction.hpp"

namespace installer {

struct UninstallPlace {
    std::string folder;  // the installation folder, canonical: where the record lies
    // Where the journal and the aside copies go: the folder's parent (one volume, so a move
    // aside is a rename) or a temporary folder. Never the folder itself, which the run removes.
    std::string journalFolder;
    std::string runTag;         // unique to the run (runTagOf)
    std::string appsEntryName;  // the entry's name under the Uninstall key (appsEntryNameFor)
    // The uninstaller in the folder that started this run from its copy and waits for its
    // result: the system holds it while it runs, yet it is moved aside like any other file, and
    // its aside copy is deleted once it has ended (asideLeft). Empty when none waits.
    std::string startedFrom;
};

// Why there is no record to go by.
struct RecordProblem {
    enum class Kind {
        Missing,      // no record in the folder
        Damaged,      // one that cannot be read, or that readRecord refuses
        OtherFolder,  // a record that names another folder than the one it lies in
    };
    Kind kind = Kind::Missing;
    std::string path;    // the record's full path
    std::string reason;  // for the log: the refusal, or the folder it names
    friend bool operator==(const RecordProblem&, const RecordProblem&) = default;
};

struct UninstallResult {
    enum class Kind {
        Removed,     // the plan carried out; kept names what stayed
        NoRecord,    // problem says why; nothing changed
        FilesInUse,  // filesInUse names them; nothing changed
        Failed,      // failure says what; everything put back unless notPutBack says otherwise
    };
    Kind kind = Kind::Removed;
    std::vector<KeptItem> kept;
    RecordProblem problem;
    std::vector<std::string> filesInUse;  // full paths, in the plan's order
    UninstallFailure failure;
    std::optional<UninstallFailure> notPutBack;  // the first thing that could not be put back
    // Removed, yet an aside copy could not be deleted: the uninstaller that waits for this run
    // is one, until it ends.
    std::vector<std::string> asideLeft;
};

// What a run starts from: the record, or the result that ends it before anything is removed.
using UninstallStart = std::variant<InstallRecord, UninstallResult>;

// Before the question is asked: undoes what a stopped run left (its record may be among what it
// had moved aside), then reads the record, whose version and folder the question names.
UninstallStart prepareUninstall(UninstallPorts& ports, const UninstallPlace& place, RunLog& log);

// The whole run, from prepareUninstall on. Called again after a Retry of the files-in-use box:
// it observes afresh.
UninstallResult runUninstall(UninstallPorts& ports, const UninstallPlace& place, RunLog& log);

}  // namespace installer
