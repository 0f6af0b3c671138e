// What the uninstall plan decides from: the installation as it is now, gathered through the
// ports. A reading the system refuses is a failure of the run, never taken for an empty folder
// or a missing thing, since the plan removes a folder it believes empty.
#pragma once

#include <string>
#include <variant>

#include "install_record.hpp"
#include "ports.hpp"
#include "run_log.hpp"
#include "uninstall_plan.hpp"
#include "uninstall_ports.hpp"

namespace installer {

// What could not be read, and the system's error.
struct ObservationFailure {
    std::string subject;  // the folder, the value's name or the link that could not be read
    SystemError error;
    friend bool operator==(const ObservationFailure&, const ObservationFailure&) = default;
};

using Observation = std::variant<ObservedState, ObservationFailure>;

// The link file setup names after its program, in the desktop and in the group.
std::string programLinkName();  // "Holmar.lnk"

// Every file and folder under the record's folder, the digests of the recorded files, the
// locale value of the recorded user, the links in that user's desktop and Start menu, and
// whether the group holds anything besides our link.
Observation observeInstallation(const InstallRecord& record, const FileSystem& fs, const UninstallFiles& files,
                                const UserSettings& settings, RunLog& log);

}  // namespace installer
