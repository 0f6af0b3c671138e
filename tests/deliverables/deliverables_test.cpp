// Checks read from the built Windows files themselves: what the host binds to and what
// setup.exe carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "MyTools.hpp"
#include "package_check.hpp"
#include "page_align.hpp"
#include "pe_image.hpp"
#include "read_resources.hpp"
#include "version_info.hpp"

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// DLLs every Windows installation has; anything else would stop the program on a clean system.
bool isSystemDll(const std::string& dll) {
    static const std::set<std::string> system = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "ADVAPI32.DLL",
                                                 "SHELL32.DLL", "OLE32.DLL", "OLEAUT32.DLL", "COMCTL32.DLL",
                                                 "COMDLG32.DLL", "MSVCRT.DLL", "UUID.DLL", "SHLWAPI.DLL"};
    return system.count(installer::upperAscii(dll)) > 0;
}

TEST(Halvery, ExportsExactlyTheFourteenLookupsWithTheirOrdinals) {
    const pe::Image dll = pe::Image::load(HALVERY_CZ);
    EXPECT_TRUE(dll.isDll());
    EXPECT_EQ(dll.machine(), pe::kMachineI386);
    const auto exports = dll.exports();
    ASSERT_TRUE(exports.has_value());
    EXPECT_EQ(exports->moduleName, "Halvery.cz");
    EXPECT_EQ(exports->ordinalBase, 1u);
    EXPECT_EQ(exports->functionCount, 14u);
    const char* const names[] = {"ZdaRe111",  "ZdarzK111", "ZdaRe110",  "ZdarzK110", "ZdaRe101",
                                 "ZdarzK101", "ZdaRe100",  "ZdarzK100", "ZdaRe011",  "ZdarzK011",
                                 "ZdaRe010",  "ZdarzK010", "ZdaRe000",  "ZdarzK000"};
    ASSERT_EQ(exports->exports.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        const pe::Export& e = exports->exports[i];
        EXPECT_EQ(e.name, names[i]);
        EXPECT_EQ(e.ordinal, i + 1);
        EXPECT_TRUE(e.forwarder.empty()) << e.name;
        // Functions, not data: each export points into executable code.
        const pe::Section* section = dll.sectionAt(e.rva);
        ASSERT_NE(section, nullptr) << e.name;
        EXPECT_TRUE(section->characteristics & 0x20000000) << e.name << " lies in " << section->name;
    }
}

TEST(Halvery, ImportsNothing) {
    const pe::Image dll = pe::Image::load(HALVERY_CZ);
    EXPECT_TRUE(dll.imports().empty());
}

// What Windows shows in the library's properties: the package's version (the file list's last
// line, 1.05.000, is file version 1.5.0.0), the product, the company, a Czech description.
TEST(Halvery, CarriesThePackagesVersionAsWindowsShowsIt) {
    const pe::Image dll = pe::Image::load(HALVERY_CZ);
    const auto version = dll.resources(pe::ResourceId::fromId(pe::kRtVersion));
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].language, 1029);  // Czech
    const pe::VersionInfo info = pe::readVersionInfo(version[0].data);
    EXPECT_EQ(info.fileVersion, "1.5.0.0");
    EXPECT_EQ(info.productVersion, "1.5.0.0");
    EXPECT_EQ(info.fileFlags, 0u);
    EXPECT_EQ(info.tableKey, "040504E2");
    EXPECT_EQ(info.language, 0x0405);
    EXPECT_EQ(info.codePage, 1250);
    const std::map<std::string, std::string> expected = {
        {"CompanyName", "Morva"},
        {"FileDescription", "Texty ud\xC3\xA1lost\xC3\xAD \xC3\xBAst\xC5\x99" "eden Torvane"},
        {"FileVersion", "1.05.000"},
        {"InternalName", "Halvery"},
        {"LegalCopyright", "Copyright \xC2\xA9 Morva"},
        {"OriginalFilename", "Halvery.dll"},
        {"ProductName", "Holmar"},
        {"ProductVersion", "1.05.000"},
    };
    EXPECT_EQ(info.strings, expected);
    // The version is the package's, read from its one place.
    const auto list = installer::fileListOf(fileBytes(FILE_LIST));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->version, info.strings.at("FileVersion"));
}

// The library's code and data stay within 16 KiB; its version resource comes beside them.
TEST(Halvery, WithinSixteenKiBBesideItsResources) {
    const pe::Image dll = pe::Image::load(HALVERY_CZ);
    std::size_t resources = 0;
    for (const pe::Section& s : dll.sections())
        if (s.name == ".rsrc") resources += s.rawSize;
    EXPECT_GT(resources, 0u);
    EXPECT_LE(dll.fileSize() - resources, 16u * 1024);
}

// The company is one for every program the package ships.
TEST(Setup, NamesTheSameCompanyAsTheLibrary) {
    const auto company = [](const char* program) {
        const auto version = pe::Image::load(program).resources(pe::ResourceId::fromId(pe::kRtVersion));
        return version.empty() ? std::string() : pe::readVersionInfo(version[0].data).strings["CompanyName"];
    };
    EXPECT_EQ(company(SETUP_EXE), "Morva");
    EXPECT_EQ(company(HALVERY_CZ), "Morva");
}

TEST(Setup, CarriesExactlyTheListedFilesAsPolishRcdataResources) {
    const pe::Image setup = pe::Image::load(SETUP_EXE);
    EXPECT_EQ(setup.subsystem(), pe::kSubsystemWindowsGui);
    const auto listBytes = fileBytes(FILE_LIST);
    ASSERT_EQ(listBytes.size(), 95u);
    const auto list = installer::fileListOf(listBytes);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->files, (std::vector<std::string>{"Halvery.cz", "file.lst", "Q51_server.exe", "Holmar.cnt",
                                                     "Holmar.cz", "Holmar.exe", "HOLMAR.HLP"}));
    const std::set<std::string> expected{"HALVERY_CZ", "FILE_LST",   "Q51_SERVER_EXE", "HOLMAR_CNT",
                                         "HOLMAR_CZ",  "HOLMAR_EXE", "HOLMAR_HLP"};

    std::set<std::string> carried;
    for (const pe::Resource& r : setup.resources(pe::ResourceId::fromId(pe::kRtRcdata))) {
        EXPECT_TRUE(r.name.isName) << r.name.str();
        EXPECT_EQ(r.language, 1045) << r.name.str();
        EXPECT_TRUE(carried.insert(r.name.str()).second) << "twice: " << r.name.str();
        EXPECT_FALSE(r.data.empty()) << r.name.str();
    }
    EXPECT_EQ(carried, expected);
}

TEST(Setup, CarriesTheLibraryAndTheListByteForByte) {
    const pe::Image setup = pe::Image::load(SETUP_EXE);
    const auto rcdata = pe::ResourceId::fromId(pe::kRtRcdata);
    const auto halvery = setup.findResource(rcdata, pe::ResourceId::fromName("HALVERY_CZ"));
    ASSERT_TRUE(halvery.has_value());
    EXPECT_EQ(halvery->data, fileBytes(HALVERY_CZ));
    const auto list = setup.findResource(rcdata, pe::ResourceId::fromName("FILE_LST"));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->data, fileBytes(FILE_LIST));
}

TEST(Setup, CarriesBothAgreementsAsWritten) {
    const pe::Image setup = pe::Image::load(SETUP_EXE);
    const auto type = pe::ResourceId::fromName("AGREEMENT");
    EXPECT_EQ(setup.resources(type).size(), 2u);
    for (const auto& [name, file] : {std::pair{"LICENCJA_PL", LICENCE_DIR "/LicencjaPl.txt"},
                                     std::pair{"LICENCJA_EN", LICENCE_DIR "/LicencjaEn.txt"}}) {
        const auto agreement = setup.findResource(type, pe::ResourceId::fromName(name));
        ASSERT_TRUE(agreement.has_value()) << name;
        EXPECT_EQ(agreement->data, fileBytes(file)) << name;
    }
}

TEST(Setup, ImportsOnlySystemDlls) {
    for (const char* program : {SETUP_EXE, UNINSTALL_EXE, HOLMAR_STANDIN, Q51_STANDIN}) {
        for (const pe::Import& import : pe::Image::load(program).imports()) {
            const bool hostsLibrary = std::string(program) == HOLMAR_STANDIN && import.dll == "Halvery.dll";
            EXPECT_TRUE(hostsLibrary || isSystemDll(import.dll)) << program << " imports " << import.dll;
        }
    }
}

// The resources, which hold the payload, start on a page in the file as they do in memory, so
// that a loader maps the payload straight from the file rather than copying all of it in
// before the first window; the checksum still holds for the moved file. The twin too: it is
// the one Wine runs where 32-bit code cannot run.
TEST(Setup, ResourcesStartOnAPageOfTheFile) {
    constexpr std::uint32_t kPage = 4096;
    for (const char* program : {SETUP_EXE, SETUP_EXE_TWIN}) {
        const pe::Image setup = pe::Image::load(program);
        const pe::Section* resources = setup.sectionAt(setup.dataDirectory(pe::kDirResource).rva);
        ASSERT_NE(resources, nullptr) << program;
        EXPECT_GT(resources->rawSize, 0u) << program;
        EXPECT_EQ(resources->rawOffset % kPage, 0u) << program << ": the resources at " << resources->rawOffset;
        EXPECT_EQ(resources->virtualAddress % kPage, 0u) << program;
        const std::uint32_t stored = setup.checksum();
        EXPECT_NE(stored, 0u) << program;
        EXPECT_EQ(stored, pe::checksumOf(setup.bytes())) << program;
    }
}

// The width and height of a JPEG, from its first frame header.
std::pair<int, int> jpegSize(const std::vector<std::uint8_t>& jpeg) {
    for (std::size_t i = 2; i + 9 < jpeg.size();) {
        if (jpeg[i] != 0xFF) break;
        const std::uint8_t marker = jpeg[i + 1];
        const std::size_t length = std::size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
        if (marker >= 0xC0 && marker <= 0xC2)
            return {jpeg[i + 7] << 8 | jpeg[i + 8], jpeg[i + 5] << 8 | jpeg[i + 6]};
        i += 2 + length;
    }
    return {0, 0};
}

TEST(Setup, CarriesItsVersionManifestAndSidePicture) {
    const pe::Image setup = pe::Image::load(SETUP_EXE);
    const auto version = setup.resources(pe::ResourceId::fromId(pe::kRtVersion));
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].language, 1045);
    const std::string versionText(version[0].data.begin(), version[0].data.end());
    for (const char* ascii : {"CompanyName", "FileDescription", "InternalName"}) {
        std::string utf16;
        for (const char* c = ascii; *c; ++c) utf16 += std::string{*c, '\0'};
        EXPECT_NE(versionText.find(utf16), std::string::npos) << ascii;
    }
    // The fixed part: file version 1.0.0.19, product version 1.0.0.0, flagged as a pre-release.
    const auto fixed = versionText.find(std::string("\xBD\x04\xEF\xFE", 4));
    ASSERT_NE(fixed, std::string::npos);
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<std::uint8_t>(versionText[fixed + at + b]);
        return v;
    };
    EXPECT_EQ(word(8), 0x00010000u);   // file version 1.0
    EXPECT_EQ(word(12), 0x00000013u);  // .0.19
    EXPECT_EQ(word(16), 0x00010000u);  // product version 1.0
    EXPECT_EQ(word(20), 0x00000000u);  // .0.0
    EXPECT_TRUE(word(28) & 0x2u) << "VS_FF_PRERELEASE";

    const auto manifest = setup.resources(pe::ResourceId::fromId(pe::kRtManifest));
    ASSERT_EQ(manifest.size(), 1u);
    const std::string manifestText(manifest[0].data.begin(), manifest[0].data.end());
    EXPECT_NE(manifestText.find("level=\"requireAdministrator\""), std::string::npos);
    // Aware of each monitor's DPI: the windows are laid out for it, not stretched by the system.
    EXPECT_NE(manifestText.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifestText.find(">true/pm</dpiAware>"), std::string::npos);

    const auto picture = setup.findResource(pe::ResourceId::fromName("JPEG"), pe::ResourceId::fromName("SIDE_PICTURE"));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(jpegSize(picture->data), std::make_pair(214, 312));

    EXPECT_EQ(setup.resources(pe::ResourceId::fromId(14)).size(), 1u) << "the program's icon (RT_GROUP_ICON)";
}

// The resources of a built program by type and name, as the package check looks them up in
// the running one.
class ImageResources : public installer::TypedResources {
public:
    explicit ImageResources(const pe::Image& image) : image_(image) {}
    std::optional<installer::Bytes> find(const std::string& type, const std::string& name) const override {
        auto held = found_.find({type, name});
        if (held == found_.end()) {
            const auto typeId = type == installer::kRcdata ? pe::ResourceId::fromId(pe::kRtRcdata)
                                                           : pe::ResourceId::fromName(type);
            const auto resource = image_.findResource(typeId, pe::ResourceId::fromName(name));
            if (!resource) return std::nullopt;
            held = found_.emplace(std::pair{type, name}, resource->data).first;
        }
        return installer::Bytes(held->second);
    }

private:
    const pe::Image& image_;
    mutable std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> found_;
};

std::optional<std::vector<installer::Digest>> digestsOf(const pe::Image& setup) {
    const auto table = setup.findResource(pe::ResourceId::fromName(installer::kDigestType),
                                          pe::ResourceId::fromName(installer::kDigestName));
    if (!table) return std::nullopt;
    return installer::parseDigestTable(table->data);
}

// Every resource the installer reads is one the package check vouches for: the built table
// names it, with the size and CRC of what the program carries, and the check of the whole
// program finds nothing amiss. The table vouches for nothing else of the program's own.
TEST(Setup, ItsPackageCheckVouchesForEveryResourceItReads) {
    for (const char* program : {SETUP_EXE, SETUP_EXE_TWIN}) {
        const pe::Image setup = pe::Image::load(program);
        const auto digests = digestsOf(setup);
        ASSERT_TRUE(digests.has_value()) << program;
        const ImageResources resources(setup);
        const installer::Crc32 crc;
        std::set<std::pair<std::string, std::string>> read, checked;
        for (const installer::ReadResource& r : installer::kReadResources) {
            read.insert({r.type, r.name});
            const auto digest = std::find_if(digests->begin(), digests->end(), [&](const installer::Digest& d) {
                return d.type == r.type && d.name == r.name;
            });
            ASSERT_NE(digest, digests->end()) << program << ": " << r.type << " " << r.name << " is not checked";
            const auto bytes = resources.find(r.type, r.name);
            ASSERT_TRUE(bytes.has_value()) << program << ": " << r.type << " " << r.name << " is not carried";
            EXPECT_EQ(digest->size, bytes->size()) << r.name;
            EXPECT_EQ(digest->crc, crc(*bytes)) << r.name;
            EXPECT_FALSE(digest->fileName.empty()) << r.name;
        }
        for (const installer::Digest& d : *digests)
            if (d.type != installer::kRcdata) checked.insert({d.type, d.name});
        EXPECT_EQ(checked, read) << program;
        EXPECT_EQ(installer::firstDamaged(resources, "setup.exe"), std::nullopt) << program;
    }
}

// setup.exe carries the uninstaller of its own tree as it was built (and signed), a resource of
// its own beside the payload, which its file list does not name.
TEST(Uninstaller, SetupCarriesItByteForByte) {
    for (const auto& [setupPath, uninstallPath] : {std::pair{SETUP_EXE, UNINSTALL_EXE}, std::pair{SETUP_EXE_TWIN, UNINSTALL_EXE_TWIN}}) {
        const pe::Image setup = pe::Image::load(setupPath);
        const auto carried = setup.findResource(pe::ResourceId::fromName("PROGRAM"), pe::ResourceId::fromName("UNINSTALLER"));
        ASSERT_TRUE(carried.has_value()) << setupPath;
        EXPECT_EQ(carried->data, fileBytes(uninstallPath)) << setupPath;
        const auto rcdata = setup.findResource(pe::ResourceId::fromId(pe::kRtRcdata), pe::ResourceId::fromName("UNINSTALL_EXE"));
        EXPECT_FALSE(rcdata.has_value()) << setupPath << ": not a payload file";
    }
    const auto list = installer::fileListOf(fileBytes(FILE_LIST));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(std::count(list->files.begin(), list->files.end(), "uninstall.exe"), 0);
}

// Made as setup is: asks for administrator rights, lays itself out for each monitor's DPI,
// names one version in its manifest and its version resource, and tells Windows what it is.
TEST(Uninstaller, CarriesItsManifestAndVersion) {
    for (const char* program : {UNINSTALL_EXE, UNINSTALL_EXE_TWIN}) {
        const pe::Image uninstaller = pe::Image::load(program);
        EXPECT_FALSE(uninstaller.isDll()) << program;
        const auto manifest = uninstaller.resources(pe::ResourceId::fromId(pe::kRtManifest));
        ASSERT_EQ(manifest.size(), 1u) << program;
        const std::string manifestText(manifest[0].data.begin(), manifest[0].data.end());
        EXPECT_NE(manifestText.find("level=\"requireAdministrator\""), std::string::npos) << program;
        EXPECT_NE(manifestText.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos) << program;
        EXPECT_NE(manifestText.find("name=\"Morva.Holmar.Uninstall\" version=\"1.0.0.19\""), std::string::npos) << program;

        const auto version = uninstaller.resources(pe::ResourceId::fromId(pe::kRtVersion));
        ASSERT_EQ(version.size(), 1u) << program;
        const pe::VersionInfo info = pe::readVersionInfo(version[0].data);
        EXPECT_EQ(info.fileVersion, "1.0.0.19") << program;
        EXPECT_EQ(info.productVersion, "1.5.0.0") << program;
        EXPECT_EQ(info.fileFlags, 0u) << program;
        EXPECT_EQ(info.tableKey, "041504E2") << program;
        const std::map<std::string, std::string> expected = {
            {"CompanyName", "Morva"},
            {"FileDescription", "Deinstalacja programu Holmar"},
            {"FileVersion", "1.0.0.19"},
            {"InternalName", "Uninstall"},
            {"LegalCopyright", "Copyright \xC2\xA9 Morva"},
            {"OriginalFilename", "uninstall.exe"},
            {"ProductName", "Holmar"},
            {"ProductVersion", "1.05.000"},
        };
        EXPECT_EQ(info.strings, expected) << program;
        EXPECT_EQ(uninstaller.resources(pe::ResourceId::fromId(14)).size(), 1u) << program << ": its icon";
    }
}

// The manifest names the program by the version its version resource gives, in the fixed part
// and in the table alike; the product version agrees between the two as well. (Which version
// that is: CarriesItsVersionManifestAndSidePicture.)
TEST(Setup, ManifestAndVersionResourceGiveOneVersion) {
    for (const char* program : {SETUP_EXE, SETUP_EXE_TWIN}) {
        const pe::Image setup = pe::Image::load(program);
        const auto manifest = setup.resources(pe::ResourceId::fromId(pe::kRtManifest));
        ASSERT_EQ(manifest.size(), 1u) << program;
        const std::string manifestText(manifest[0].data.begin(), manifest[0].data.end());
        std::smatch identity;
        ASSERT_TRUE(std::regex_search(manifestText, identity,
                                      std::regex("<assemblyIdentity[^>]*\\sversion=\"([^\"]*)\"")))
            << program;
        const auto version = setup.resources(pe::ResourceId::fromId(pe::kRtVersion));
        ASSERT_EQ(version.size(), 1u) << program;
        const pe::VersionInfo info = pe::readVersionInfo(version[0].data);
        EXPECT_EQ(identity[1].str(), info.fileVersion) << program << ": the manifest against the fixed part";
        EXPECT_EQ(info.strings.at("FileVersion"), info.fileVersion) << program;
        EXPECT_EQ(info.strings.at("ProductVersion"), info.productVersion) << program;
    }
}

TEST(StandIns, TheHostStandInImportsAllFourteenLookupsByName) {
    std::set<std::string> imported;
    for (const pe::Import& import : pe::Image::load(HOLMAR_STANDIN).imports())
        if (import.dll == "Halvery.dll") imported.insert(import.functions.begin(), import.functions.end());
    EXPECT_EQ(imported.size(), 14u);
    for (const char* name : {"ZdarzK000", "ZdaRe000", "ZdarzK111", "ZdaRe111", "ZdarzK110"})
        EXPECT_TRUE(imported.count(name)) << name;
}

}  // namespace
