// payload-rc --list FILE --from DIR [--fallback DIR] [--file NAME=PATH]... --out RC [--depfile D --target T]
//            [--digests TABLE [--check TYPE:NAME=PATH]...]
// Writes the resource script that embeds the package, or says what is wrong and fails. With
// --digests it also writes the table of the digests of the payload and of each checked
// resource (those the installer reads from its other resource script), embedded by the script.
#include <fstream>
#include <iostream>
#include <sstream>

#include "payload_plan.hpp"

int main(int argc, char** argv) {
    std::string listPath, payloadDir, fallbackDir, outPath, depfile, target, digestsPath;
    std::map<std::string, std::string> overrides;
    std::vector<payload::CheckedResource> checked;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--list") listPath = value;
        else if (option == "--from") payloadDir = value;
        else if (option == "--out") outPath = value;
        else if (option == "--fallback") fallbackDir = value;
        else if (option == "--depfile") depfile = value;
        else if (option == "--target") target = value;
        else if (option == "--digests") digestsPath = value;
        else if (option == "--check" && payload::checkedResourceOf(value))
            checked.push_back(*payload::checkedResourceOf(value));
        else if (option == "--file" && value.find('=') != std::string::npos)
            overrides[value.substr(0, value.find('='))] = value.substr(value.find('=') + 1);
        else {
            std::cerr << "payload-rc: unknown option " << option << '\n';
            return 2;
        }
    }
    if (listPath.empty() || payloadDir.empty() || outPath.empty()) {
        std::cerr << "usage: payload-rc --list FILE --from DIR [--fallback DIR] [--file NAME=PATH]... --out RC"
                     " [--depfile D --target T] [--digests TABLE [--check TYPE:NAME=PATH]...]\n";
        return 2;
    }
    std::ifstream list(listPath, std::ios::binary);
    if (!list) {
        std::cerr << "payload-rc: cannot read the file list " << listPath << '\n';
        return 1;
    }
    std::ostringstream bytes;
    bytes << list.rdbuf();
    const payload::Plan plan = payload::makePlan(bytes.str(), listPath, payloadDir, fallbackDir, overrides);
    if (!plan.errors.empty()) {
        std::cerr << "payload-rc: the package cannot be built from " << listPath << ":\n";
        for (const std::string& e : plan.errors) std::cerr << "  " << e << '\n';
        return 1;
    }
    std::cout << payload::sourceNote(plan, payloadDir, fallbackDir);
    if (!digestsPath.empty()) {
        std::vector<std::string> errors;
        const auto digests = payload::digestsOf(plan, checked, errors);
        std::ofstream table(digestsPath, std::ios::binary);
        table << installer::digestTable(digests);
        if (!table.flush()) errors.push_back("cannot write " + digestsPath);
        if (!errors.empty()) {
            for (const std::string& e : errors) std::cerr << "payload-rc: " << e << '\n';
            return 1;
        }
    }
    if (!depfile.empty()) {
        std::ofstream dep(depfile, std::ios::binary);
        dep << payload::dependencyRule(plan, target.empty() ? outPath : target);
    }
    std::ofstream out(outPath, std::ios::binary);
    out << payload::resourceScript(plan, digestsPath);
    if (!out.flush()) {
        std::cerr << "payload-rc: cannot write " << outPath << '\n';
        return 1;
    }
    return 0;
}
