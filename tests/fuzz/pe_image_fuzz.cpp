// The PE reader of the build's checks, peinfo and page-align: any bytes give an image whose every
// part reads (its version resource too), or pe::Error, and nothing is read out of bounds; any other exception (a length
// error, an allocation a forged size asked for) escapes and counts as a failure. An image that
// page-align moves reads again, with the section on a page of the file.
#include <cstdint>
#include <vector>

#include "fuzz_check.hpp"
#include "page_align.hpp"
#include "pe_image.hpp"
#include "version_info.hpp"

namespace {

void readEverything(const pe::Image& image) {
    for (const pe::Section& s : image.sections()) {
        image.sectionAt(s.virtualAddress);
        image.rvaToOffset(s.virtualAddress);
    }
    for (std::size_t i = 0; i < 16; ++i) image.dataDirectory(i);
    image.exports();
    image.imports();
    for (const pe::Resource& r : image.resources()) r.type.str();
    image.findResource(pe::ResourceId::fromId(pe::kRtRcdata), pe::ResourceId::fromName("FILE_LST"));
    image.baseRelocations();
    image.stringAt(image.entryPoint());
    image.mapAt(0x10000000);
}

template <typename Step>
void orRefusal(Step step) {
    try {
        step();
    } catch (const pe::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    orRefusal([&] {
        const pe::Image image(bytes);
        // Each part on its own: a refusal of one must not hide the others.
        orRefusal([&] { image.exports(); });
        orRefusal([&] { image.imports(); });
        orRefusal([&] { image.resources(); });
        orRefusal([&] { image.baseRelocations(); });
        orRefusal([&] { readEverything(image); });
        orRefusal([&] {
            for (const pe::Resource& r : image.resources(pe::ResourceId::fromId(pe::kRtVersion)))
                orRefusal([&] { pe::readVersionInfo(r.data); });
        });
    });
    orRefusal([&] {
        const std::vector<std::uint8_t> moved = pe::pageAlignSection(bytes, ".rsrc");
        const pe::Image image(moved);
        bool found = false;
        for (const pe::Section& s : image.sections())
            if (s.name == ".rsrc" && s.rawSize != 0) found = s.rawOffset % 4096 == 0;
        FUZZ_REQUIRE(found);
    });
    return 0;
}
