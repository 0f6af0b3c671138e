// The uninstall run's order: nothing is changed until the record is read, the machine observed,
// no file held and the journal written; from then on a failure puts everything back.
#include "uninstall_run.hpp"

#include <algorithm>

#include "paths.hpp"
#include "same_name.hpp"
#include "uninstall_observe.hpp"

namespace installer {

namespace {

using Result = UninstallResult::Kind;

UninstallResult noRecord(RecordProblem::Kind kind, const std::string& path, const std::string& reason, RunLog& log) {
    log.note("nothing removed: the install record {}: {}", {path, reason});
    UninstallResult result;
    result.kind = Result::NoRecord;
    result.problem = {kind, path, reason};
    return result;
}

UninstallResult failedWith(const UninstallFailure& failure, std::optional<UninstallFailure> notPutBack) {
    UninstallResult result;
    result.kind = Result::Failed;
    result.failure = failure;
    result.notPutBack = std::move(notPutBack);
    return result;
}

UninstallStart readInstallRecord(const FileSystem& fs, const std::string& folder, RunLog& log) {
    const std::string path = pathInFolder(folder, kRecordFileName);
    const std::optional<std::string> text = fs.readFile(path);
    if (!text) {
        if (fs.fileExists(path)) return noRecord(RecordProblem::Kind::Damaged, path, "it cannot be read", log);
        return noRecord(RecordProblem::Kind::Missing, path, "there is none", log);
    }
    RecordReading reading = readRecord(*text);
    if (const auto* refusal = std::get_if<RecordRefusal>(&reading))
        return noRecord(RecordProblem::Kind::Damaged, path, refusalText(*refusal), log);
    InstallRecord& record = std::get<InstallRecord>(reading);
    // Everything the run removes is named from the record's folder: one copied in from another
    // installation would remove that one.
    if (!sameName(record.folder, folder))
        return noRecord(RecordProblem::Kind::OtherFolder, path, "it names the folder " + record.folder, log);
    return std::move(record);
}

const char* keptReasonForLog(KeptItem::Because because) {
    switch (because) {
        case KeptItem::Because::Changed: return "changed since setup installed it";
        case KeptItem::Because::Unreadable: return "could not be read to tell";
        case KeptItem::Because::NotInstalled: return "setup did not install it";
        case KeptItem::Because::NotEmpty: return "what stays is in it";
        case KeptItem::Because::PointsElsewhere: return "it starts another program";
    }
    return "";
}

// Whether a program holds the file, but the uninstaller that started this run: it can be moved
// aside while it waits, and ends once the run has ended.
bool heldByAProgram(const FileSystem& fs, const std::string& path, const std::string& startedFrom) {
    if (!startedFrom.empty() && sameName(path, startedFrom)) return false;
    return fs.fileInUse(path);
}

// The recorded files a program holds, asked before they are read: a file held without sharing
// cannot be read either, and would stay behind as one that could not be told unchanged.
std::vector<std::string> heldRecordedFiles(const FileSystem& fs, const InstallRecord& record,
                                           const std::string& startedFrom) {
    std::vector<std::string> held;
    for (const RecordedFile& f : record.files) {
        const std::string path = pathInFolder(record.folder, f.name);
        if (fs.fileExists(path) && heldByAProgram(fs, path, startedFrom)) held.push_back(path);
    }
    return held;
}

// Whether the path is one of the recorded files, which heldRecordedFiles has asked about already.
bool isRecordedFile(const InstallRecord& record, const std::string& path) {
    return std::any_of(record.files.begin(), record.files.end(),
                       [&](const RecordedFile& f) { return sameName(pathInFolder(record.folder, f.name), path); });
}

// The rest of what the plan moves that a program holds (the links), after the recorded files.
void addHeldLinks(const FileSystem& fs, const UninstallJournal& journal, const InstallRecord& record,
                  const std::string& startedFrom, std::vector<std::string>& held) {
    for (const UninstallJournalEntry& e : journal.entries)
        if (e.kind == UninstallJournalEntry::Kind::Move && !isRecordedFile(record, e.path) &&
            heldByAProgram(fs, e.path, startedFrom))
            held.push_back(e.path);
}

UninstallResult filesInUse(std::vector<std::string> held, RunLog& log) {
    for (const std::string& path : held) log.note("nothing removed: {} is in use", {path});
    UninstallResult result;
    result.kind = UninstallResult::Kind::FilesInUse;
    result.filesInUse = std::move(held);
    return result;
}

std::optional<UninstallFailure> writeJournal(FileSystem& fs, const std::string& path, const UninstallJournal& journal) {
    const std::string text = uninstallJournalText(journal);
    const Outcome error = fs.writeFile(path, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!error) return std::nullopt;
    // A write that fails part way leaves a journal without its end, which no run takes for one.
    if (fs.fileExists(path)) (void)fs.deleteFile(path);
    return UninstallFailure{path, *error};
}

}  // namespace

UninstallStart prepareUninstall(UninstallPorts& ports, const UninstallPlace& place, RunLog& log) {
    if (auto failure = undoStoppedUninstalls(ports, place.journalFolder, log)) return failedWith(*failure, failure);
    return readInstallRecord(ports.fs, place.folder, log);
}

UninstallResult runUninstall(UninstallPorts& ports, const UninstallPlace& place, RunLog& log) {
    UninstallStart start = prepareUninstall(ports, place, log);
    if (auto* result = std::get_if<UninstallResult>(&start)) return std::move(*result);
    const InstallRecord& record = std::get<InstallRecord>(start);
    log.note("uninstalling {} {} from {}, settings of {} ({})",
             {record.packageName, record.packageVersion, record.folder, record.user.name, record.user.sid});

    std::vector<std::string> held = heldRecordedFiles(ports.fs, record, place.startedFrom);

    Observation observation = observeInstallation(record, ports.fs, ports.files, ports.settings, log);
    if (const auto* failure = std::get_if<ObservationFailure>(&observation)) {
        log.note("nothing removed: could not read {}: {}", {failure->subject, describe(failure->error)});
        return failedWith({failure->subject, failure->error}, std::nullopt);
    }
    const UninstallPlan plan = planUninstall(record, std::get<ObservedState>(observation));
    for (const KeptItem& kept : plan.kept) log.note("stays: {} ({})", {kept.path, keptReasonForLog(kept.because)});

    const Reading<AppsEntryValues> entry = ports.apps.read(place.appsEntryName);
    if (entry.error) {
        log.note("nothing removed: could not read the Apps & features entry {}: {}",
                 {place.appsEntryName, describe(*entry.error)});
        return failedWith({place.appsEntryName, *entry.error}, std::nullopt);
    }
    const UninstallJournal journal =
        journalFor(plan, record, entry.found, place.appsEntryName, place.journalFolder, place.runTag);

    addHeldLinks(ports.fs, journal, record, place.startedFrom, held);
    if (!held.empty()) return filesInUse(std::move(held), log);

    const std::string journalPath = pathInFolder(place.journalFolder, uninstallJournalNameFor(place.runTag));
    if (auto failure = writeJournal(ports.fs, journalPath, journal)) {
        log.note("nothing removed: could not write the journal {}: {}", {journalPath, describe(failure->error)});
        return failedWith(*failure, std::nullopt);
    }
    std::optional<UninstallFailure> failure = carryOut(ports, journal, log);
    // The journal's deletion is the point from which the uninstallation stands; one that stays
    // would have the next run put back folders and values, so until it is gone all is undone.
    if (!failure)
        if (Outcome error = ports.fs.deleteFile(journalPath)) failure = UninstallFailure{journalPath, *error};
    if (failure) {
        log.note("failed: {}: {}", {failure->subject, describe(failure->error)});
        log.line("putting back what was removed");
        std::optional<UninstallFailure> notPutBack = putBack(ports, journal, log);
        // Kept when something could not be put back: the next run tries again by it.
        if (!notPutBack && ports.fs.fileExists(journalPath))
            if (Outcome error = ports.fs.deleteFile(journalPath)) notPutBack = UninstallFailure{journalPath, *error};
        log.line(notPutBack ? "not everything could be put back" : "the installation is as it was");
        return failedWith(*failure, std::move(notPutBack));
    }
    UninstallResult result;
    result.asideLeft = dropAsideCopies(ports.fs, journal, log);
    log.line(plan.kept.empty() ? "removed, nothing stays" : "removed, what stays is named above");
    result.kind = Result::Removed;
    result.kept = plan.kept;
    return result;
}

}  // namespace installer
