// Carrying out the uninstall journal, putting it back, and undoing stopped runs by theirs.
#include "uninstall_transaction.hpp"

#include "paths.hpp"
#include "text_format.hpp"

namespace installer {

namespace {

using Kind = UninstallJournalEntry::Kind;
using Step = UninstallStep::Kind;

// An empty Outcome means success, so a port call can be wrapped and returned directly: nothing
// when it worked, or its error with the name of what it was done to.
std::optional<UninstallFailure> failed(const std::string& subject, const Outcome& outcome) {
    if (!outcome) return std::nullopt;
    return UninstallFailure{subject, *outcome};
}

// Each case logs before it acts, so the last step in the log is the one that failed or was under
// way when the run stopped.
std::optional<UninstallFailure> carryOutOne(UninstallPorts& ports, const UninstallJournalEntry& e, RunLog& log) {
    switch (e.kind) {
        case Kind::Move:
            log.note("remove {} (moved aside to {})", {e.path, e.aside});
            return failed(e.path, ports.fs.renameFile(e.path, e.aside));
        case Kind::Folder:
            log.note("remove the folder {}", {e.path});
            // This relies on the journal's order: the files inside have been moved out and deeper
            // folders removed by earlier entries.
            return failed(e.path, ports.files.removeEmptyFolder(e.path));
        case Kind::LocaleValue:
            log.note("remove the locale value {}\\{}", {e.key, e.path});
            return failed(e.path, ports.settings.deleteValue(e.sid, e.key, e.path));
        case Kind::AppsEntry:
            log.note("remove the Apps & features entry {}", {e.path});
            return failed(e.path, ports.apps.remove(e.path));
    }
    return std::nullopt;
}

// Whether a step was made is judged from the system as it is now, not from how far carryOut came:
// after a stopped run only the journal is left to go by. Nothing is returned both when the step
// was undone and when there was nothing to undo.
std::optional<UninstallFailure> putBackOne(UninstallPorts& ports, const UninstallJournalEntry& e, RunLog& log) {
    switch (e.kind) {
        case Kind::Move:
            // Moved when its copy is aside and its place is free; otherwise it never moved or is back.
            if (!ports.fs.fileExists(e.aside)) return std::nullopt;
            if (ports.fs.fileExists(e.path)) {
                log.note("could not put back {}: something else took its place; its copy stays at {}", {e.path, e.aside});
                // No system call has failed here, so the error is filled in by hand. Both files
                // are left where they are.
                return UninstallFailure{e.path, {183, "Cannot create a file when that file already exists."}};
            }
            log.note("put back {}", {e.path});
            return failed(e.path, ports.fs.renameFile(e.aside, e.path));
        case Kind::Folder:
            // The folder's existence is enough; what was in it comes back by entries of its own.
            if (ports.fs.folderExists(e.path)) return std::nullopt;
            log.note("made again the folder {}", {e.path});
            return failed(e.path, ports.fs.createFolder(e.path));
        case Kind::LocaleValue: {
            const Reading<std::string> now = ports.settings.readString(e.sid, e.key, e.path);
            // When the value cannot be read, nothing tells whether it was removed, so the failure
            // is reported and nothing is written.
            if (now.error) return UninstallFailure{e.path, *now.error};
            // A value that is gone leaves found empty, which never equals e.data, so it is written
            // again.
            if (now.found == e.data) return std::nullopt;
            log.note("locale value {}\\{} set back to \"{}\"", {e.key, e.path, e.data});
            return failed(e.path, ports.settings.writeString(e.sid, e.key, e.path, e.data));
        }
        case Kind::AppsEntry: {
            const Reading<AppsEntryValues> now = ports.apps.read(e.path);
            if (now.error) return UninstallFailure{e.path, *now.error};
            // An entry that exists counts as never removed; its values are not compared with the
            // journaled ones.
            if (now.found) return std::nullopt;
            log.note("made again the Apps & features entry {}", {e.path});
            return failed(e.path, ports.apps.write(e.path, e.values));
        }
    }
    return std::nullopt;
}

// Only a first sieve by the shape of the name: the exact length leaves room for a tag of
// kRunTagChars between prefix and suffix, but the tag's characters are not looked at.
// undoStoppedUninstalls settles the rest from the content.
bool isUninstallJournalName(std::string_view name) {
    constexpr std::string_view kSuffix = ".journal";
    return name.size() == kUninstallJournalPrefix.size() + kRunTagChars + kSuffix.size() &&
           name.starts_with(kUninstallJournalPrefix) && name.ends_with(kSuffix);
}

}  // namespace

// Changes nothing on the system. The entries keep the plan's order, which carryOut follows
// forwards and putBack backwards.
UninstallJournal journalFor(const UninstallPlan& plan, const InstallRecord& record,
                            const std::optional<AppsEntryValues>& appsEntry, const std::string& appsEntryName,
                            const std::string& asideFolder, const std::string& runTag) {
    UninstallJournal journal;
    journal.runTag = runTag;
    std::size_t moved = 0;
    for (const UninstallStep& step : plan.steps) {
        UninstallJournalEntry entry;
        switch (step.kind) {
            case Step::RemoveFile:
            case Step::RemoveLink: {
                // Only moves advance the counter: for the file a\x.txt, the folder a and the link
                // y.lnk, the copies' names begin with "1.x.txt" and "2.y.lnk".
                const std::string numbered = zeroPadded(++moved, 1) + "." + std::string(namePartOf(step.path));
                entry = {Kind::Move, step.path, pathInFolder(asideFolder, backupNameFor(numbered, runTag)), {}, {}, {}, {}};
                break;
            }
            case Step::RemoveFolder:
            case Step::RemoveProgramGroup: entry = {Kind::Folder, step.path, {}, {}, {}, {}, {}}; break;
            // record.locale is dereferenced without a check, so a plan may hold this step only
            // when the record has a locale value. The user and key come from the record, as the
            // step carries just the value's name.
            case Step::RemoveLocaleValue:
                // The plan removes the value only while it holds what setup wrote.
                entry = {Kind::LocaleValue, step.path, {}, record.user.sid, record.locale->key, record.locale->data, {}};
                break;
            case Step::RemoveAppsEntry:
                // This continues the loop over the steps, past the push_back below; a break would
                // journal an entry that was never filled in.
                if (!appsEntry) continue;
                entry = {Kind::AppsEntry, appsEntryName, {}, {}, {}, {}, *appsEntry};
                break;
        }
        journal.entries.push_back(std::move(entry));
    }
    return journal;
}

// Stops at the first failure and undoes nothing itself: runUninstall then hands the whole journal
// to putBack, which passes over the entries never reached.
std::optional<UninstallFailure> carryOut(UninstallPorts& ports, const UninstallJournal& journal, RunLog& log) {
    for (const UninstallJournalEntry& e : journal.entries)
        if (auto failure = carryOutOne(ports, e, log)) return failure;
    return std::nullopt;
}

// Backwards, because the plan removes files first and then folders deepest first: for A\B\f, A is
// made again before A\B, and both are there before f is moved back.
std::optional<UninstallFailure> putBack(UninstallPorts& ports, const UninstallJournal& journal, RunLog& log) {
    std::optional<UninstallFailure> first;
    // On past a failure: everything else that can be put back is.
    for (auto e = journal.entries.rbegin(); e != journal.entries.rend(); ++e)
        if (auto failure = putBackOne(ports, *e, log)) {
            log.note("could not put back {}: {}", {failure->subject, describe(failure->error)});
            // The caller gets only the first failure; later ones are found in the log alone.
            if (!first) first = failure;
        }
    return first;
}

// To be called only once the journal is deleted, as runUninstall does: putBack needs these copies,
// and without them a removed file cannot be restored.
std::vector<std::string> dropAsideCopies(FileSystem& fs, const UninstallJournal& journal, RunLog& log) {
    std::vector<std::string> left;
    for (const UninstallJournalEntry& e : journal.entries) {
        // A copy that is already gone is passed over, not counted as left.
        if (e.kind != Kind::Move || !fs.fileExists(e.aside)) continue;
        if (Outcome error = fs.deleteFile(e.aside)) {
            log.note("could not delete {} yet: {}", {e.aside, describe(*error)});
            left.push_back(e.aside);
        }
    }
    return left;
}

std::optional<UninstallFailure> undoStoppedUninstalls(UninstallPorts& ports, const std::string& journalFolder,
                                                       RunLog& log) {
    std::optional<UninstallFailure> first;
    // Each journal is undone on its own, so one that fails does not keep the others from being
    // tried.
    for (const std::string& name : ports.fs.filesIn(journalFolder)) {
        if (!isUninstallJournalName(name)) continue;
        const std::string path = pathInFolder(journalFolder, name);
        const std::optional<std::string> text = ports.fs.readFile(path);
        const std::optional<UninstallJournal> journal = text ? parseUninstallJournal(*text) : std::nullopt;
        // The tag inside must give back the very name the file has, so a journal that was renamed
        // or copied under another tag is not acted on, nor is one that cannot be read or parsed.
        if (!journal || uninstallJournalNameFor(journal->runTag) != name) {
            log.note("left alone: {} is no journal this program wrote", {path});
            continue;
        }
        log.note("undoing what a stopped uninstallation left, by {}", {path});
        std::optional<UninstallFailure> failure = putBack(ports, *journal, log);
        // Kept when something could not be put back: the next run tries again by it.
        if (!failure) failure = failed(path, ports.fs.deleteFile(path));
        // One failure is enough for prepareUninstall to end the new run as Failed before it reads
        // the record.
        if (failure && !first) first = failure;
    }
    return first;
}

}  // namespace installer
