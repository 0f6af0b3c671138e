// payload-rc --list FILE --from DIR [--fallback DIR] [--file NAME=PATH]... --out RC [--depfile D --target T]
// Writes the resource script that embeds the package, or says what is wrong and fails.
#include <fstream>
#include <iostream>
#include <sstream>

#include "payload_plan.hpp"

int main(int argc, char** argv) {
    std::string listPath, payloadDir, fallbackDir, outPath, depfile, target;
    std::map<std::string, std::string> overrides;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--list") listPath = value;
        else if (option == "--from") payloadDir = value;
        else if (option == "--out") outPath = value;
        else if (option == "--fallback") fallbackDir = value;
        else if (option == "--depfile") depfile = value;
        else if (option == "--target") target = value;
        else if (option == "--file" && value.find('=') != std::string::npos)
            overrides[value.substr(0, value.find('='))] = value.substr(value.find('=') + 1);
        else {
            std::cerr << "payload-rc: unknown option " << option << '\n';
            return 2;
        }
    }
    if (listPath.empty() || payloadDir.empty() || outPath.empty()) {
        std::cerr << "usage: payload-rc --list FILE --from DIR [--fallback DIR] [--file NAME=PATH]... --out RC"
                     " [--depfile D --target T]\n";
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
    if (!depfile.empty()) {
        std::ofstream dep(depfile, std::ios::binary);
        dep << payload::dependencyRule(plan, target.empty() ? outPath : target);
    }
    std::ofstream out(outPath, std::ios::binary);
    out << payload::resourceScript(plan);
    if (!out.flush()) {
        std::cerr << "payload-rc: cannot write " << outPath << '\n';
        return 1;
    }
    return 0;
}
