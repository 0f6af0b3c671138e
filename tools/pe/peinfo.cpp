// peinfo: print what a Windows PE file (32- or 64-bit) contains.
//
//   peinfo FILE                  headers, sections, imports, exports, resources, version
//   peinfo --rcdata-total FILE   sum of the sizes of all RCDATA resources (decimal)
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "pe_image.hpp"
#include "version_info.hpp"

namespace {

// Writes to stderr, so stdout carries nothing but results even when the arguments are wrong; main
// then exits with 2.
void usage() {
    std::fprintf(stderr,
                 "usage: peinfo FILE\n"
                 "       peinfo --rcdata-total FILE\n");
}

// Predefined numeric types print by name, so id 10 becomes "RCDATA". An id that resourceTypeName
// answers with an empty string falls through to str() and prints as "#<id>", while a named type
// prints its stored name.
std::string typeLabel(const pe::ResourceId& type) {
    if (!type.isName) {
        const std::string known = pe::resourceTypeName(type.id);
        if (!known.empty()) return known;
    }
    return type.str();
}

// Prints while it parses: imports, exports, resources and version data are each decoded just
// before their own lines. A pe::Error from a later part therefore leaves the earlier lines on
// stdout, and main adds the reason on stderr.
void printInfo(const std::string& path, const pe::Image& img) {
    std::printf("file: %s\n", path.c_str());
    std::printf("size: %zu\n", img.fileSize());
    const std::string machine = pe::machineName(img.machine());
    std::printf("machine: %s (0x%04x)\n", machine.empty() ? "unknown" : machine.c_str(), img.machine());
    const char* subsystem = img.subsystem() == pe::kSubsystemWindowsGui   ? "GUI"
                            : img.subsystem() == pe::kSubsystemWindowsCui ? "console"
                                                                          : "other";
    std::printf("subsystem: %s (%u)\n", subsystem, img.subsystem());
    std::printf("dll: %s\n", img.isDll() ? "yes" : "no");
    // The 08 is a minimum width, not a limit: 0x400000 prints as 0x00400000, and a 64-bit base
    // such as 0x140000000 keeps all nine digits.
    std::printf("image base: 0x%08" PRIx64 "%s\n", img.imageBase(), img.isPe32Plus() ? " (PE32+)" : "");
    std::printf("entry point: 0x%08" PRIx32 "\n", img.entryPoint());

    std::printf("sections: %zu\n", img.sections().size());
    for (const pe::Section& s : img.sections())
        std::printf("  %-16s va=0x%08" PRIx32 " vsize=0x%08" PRIx32 " raw=0x%08" PRIx32
                    " rawsize=0x%08" PRIx32 " flags=0x%08" PRIx32 "\n",
                    s.name.c_str(), s.virtualAddress, s.virtualSize, s.rawOffset, s.rawSize,
                    s.characteristics);

    const auto imports = img.imports();
    std::printf("imports: %zu\n", imports.size());
    for (const pe::Import& imp : imports) {
        std::printf("  %s:", imp.dll.c_str());
        // The comma goes before every function but the first, giving "a.dll: f, #12" with no
        // trailing separator.
        for (size_t i = 0; i < imp.functions.size(); ++i)
            std::printf("%s %s", i ? "," : "", imp.functions[i].c_str());
        std::printf("\n");
    }

    // An empty optional means there is no export directory. A directory without usable entries
    // still takes this branch and prints "exports: 0".
    if (const auto exp = img.exports()) {
        std::printf("exports: %zu\n", exp->exports.size());
        std::printf("  module: %s\n", exp->moduleName.c_str());
        std::printf("  base: %" PRIu32 "\n", exp->ordinalBase);
        for (const pe::Export& e : exp->exports) {
            std::printf("  %5u %-32s 0x%08" PRIx32, e.ordinal,
                        e.name.empty() ? "(ordinal only)" : e.name.c_str(), e.rva);
            if (!e.forwarder.empty()) std::printf(" -> %s", e.forwarder.c_str());
            std::printf("\n");
        }
    } else {
        std::printf("exports: none\n");
    }

    const auto resources = img.resources();
    std::printf("resources: %zu\n", resources.size());
    for (const pe::Resource& r : resources)
        std::printf("  %s/%s/%u size=%zu\n", typeLabel(r.type).c_str(), r.name.str().c_str(),
                    r.language, r.data.size());

    // Only the first version resource is shown, and the empty check must come before versions[0]
    // is read. That check returns from the function, so output added below it would be skipped for
    // files without version data.
    const auto versions = img.resources(pe::ResourceId::fromId(pe::kRtVersion));
    if (versions.empty()) {
        std::printf("version: none\n");
        return;
    }
    const pe::VersionInfo v = pe::readVersionInfo(versions[0].data);
    std::printf("version: file %s, product %s, flags 0x%" PRIx32 ", language %u, code page %u\n",
                v.fileVersion.c_str(), v.productVersion.c_str(), v.fileFlags, v.language, v.codePage);
    std::printf("  table %s\n", v.tableKey.c_str());
    for (const auto& [key, value] : v.strings) std::printf("  %s: %s\n", key.c_str(), value.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    bool rcdataTotal = false;
    std::string path;
    // A lone argument starting with a dash goes to usage instead of being opened as a file;
    // "./-name" still reaches such a file.
    if (argc == 2 && argv[1][0] != '-') {
        path = argv[1];
    } else if (argc == 3 && std::strcmp(argv[1], "--rcdata-total") == 0) {
        rcdataTotal = true;
        path = argv[2];
    } else {
        usage();
        return 2;
    }

    try {
        const pe::Image img = pe::Image::load(path);
        if (rcdataTotal) {
            // Prints the bare sum for use by scripts: resources of 100 and 28 bytes give 128, and
            // a file with no RCDATA gives 0 with exit status 0.
            uint64_t total = 0;
            for (const pe::Resource& r : img.resources(pe::ResourceId::fromId(pe::kRtRcdata)))
                total += r.data.size();
            std::printf("%" PRIu64 "\n", total);
        } else {
            printInfo(path, img);
        }
    } catch (const pe::Error& e) {
        // rfind with position 0 can match only at the start, so it serves as a prefix test.
        const std::string msg = e.what();
        // Errors from load() already name the file; later ones do not.
        if (msg.rfind(path + ": ", 0) == 0) std::fprintf(stderr, "peinfo: %s\n", msg.c_str());
        else std::fprintf(stderr, "peinfo: %s: %s\n", path.c_str(), msg.c_str());
        return 1;
    }
    return 0;
}
