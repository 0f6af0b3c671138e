// Reader for Windows PE images, 32-bit (PE32) and 64-bit (PE32+), portable to any host.
//
// The whole file is held in memory; every structure is read through bounds-checked
// accessors, so a truncated or corrupt file raises pe::Error with a readable reason
// instead of reading outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace pe {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// COFF machine types.
constexpr uint16_t kMachineI386 = 0x014c;
constexpr uint16_t kMachineAmd64 = 0x8664;
constexpr uint16_t kMachineArmNt = 0x01c4;
constexpr uint16_t kMachineArm64 = 0xaa64;

// Optional header subsystems.
constexpr uint16_t kSubsystemWindowsGui = 2;
constexpr uint16_t kSubsystemWindowsCui = 3;

// COFF characteristics.
constexpr uint16_t kFileRelocsStripped = 0x0001;
constexpr uint16_t kFileExecutableImage = 0x0002;
constexpr uint16_t kFile32BitMachine = 0x0100;
constexpr uint16_t kFileDll = 0x2000;

// Data directory indexes.
constexpr size_t kDirExport = 0;
constexpr size_t kDirImport = 1;
constexpr size_t kDirResource = 2;
constexpr size_t kDirBaseReloc = 5;
constexpr size_t kDirSecurity = 4;  // the certificate table: a file offset, not an RVA
constexpr size_t kDirDebug = 6;
constexpr size_t kDirTls = 9;
constexpr size_t kDirIat = 12;
constexpr size_t kDirDelayImport = 13;

// Section characteristics: memory permissions.
constexpr uint32_t kSectionExecute = 0x20000000;
constexpr uint32_t kSectionRead = 0x40000000;
constexpr uint32_t kSectionWrite = 0x80000000;

// Base relocation types (the high 4 bits of an entry).
constexpr uint8_t kRelocAbsolute = 0;  // padding, changes nothing
constexpr uint8_t kRelocHighLow = 3;   // a 32-bit address

// The largest SizeOfImage mapAt lays out (a corrupt header cannot ask for gigabytes).
constexpr uint32_t kMaxMappedImage = 64u << 20;

// Predefined resource types.
constexpr uint16_t kRtCursor = 1;
constexpr uint16_t kRtBitmap = 2;
constexpr uint16_t kRtIcon = 3;
constexpr uint16_t kRtMenu = 4;
constexpr uint16_t kRtDialog = 5;
constexpr uint16_t kRtString = 6;
constexpr uint16_t kRtFontDir = 7;
constexpr uint16_t kRtFont = 8;
constexpr uint16_t kRtAccelerator = 9;
constexpr uint16_t kRtRcdata = 10;
constexpr uint16_t kRtMessageTable = 11;
constexpr uint16_t kRtGroupCursor = 12;
constexpr uint16_t kRtGroupIcon = 14;
constexpr uint16_t kRtVersion = 16;
constexpr uint16_t kRtDlgInclude = 17;
constexpr uint16_t kRtPlugPlay = 19;
constexpr uint16_t kRtVxd = 20;
constexpr uint16_t kRtAniCursor = 21;
constexpr uint16_t kRtAniIcon = 22;
constexpr uint16_t kRtHtml = 23;
constexpr uint16_t kRtManifest = 24;

// Limits of the resource walk (a corrupt tree cannot make it loop or explode).
constexpr size_t kMaxResourceEntries = 65536;

struct Section {
    std::string name;  // long "/N" names are resolved through the COFF string table when present
    uint32_t virtualAddress = 0, virtualSize = 0, rawOffset = 0, rawSize = 0;
    uint32_t characteristics = 0;
};

struct Export {
    std::string name;  // empty for an ordinal-only export
    uint16_t ordinal = 0;
    uint32_t rva = 0;
    std::string forwarder;  // "DLL.Function" when the export is forwarded (rva then points at it)
};

struct ExportDirectory {
    std::string moduleName;
    uint32_t ordinalBase = 0;
    uint32_t functionCount = 0;    // NumberOfFunctions, including unused (zero) slots
    std::vector<Export> exports;   // sorted by ordinal; unused (zero RVA) slots are omitted;
                                   // a function with several names appears once per name
};

struct Import {
    std::string dll;
    std::vector<std::string> functions;  // by-ordinal imports as "#123"
};

struct ResourceId {
    bool isName = false;
    uint16_t id = 0;
    std::string name;  // as stored (rc stores names upper-case), UTF-16 converted to UTF-8

    std::string str() const;  // the name, or "#<id>"
    static ResourceId fromId(uint16_t id) { return ResourceId{false, id, {}}; }
    static ResourceId fromName(std::string name) { return ResourceId{true, 0, std::move(name)}; }
    // Names compare exactly (case-sensitive); ids compare by number.
    friend bool operator==(const ResourceId& a, const ResourceId& b) {
        return a.isName == b.isName && (a.isName ? a.name == b.name : a.id == b.id);
    }
};

struct Resource {
    ResourceId type, name;
    uint16_t language = 0;
    std::vector<uint8_t> data;
};

struct BaseRelocation {
    uint32_t rva = 0;  // where the value to adjust lies
    uint8_t type = 0;
};

struct DataDirectory {
    uint32_t rva = 0, size = 0;
};

class Image {
public:
    // Reads and parses a file; errors read "path: reason".
    static Image load(const std::string& path);
    // Parses the headers and section table; throws Error on malformed input.
    explicit Image(std::vector<uint8_t> bytes);

    uint16_t machine() const { return machine_; }
    uint16_t subsystem() const { return subsystem_; }
    bool isDll() const { return (characteristics_ & kFileDll) != 0; }
    size_t fileSize() const { return bytes_.size(); }
    uint16_t characteristics() const { return characteristics_; }
    uint16_t dllCharacteristics() const { return dllCharacteristics_; }
    bool isPe32Plus() const { return pe32Plus_; }  // the 64-bit optional header
    uint64_t imageBase() const { return imageBase_; }
    uint32_t entryPoint() const { return entryPoint_; }
    uint32_t sizeOfImage() const { return sizeOfImage_; }
    uint32_t sizeOfHeaders() const { return sizeOfHeaders_; }
    uint32_t timeDateStamp() const { return timeDateStamp_; }
    uint32_t checksum() const { return checksum_; }  // as stored; 0: none
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    const std::vector<Section>& sections() const { return sections_; }
    // The section whose virtual range holds the RVA, or nullptr.
    const Section* sectionAt(uint32_t rva) const;
    // A data directory entry; {0, 0} for indexes past NumberOfRvaAndSizes.
    DataDirectory dataDirectory(size_t index) const;

    std::optional<ExportDirectory> exports() const;  // none when the directory is empty
    std::vector<Import> imports() const;               // ends at the null descriptor
    std::vector<Resource> resources() const;           // walk of the 3-level resource tree
    std::vector<Resource> resources(const ResourceId& type) const;
    // Every entry of the base relocation blocks except the ABSOLUTE padding, in file order.
    std::vector<BaseRelocation> baseRelocations() const;

    // A PE32 image as a loader lays it out at loadBase: SizeOfImage bytes, the headers at 0 and
    // each section's file data at its RVA, zeros elsewhere. Away from imageBase() the
    // HIGHLOW relocations are applied; an image whose relocations were stripped, or that
    // needs another relocation type, cannot be moved and raises Error.
    std::vector<uint8_t> mapAt(uint32_t loadBase) const;
    // First resource with that type and name (any language).
    std::optional<Resource> findResource(const ResourceId& type, const ResourceId& name) const;

    // File-backed bytes at an RVA; throws Error when any of them lies outside the
    // headers or a section's raw data.
    std::span<const uint8_t> bytesAt(uint32_t rva, uint32_t size) const;
    // NUL-terminated string at an RVA (the NUL must lie in the same file-backed range).
    std::string stringAt(uint32_t rva) const;
    // File offset of an RVA, or nullopt when it is not backed by file data.
    std::optional<size_t> rvaToOffset(uint32_t rva) const;

private:
    struct Span {
        size_t offset;     // file offset of the RVA
        size_t available;  // contiguous file-backed bytes from there
    };
    std::optional<Span> locate(uint64_t rva) const;
    std::span<const uint8_t> need(uint64_t rva, uint64_t size, const std::string& what) const;
    std::string needString(uint64_t rva, const std::string& what) const;
    void walkResources(std::vector<Resource>& out) const;

    std::vector<uint8_t> bytes_;
    uint16_t machine_ = 0, subsystem_ = 0, characteristics_ = 0, dllCharacteristics_ = 0;
    bool pe32Plus_ = false;
    uint64_t imageBase_ = 0;
    uint32_t entryPoint_ = 0, sizeOfImage_ = 0, sizeOfHeaders_ = 0;
    uint32_t timeDateStamp_ = 0, checksum_ = 0;
    std::vector<DataDirectory> dataDirectories_;
    std::vector<Section> sections_;
};

// Display helpers: "i386", "RCDATA", ... or an empty string when unknown.
std::string machineName(uint16_t machine);
std::string resourceTypeName(uint16_t type);

}  // namespace pe
