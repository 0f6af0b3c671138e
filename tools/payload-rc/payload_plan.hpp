// From the file list to the resources that carry the package: which file goes into which
// resource, checked before anything is built.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "package_check.hpp"

namespace payload {

struct Item {
    std::string listedName;    // as the list names it, relative to the target folder
    std::string resourceName;  // in capitals, as stored
    std::string sourcePath;    // the file the build embeds
};

struct Plan {
    std::vector<Item> items;    // the list itself first, then the listed files in order
    std::vector<std::string> errors;
    bool usesFallback = false;  // the delivered files were absent: the stand-ins went in
};

// listBytes: the file list; listPath: where it lies; payloadDir: where the delivered files are;
// fallbackDir: the stand-ins, used when payloadDir holds none of the listed files (empty: a
// release build, which demands the delivered files);
// overrides: listed name -> path of a file the build makes itself (the library).
Plan makePlan(const std::string& listBytes, const std::string& listPath, const std::string& payloadDir,
              const std::string& fallbackDir, const std::map<std::string, std::string>& overrides);

// A resource the installer reads besides the payload (made by another resource script),
// given to the tool as TYPE:NAME=PATH so that its digest is recorded with the payload's.
struct CheckedResource {
    std::string type, name, path;
};
// Nothing when the text is not TYPE:NAME=PATH with a type and a name the digest table can hold.
std::optional<CheckedResource> checkedResourceOf(const std::string& text);

// The digest of every resource of the plan and of each checked one, in that order, from the
// files the build embeds; a read error is added to errors.
std::vector<installer::Digest> digestsOf(const Plan& plan, const std::vector<CheckedResource>& checked,
                                       std::vector<std::string>& errors);

// The script of the plan's resources; with digestsPath, also the resource of the digest table
// lying there.
std::string resourceScript(const Plan& plan, const std::string& digestsPath = {});

// What the build says about where the payload came from; the stand-ins in words no one
// misses.
std::string sourceNote(const Plan& plan, const std::string& payloadDir, const std::string& fallbackDir);

// A make rule naming every embedded file, so the resources are rebuilt when one changes.
std::string dependencyRule(const Plan& plan, const std::string& target);

}  // namespace payload
