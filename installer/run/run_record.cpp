// The install record from the commit plan and the package's bytes.
#include "run_record.hpp"

#include "apps_entry.hpp"
#include "paths.hpp"
#include "same_name.hpp"

namespace installer {

std::optional<StepFailure> recordOfCommit(const ResourceStore& resources, const FileList& list, const CommitPlan& plan,
                                          Edition edition, const std::string& folder, const RecordSources& sources,
                                          InstallRecord& record) {
    record = InstallRecord{};
    record.packageName = kPackageName;
    record.packageVersion = list.version;
    record.variant = edition == Edition::Czech ? RecordedVariant::Czech : RecordedVariant::Polish;
    record.folder = folder;
    record.user = sources.user;
    for (const std::string& placed : plan.place) {
        // The uninstaller finds the file under the name it ends with: a renamed module is
        // Holmar.dll on the disk, not Holmar.cz.
        std::string finalName = placed;
        for (const auto& [from, to] : plan.renames)
            if (sameName(from, finalName)) finalName = to;
        const auto bytes = sameName(placed, kUninstallerFileName) ? std::optional<Bytes>(sources.uninstaller)
                                                                   : resources.find(resourceNameFor(placed));
        if (!bytes)
            return StepFailure{StepFailure::Step::Write, pathInFolder(folder, placed), {},
                               {kResourceNotFound, "Resource " + resourceNameFor(placed) + " not found"}};
        std::string digest;
        if (Outcome error = sources.digester.sha256(*bytes, digest))
            return StepFailure{StepFailure::Step::Write, pathInFolder(folder, kRecordFileName), {}, *error};
        record.files.push_back({finalName, bytes->size(), digest});
    }
    if (plan.locale) record.locale = RecordedLocaleValue{plan.locale->key, plan.locale->name, plan.locale->data};
    return std::nullopt;
}

}  // namespace installer
