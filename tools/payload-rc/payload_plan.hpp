// From the file list to the resources that carry the package: which file goes into which
// resource, checked before anything is built.
#pragma once

#include <map>
#include <string>
#include <vector>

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

std::string resourceScript(const Plan& plan);

// What the build says about where the payload came from; the stand-ins in words no one
// misses.
std::string sourceNote(const Plan& plan, const std::string& payloadDir, const std::string& fallbackDir);

// A make rule naming every embedded file, so the resources are rebuilt when one changes.
std::string dependencyRule(const Plan& plan, const std::string& target);

}  // namespace payload
