// Gathering the installation's state: the folder walked through its listings, the recorded
// files read for their digests, the value and the links asked of the recorded user's settings.
#include "uninstall_observe.hpp"

#include <set>

#include "MyTools.hpp"
#include "paths.hpp"
#include "same_name.hpp"

namespace installer {

namespace {

// Walks the folder one listing at a time, so that a listing that fails stops the walk with its
// error instead of leaving out what it would have shown.
class FolderWalk {
public:
    FolderWalk(const UninstallFiles& files, const std::string& root) : files_(files), root_(root) {}

    std::optional<ObservationFailure> walk(std::vector<std::string>& fileNames, std::vector<std::string>& folders) {
        std::vector<std::string> pending{""};
        while (!pending.empty()) {
            const std::string relative = pending.back();
            pending.pop_back();
            const std::string folder = relative.empty() ? root_ : pathInFolder(root_, relative);
            const Reading<FolderListing> listing = files_.list(folder);
            if (listing.error) return ObservationFailure{folder, *listing.error};
            if (!listing.found) return ObservationFailure{folder, kListingMissing};
            for (const std::string& name : listing.found->files) fileNames.push_back(joined(relative, name));
            for (const std::string& name : listing.found->folders) {
                folders.push_back(joined(relative, name));
                pending.push_back(folders.back());
            }
        }
        return std::nullopt;
    }

private:
    // A folder that vanished while it was walked: what the system says of a path not found.
    static inline const SystemError kListingMissing{3, "The system cannot find the path specified."};
    static std::string joined(const std::string& relative, const std::string& name) {
        return relative.empty() ? name : relative + "\\" + name;
    }
    const UninstallFiles& files_;
    const std::string& root_;
};

bool isRecorded(const InstallRecord& record, const std::string& name) {
    for (const RecordedFile& file : record.files)
        if (sameName(file.name, name)) return true;
    return false;
}

// A link of the recorded user's: where it would be, whether it is there and where it points.
ObservedLink observeLink(const FileSystem& fs, const UninstallFiles& files, const std::string& path, RunLog& log) {
    ObservedLink link;
    link.path = path;
    link.exists = fs.fileExists(path);
    if (!link.exists) return link;
    const Reading<std::string> target = files.linkTarget(path);
    // A link that cannot be read keeps an empty target: it does not start our program as far as
    // anyone can tell, so it stays.
    if (target.error)
        log.note("could not read the link {}: {}", {path, describe(*target.error)});
    else if (target.found)
        link.target = *target.found;
    return link;
}

}  // namespace

std::string programLinkName() { return FileNameWithoutExt(kProgramFileName) + ".lnk"; }

Observation observeInstallation(const InstallRecord& record, const FileSystem& fs, const UninstallFiles& files,
                                const UserSettings& settings, RunLog& log) {
    ObservedState state;
    state.folderExists = fs.folderExists(record.folder);
    if (state.folderExists) {
        std::vector<std::string> names;
        if (auto failure = FolderWalk(files, record.folder).walk(names, state.subfolders)) return *failure;
        for (const std::string& name : names) {
            ObservedFile file{name, std::nullopt};
            if (isRecorded(record, name)) {
                const Reading<FileDigest> digest = files.digest(pathInFolder(record.folder, name));
                if (digest.error)
                    log.note("could not read {}: {}", {pathInFolder(record.folder, name), describe(*digest.error)});
                else if (digest.found)
                    file.content = FileContent{digest.found->size, digest.found->sha256};
            }
            state.files.push_back(std::move(file));
        }
    }

    if (record.locale) {
        const Reading<std::string> data = settings.readString(record.user.sid, record.locale->key, record.locale->valueName);
        if (data.error) return ObservationFailure{record.locale->valueName, *data.error};
        state.localeData = data.found;
    }

    const Reading<std::string> desktop = settings.shellFolder(record.user.sid, ShellFolder::Desktop);
    if (desktop.error) return ObservationFailure{"Desktop", *desktop.error};
    if (desktop.found) state.desktopLink = observeLink(fs, files, pathInFolder(*desktop.found, programLinkName()), log);

    const Reading<std::string> programs = settings.shellFolder(record.user.sid, ShellFolder::Programs);
    if (programs.error) return ObservationFailure{"Programs", *programs.error};
    if (programs.found) {
        state.programGroup = pathInFolder(*programs.found, kProgramGroup);
        state.startMenuLink = observeLink(fs, files, pathInFolder(state.programGroup, programLinkName()), log);
        state.programGroupExists = fs.folderExists(state.programGroup);
        if (state.programGroupExists) {
            const Reading<FolderListing> group = files.list(state.programGroup);
            if (group.error) return ObservationFailure{state.programGroup, *group.error};
            if (!group.found) state.programGroupExists = false;  // gone since it was asked
            if (group.found) {
                bool others = !group.found->folders.empty();
                for (const std::string& name : group.found->files) others = others || !sameName(name, programLinkName());
                state.programGroupHoldsOthers = others;
            }
        }
    }
    return state;
}

}  // namespace installer
