// The installation run's test bench: the package, the fakes wired to one run, and helpers
// for reading the call log. Shared by the run's tests, each file one concern of the run.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "MyTools.hpp"
#include "fakes.hpp"
#include "install_run.hpp"

namespace runbench {

using Lines = std::vector<std::string>;
inline const std::string kTarget = "C:\\target";
inline const Lines kPayload{"Halvery.cz", "file.lst", "Q51_server.exe", "Holmar.cnt", "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"};

inline const std::string kRunTag = "0000abcd";

inline std::string at(const std::string& name) { return kTarget + "\\" + name; }

// The log entries that start with one of the prefixes, in order.
inline Lines only(const Lines& log, std::initializer_list<std::string> prefixes) {
    Lines kept;
    for (const std::string& entry : log)
        for (const std::string& p : prefixes)
            if (entry.rfind(p, 0) == 0) {
                kept.push_back(entry);
                break;
            }
    return kept;
}

// The package: the list of kPayload with its version line; each file holds its own name.
inline fakes::Resources packageResources() {
    fakes::Resources resources;
    std::string list;
    for (const std::string& name : kPayload) list += name + "\r\n";
    resources.add(installer::resourceNameFor("file.lst"), list + "1.05.000");
    for (const std::string& name : kPayload)
        if (name != "file.lst") resources.add(installer::resourceNameFor(name), name);
    return resources;
}

// The window, the folder and the registry share the file system's log.
struct Installer {
    fakes::Resources resources = packageResources();
    fakes::FileSystem fs;
    fakes::RunWindow window{fs.log};
    fakes::Registry registry{fs.log};
    fakes::Log runLog;
    fakes::Digester digester;
    fakes::Clock clock;
    fakes::StoppedUninstalls stoppedUninstalls;
    installer::InstallationRun run{resources, fs, registry, installer::RecordSources{digester, clock, fakes::kUser, fakes::kUninstallerBytes, stoppedUninstalls}, window, runLog, kRunTag};

    std::optional<int> click(int item, const std::string& folder = kTarget) {
        return run.BtnDalejClick(*installer::variantFor(item), folder);
    }
    void cannotWrite(const std::string& name) { fs.readOnly.insert(at(name)); }
    bool has(const std::string& name) const { return fs.files.count(at(name)) > 0; }
    std::string content(const std::string& name) const { return fs.text(at(name)); }
};

inline Lines joined(Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace runbench
