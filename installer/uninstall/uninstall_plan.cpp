// The uninstaller's decision: each recorded thing is removed only while it is still setup's,
// each folder only once nothing stays in it.
#include "uninstall_plan.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "MyTools.hpp"
#include "paths.hpp"
#include "same_name.hpp"

namespace installer {

namespace {

using Step = UninstallStep::Kind;
using Kept = KeptItem::Kind;
using Because = KeptItem::Because;

// Whether `name` lies somewhere below `folder`, both relative and folded.
bool liesBelow(std::string_view name, std::string_view folder) {
    // The size test comes first so that the index stays in range. "data\a.txt" lies below "data",
    // but "database\a.txt" does not, since a "b" stands where the backslash must be. A folder does
    // not lie below itself.
    return name.size() > folder.size() && name.starts_with(folder) && name[folder.size()] == '\\';
}

std::size_t depthOf(std::string_view name) { return std::size_t(std::count(name.begin(), name.end(), '\\')); }

// The folders setup made to hold its files: every folder part of a recorded name, folded.
std::set<std::string> foldersOfRecordedFiles(const InstallRecord& record) {
    std::set<std::string> folders;
    for (const RecordedFile& file : record.files) {
        const std::string name = foldedName(file.name);
        // "lang\de\x.dll" yields "lang" and then "lang\de"; a name without a backslash yields
        // nothing. The set absorbs the repeats from files that share a folder.
        for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
            folders.insert(name.substr(0, at));
    }
    return folders;
}

// Builds one plan from the record and the observed state, both held by reference, so they must
// outlive it. The parts share keptBelow_: the files and subfolders that stay are noted there, and
// the decisions on folders read it. It serves for a single call of plan(), which moves the result
// out.
class Planner {
public:
    Planner(const InstallRecord& record, const ObservedState& observed) : record_(record), observed_(observed) {}

    UninstallPlan plan() {
        if (observed_.folderExists) {
            // These three must run in this order: subfolders are judged by the files kept before
            // them, and the installation folder by everything kept in it.
            planFiles();
            planSubfolders();
            planInstallationFolder();
        }
        planLocaleValue();
        planLinks();
        // Added without a condition, so even when the folder is already gone the plan still clears
        // the entry.
        step(Step::RemoveAppsEntry, "");
        return std::move(plan_);
    }

private:
    void step(Step kind, std::string path) { plan_.steps.push_back({kind, std::move(path)}); }
    void keep(Kept kind, std::string path, Because because, std::string_view relative = {}) {
        // Only what lies in the installation folder counts here. A kept link or locale value lies
        // outside it and must not hold the folder back. Callers that keep a file or folder have to
        // pass its relative name, or holdsAnythingKept cannot match it to its parents.
        if (kind == Kept::File || kind == Kept::Folder) keptBelow_.push_back(foldedName(relative));
        plan_.kept.push_back({kind, std::move(path), because});
    }
    std::string inFolder(std::string_view relative) const { return pathInFolder(record_.folder, relative); }

    void planFiles() {
        std::map<std::string, const ObservedFile*> byName;
        // Keys are folded so that a recorded name finds its file whatever the letter case on disk.
        // The pointers lead into observed_.files, which does not change while the plan is made.
        for (const ObservedFile& file : observed_.files) byName.emplace(foldedName(file.name), &file);
        std::set<std::string> setups;
        for (const RecordedFile& recorded : record_.files) {
            const std::string folded = foldedName(recorded.name);
            // Entered before the file is judged, so that a changed or unreadable file is kept
            // once, for that reason, and not listed again below as not installed.
            setups.insert(folded);
            const auto found = byName.find(folded);
            if (found == byName.end()) continue;  // gone already
            const ObservedFile& file = *found->second;
            // Without a digest nothing shows that the file is still the one setup wrote, so it
            // stays.
            if (!file.content)
                keep(Kept::File, inFolder(file.name), Because::Unreadable, file.name);
            else if (*file.content != FileContent{recorded.size, recorded.digest})
                keep(Kept::File, inFolder(file.name), Because::Changed, file.name);
            else
                step(Step::RemoveFile, inFolder(file.name));
        }
        // The record goes with the files it names, after them: while any of them is left, it
        // still tells what they are.
        const std::string recordName = foldedName(kRecordFileName);
        if (const auto found = byName.find(recordName); found != byName.end())
            step(Step::RemoveFile, inFolder(found->second->name));
        // Keeps the record from being listed as a foreign file in the loop below, which would also
        // hold back the installation folder.
        setups.insert(recordName);
        for (const ObservedFile& file : observed_.files)
            if (!setups.contains(foldedName(file.name)))
                keep(Kept::File, inFolder(file.name), Because::NotInstalled, file.name);
    }

    bool holdsAnythingKept(std::string_view folded) const {
        return std::any_of(keptBelow_.begin(), keptBelow_.end(), [folded](const std::string& kept) { return liesBelow(kept, folded); });
    }

    void planSubfolders() {
        const std::set<std::string> setups = foldersOfRecordedFiles(record_);
        std::vector<const std::string*> deepestFirst;
        for (const std::string& folder : observed_.subfolders) deepestFirst.push_back(&folder);
        // Going deepest first settles a folder's children before the folder itself. If "a\b" is
        // kept, it is already in keptBelow_ when "a" is judged, and "a" stays as not empty. The
        // removal steps also come out child before parent, as removing empty folders requires.
        std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                         [](const std::string* a, const std::string* b) { return depthOf(*a) > depthOf(*b); });
        for (const std::string* folder : deepestFirst) {
            const std::string folded = foldedName(*folder);
            // A folder that no recorded name passes through stays even when it is empty, and so do
            // the folders above it.
            if (!setups.contains(folded))
                keep(Kept::Folder, inFolder(*folder), Because::NotInstalled, *folder);
            else if (holdsAnythingKept(folded))
                keep(Kept::Folder, inFolder(*folder), Because::NotEmpty, *folder);
            else
                step(Step::RemoveFolder, inFolder(*folder));
        }
    }

    void planInstallationFolder() {
        // The else branch adds to plan_.kept directly because the folder itself has no relative
        // name to note.
        if (keptBelow_.empty())
            step(Step::RemoveFolder, record_.folder);
        else
            plan_.kept.push_back({Kept::Folder, record_.folder, Because::NotEmpty});
    }

    void planLocaleValue() {
        // Both are dereferenced below. A value that is already gone needs neither a step nor a
        // mention.
        if (!record_.locale || !observed_.localeData) return;
        if (*observed_.localeData == record_.locale->data)
            step(Step::RemoveLocaleValue, record_.locale->valueName);
        else
            keep(Kept::LocaleValue, record_.locale->valueName, Because::Changed);
    }

    // A link is setup's while it starts this installation's program; the group goes only when
    // nothing is left in it.
    void planLinks() {
        const std::string program = pathInFolder(record_.folder, kProgramFileName);
        bool startMenuLinkStays = false;
        for (const ObservedLink* link : {&observed_.desktopLink, &observed_.startMenuLink}) {
            if (!link->exists) continue;
            // A link whose target could not be read has an empty target, so it fails this
            // comparison and is kept.
            if (sameName(link->target, program)) {
                step(Step::RemoveLink, link->path);
            } else {
                keep(Kept::Link, link->path, Because::PointsElsewhere);
                if (link == &observed_.startMenuLink) startMenuLinkStays = true;
            }
        }
        // programGroupHoldsOthers leaves our own link out of account, so a start menu link that
        // stays has to be tracked separately. If the group holds only that link and it points
        // elsewhere, the group stays too. The step comes after the link's own removal, which
        // empties the group.
        if (observed_.programGroupExists && !observed_.programGroupHoldsOthers && !startMenuLinkStays)
            step(Step::RemoveProgramGroup, observed_.programGroup);
    }

    const InstallRecord& record_;
    const ObservedState& observed_;
    UninstallPlan plan_;
    std::vector<std::string> keptBelow_;  // what stays in the folder, relative and folded
};

}  // namespace

UninstallPlan planUninstall(const InstallRecord& record, const ObservedState& observed) {
    return Planner(record, observed).plan();
}

}  // namespace installer
