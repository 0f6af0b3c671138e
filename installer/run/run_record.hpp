// The install record of a run: what its commit leaves in the folder and the registry, built
// before the commit so that the record is put in place with the files it names.
#pragma once

#include <optional>
#include <string>

#include "file_list.hpp"
#include "install_record.hpp"
#include "install_transaction.hpp"
#include "ports.hpp"
#include "product_names.hpp"
#include "variant.hpp"

namespace installer {

// What the run records the installation by beside the package: the digests, the date of the
// Apps & features entry, the account whose settings get the locale value and the links, and the
// uninstaller the entry starts, which setup carries apart from the payload.
struct RecordSources {
    Digester& digester;
    Clock& clock;
    RecordedUser user;
    Bytes uninstaller;
    // Undoes what an uninstall stopped part way left beside the folder before the run writes.
    StoppedUninstalls& stoppedUninstalls;
};

// The record of `plan` carried out in `folder` (canonical): every file it puts in place under
// the name it has once the renames are done, with the size and digest of the bytes it writes
// (the payload's resource, or the uninstaller's bytes for kUninstallerFileName), and the locale
// value when the plan writes one. A failure names the file whose digest could not be had, or
// whose resource is missing.
[[nodiscard]] std::optional<StepFailure> recordOfCommit(const ResourceStore& resources, const FileList& list,
                                                        const CommitPlan& plan, Edition edition,
                                                        const std::string& folder, const RecordSources& sources,
                                                        InstallRecord& record);

}  // namespace installer
