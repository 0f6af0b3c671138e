// Tests of the PE reader (PE32 and PE32+) against small images assembled in memory.
#include "pe_image.hpp"
#include "page_align.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../common/utf8.hpp"

namespace {

// ---------------------------------------------------------------------------------------
// Test-only image builder.

constexpr size_t kPeOffset = 0x80;
constexpr size_t kCoff = kPeOffset + 4;
constexpr size_t kOpt = kCoff + 20;
constexpr size_t kOptSize = 0xe0;      // PE32 optional header with 16 data directories
constexpr size_t kOptSizePlus = 0xf0;  // PE32+: 64-bit image base and stack and heap sizes
constexpr uint32_t kHeadersSize = 0x200;
constexpr uint32_t kFileAlign = 0x200;
constexpr uint32_t kSectionAlign = 0x1000;
constexpr uint32_t kHighBit = 0x80000000u;

uint32_t alignUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, static_cast<uint16_t>(v));
    put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}
uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (uint32_t{b.at(at + 3)} << 24);
}

// Section contents under construction; positions are reported as RVAs.
struct Blob {
    uint32_t base;
    std::vector<uint8_t> bytes;

    explicit Blob(uint32_t baseRva) : base(baseRva) {}
    uint32_t rva() const { return base + static_cast<uint32_t>(bytes.size()); }
    uint32_t zeros(size_t n) {
        const uint32_t at = rva();
        bytes.resize(bytes.size() + n);
        return at;
    }
    uint32_t u16(uint16_t v) {
        const uint32_t at = zeros(2);
        set16(at, v);
        return at;
    }
    uint32_t str(const std::string& s) {
        const uint32_t at = rva();
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
        return at;
    }
    uint32_t raw(const std::string& s) {
        const uint32_t at = rva();
        bytes.insert(bytes.end(), s.begin(), s.end());
        return at;
    }
    void align(size_t n) { bytes.resize((bytes.size() + n - 1) / n * n); }
    void set16(uint32_t at, uint16_t v) { put16(bytes, at - base, v); }
    void set32(uint32_t at, uint32_t v) { put32(bytes, at - base, v); }
};

struct TestSection {
    std::string name;
    uint32_t va;
    std::vector<uint8_t> data;
    uint32_t virtualSize = 0;  // 0: the data size
    uint32_t characteristics = 0x40000040;
};

struct Placed {
    uint32_t va, virtualSize, raw, rawSize;
};

enum class Format { Pe32, Pe32Plus };

struct ImageBuilder {
    Format format = Format::Pe32;
    uint16_t machine = pe::kMachineI386;
    uint16_t characteristics = pe::kFileExecutableImage | pe::kFile32BitMachine | pe::kFileDll;
    uint16_t subsystem = pe::kSubsystemWindowsGui;
    uint64_t imageBase = 0x10000000;
    uint32_t entryPoint = 0;
    std::array<pe::DataDirectory, 16> dirs{};
    std::vector<TestSection> sections;
    std::string stringTable;    // COFF string table body, placed at the end of the file
    std::vector<Placed> placed;  // filled in by build()

    std::vector<uint8_t> build() {
        std::vector<uint8_t> b(kHeadersSize);
        b[0] = 'M';
        b[1] = 'Z';
        put32(b, 0x3c, kPeOffset);
        b[kPeOffset] = 'P';
        b[kPeOffset + 1] = 'E';
        put16(b, kCoff, machine);
        put16(b, kCoff + 2, static_cast<uint16_t>(sections.size()));
        const bool plus = format == Format::Pe32Plus;
        const size_t optSize = plus ? kOptSizePlus : kOptSize;
        put16(b, kCoff + 16, static_cast<uint16_t>(optSize));
        put16(b, kCoff + 18, characteristics);
        put16(b, kOpt, plus ? 0x20b : 0x10b);
        put32(b, kOpt + 16, entryPoint);
        if (plus) {
            put32(b, kOpt + 24, static_cast<uint32_t>(imageBase));
            put32(b, kOpt + 28, static_cast<uint32_t>(imageBase >> 32));
        } else {
            put32(b, kOpt + 28, static_cast<uint32_t>(imageBase));
        }
        put32(b, kOpt + 32, kSectionAlign);
        put32(b, kOpt + 36, kFileAlign);
        put16(b, kOpt + 48, 4);
        put32(b, kOpt + 60, kHeadersSize);
        put16(b, kOpt + 68, subsystem);
        const size_t directories = kOpt + optSize - 8 * dirs.size();
        put32(b, directories - 4, static_cast<uint32_t>(dirs.size()));
        for (size_t i = 0; i < dirs.size(); ++i) {
            put32(b, directories + 8 * i, dirs[i].rva);
            put32(b, directories + 4 + 8 * i, dirs[i].size);
        }
        placed.clear();
        uint32_t imageEnd = kSectionAlign;
        for (size_t i = 0; i < sections.size(); ++i) {
            const TestSection& s = sections[i];
            const size_t h = kOpt + optSize + 40 * i;
            std::copy_n(s.name.begin(), std::min<size_t>(s.name.size(), 8), b.begin() + h);
            const Placed p{s.va, s.virtualSize ? s.virtualSize : static_cast<uint32_t>(s.data.size()),
                           static_cast<uint32_t>(b.size()),
                           alignUp(static_cast<uint32_t>(s.data.size()), kFileAlign)};
            put32(b, h + 8, p.virtualSize);
            put32(b, h + 12, p.va);
            put32(b, h + 16, p.rawSize);
            put32(b, h + 20, p.raw);
            put32(b, h + 36, s.characteristics);
            b.insert(b.end(), s.data.begin(), s.data.end());
            b.resize(p.raw + p.rawSize);
            imageEnd = std::max(imageEnd, alignUp(p.va + p.virtualSize, kSectionAlign));
            placed.push_back(p);
        }
        put32(b, kOpt + 56, imageEnd);
        if (!stringTable.empty()) {
            put32(b, kCoff + 8, static_cast<uint32_t>(b.size()));  // symbol table, 0 symbols
            const size_t at = b.size();
            b.resize(at + 4);
            put32(b, at, static_cast<uint32_t>(4 + stringTable.size()));
            b.insert(b.end(), stringTable.begin(), stringTable.end());
        }
        return b;
    }
};

// Export slots by index (ordinal = base + index); rva 0 and no name leaves a slot unused.
struct ExportSlot {
    std::vector<std::string> names;  // empty: ordinal-only
    uint32_t rva = 0;
    std::string forwarder;  // non-empty: rva becomes the RVA of this string
};

pe::DataDirectory writeExports(Blob& b, const std::string& module, uint32_t base,
                               const std::vector<ExportSlot>& slots) {
    std::map<std::string, uint16_t> named;  // the name table is sorted by name
    for (size_t i = 0; i < slots.size(); ++i)
        for (const std::string& n : slots[i].names) named[n] = static_cast<uint16_t>(i);
    const uint32_t dir = b.zeros(40);
    const uint32_t functions = b.zeros(4 * slots.size());
    const uint32_t names = b.zeros(4 * named.size());
    const uint32_t ordinals = b.zeros(2 * named.size());
    b.set32(dir + 12, b.str(module));
    b.set32(dir + 16, base);
    b.set32(dir + 20, static_cast<uint32_t>(slots.size()));
    b.set32(dir + 24, static_cast<uint32_t>(named.size()));
    b.set32(dir + 28, functions);
    b.set32(dir + 32, names);
    b.set32(dir + 36, ordinals);
    uint32_t k = 0;
    for (const auto& [name, index] : named) {
        b.set32(names + 4 * k, b.str(name));
        b.set16(ordinals + 2 * k, index);
        ++k;
    }
    for (size_t i = 0; i < slots.size(); ++i)
        b.set32(functions + 4 * static_cast<uint32_t>(i),
                slots[i].forwarder.empty() ? slots[i].rva : b.str(slots[i].forwarder));
    b.align(4);
    return {dir, b.rva() - dir};
}

// Functions given as "#N" are imported by ordinal.
struct ImportDll {
    std::string dll;
    std::vector<std::string> functions;
    bool lookupTable = true;  // false: only the IAT, OriginalFirstThunk = 0
};

// Thunks are 32 bits wide in PE32, 64 in PE32+, the by-ordinal flag the top bit of either.
pe::DataDirectory writeImports(Blob& b, const std::vector<ImportDll>& dlls, Format format = Format::Pe32) {
    const uint32_t width = format == Format::Pe32Plus ? 8 : 4;
    const uint32_t descriptors = b.zeros(20 * (dlls.size() + 1));
    for (size_t i = 0; i < dlls.size(); ++i) {
        const ImportDll& d = dlls[i];
        const uint32_t desc = descriptors + 20 * static_cast<uint32_t>(i);
        const uint32_t lookup = d.lookupTable ? b.zeros(width * (d.functions.size() + 1)) : 0;
        const uint32_t iat = b.zeros(width * (d.functions.size() + 1));
        for (size_t k = 0; k < d.functions.size(); ++k) {
            const std::string& f = d.functions[k];
            uint32_t low, high = 0;
            if (f[0] == '#') {
                low = static_cast<uint32_t>(std::stoul(f.substr(1)));
                (width == 8 ? high : low) |= kHighBit;
            } else {
                b.align(2);
                low = b.u16(static_cast<uint16_t>(k));  // hint
                b.str(f);
            }
            for (const uint32_t table : {lookup, iat}) {
                if (!table) continue;
                b.set32(table + width * static_cast<uint32_t>(k), low);
                if (width == 8) b.set32(table + width * static_cast<uint32_t>(k) + 4, high);
            }
        }
        b.set32(desc, lookup);
        b.set32(desc + 12, b.str(d.dll));
        b.set32(desc + 16, iat);
    }
    b.align(4);
    return {descriptors, 20 * static_cast<uint32_t>(dlls.size() + 1)};
}

// A resource key: a UTF-16 name, or an integer id when the name is empty.
struct Key {
    std::u16string name;
    uint16_t id = 0;
};

struct ResourceIn {
    Key type, name;
    uint16_t language;
    std::string data;
};

struct ResourceLayout {
    pe::DataDirectory dir;
    uint32_t firstLanguageEntry = 0;  // RVA of the first leaf's directory entry
    uint32_t firstDataEntry = 0;      // RVA of the first data entry
    uint32_t firstNamedEntry = 0;     // RVA of the first directory entry with a string name
};

// Resources must be given grouped by type and name, named entries before id entries.
ResourceLayout writeResources(Blob& b, const std::vector<ResourceIn>& resources) {
    struct NameGroup {
        Key name;
        std::vector<const ResourceIn*> leaves;
    };
    struct TypeGroup {
        Key type;
        std::vector<NameGroup> names;
    };
    auto same = [](const Key& a, const Key& k) { return a.name == k.name && a.id == k.id; };
    std::vector<TypeGroup> types;
    for (const ResourceIn& r : resources) {
        if (types.empty() || !same(types.back().type, r.type)) types.push_back({r.type, {}});
        auto& names = types.back().names;
        if (names.empty() || !same(names.back().name, r.name)) names.push_back({r.name, {}});
        names.back().leaves.push_back(&r);
    }

    ResourceLayout layout;
    std::vector<std::pair<uint32_t, std::u16string>> pendingNames;
    std::vector<std::pair<uint32_t, const ResourceIn*>> pendingLeaves;
    auto offset = [&](uint32_t rva) { return rva - b.base; };
    auto directory = [&](const std::vector<Key>& keys) {
        uint16_t namedCount = 0;
        for (const Key& k : keys) namedCount += !k.name.empty();
        const uint32_t dir = b.zeros(16);
        b.set16(dir + 12, namedCount);
        b.set16(dir + 14, static_cast<uint16_t>(keys.size() - namedCount));
        const uint32_t entries = b.zeros(8 * keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const uint32_t e = entries + 8 * static_cast<uint32_t>(i);
            if (keys[i].name.empty()) b.set32(e, keys[i].id);
            else pendingNames.emplace_back(e, keys[i].name);
        }
        return entries;
    };

    std::vector<Key> typeKeys;
    for (const auto& t : types) typeKeys.push_back(t.type);
    const uint32_t rootEntries = directory(typeKeys);
    for (size_t t = 0; t < types.size(); ++t) {
        std::vector<Key> nameKeys;
        for (const auto& n : types[t].names) nameKeys.push_back(n.name);
        b.set32(rootEntries + 8 * static_cast<uint32_t>(t) + 4, offset(b.rva()) | kHighBit);
        const uint32_t typeEntries = directory(nameKeys);
        for (size_t n = 0; n < types[t].names.size(); ++n) {
            const auto& leaves = types[t].names[n].leaves;
            std::vector<Key> langKeys;
            for (const ResourceIn* r : leaves) langKeys.push_back({{}, r->language});
            b.set32(typeEntries + 8 * static_cast<uint32_t>(n) + 4, offset(b.rva()) | kHighBit);
            const uint32_t langEntries = directory(langKeys);
            for (size_t l = 0; l < leaves.size(); ++l)
                pendingLeaves.emplace_back(langEntries + 8 * static_cast<uint32_t>(l), leaves[l]);
        }
    }
    std::vector<uint32_t> dataEntries;
    for (const auto& [entry, r] : pendingLeaves) {
        const uint32_t de = b.zeros(16);
        b.set32(entry + 4, offset(de));
        dataEntries.push_back(de);
    }
    for (const auto& [entry, name] : pendingNames) {
        b.align(2);
        const uint32_t s = b.u16(static_cast<uint16_t>(name.size()));
        for (char16_t c : name) b.u16(c);
        b.set32(entry, offset(s) | kHighBit);
    }
    for (size_t i = 0; i < pendingLeaves.size(); ++i) {
        b.align(4);
        const std::string& data = pendingLeaves[i].second->data;
        b.set32(dataEntries[i], b.raw(data));
        b.set32(dataEntries[i] + 4, static_cast<uint32_t>(data.size()));
    }
    b.align(4);
    layout.dir = {b.base, static_cast<uint32_t>(b.bytes.size())};
    layout.firstLanguageEntry = pendingLeaves.empty() ? 0 : pendingLeaves.front().first;
    layout.firstDataEntry = dataEntries.empty() ? 0 : dataEntries.front();
    layout.firstNamedEntry = pendingNames.empty() ? 0 : pendingNames.front().first;
    return layout;
}

// ---------------------------------------------------------------------------------------
// The full test image: a DLL with exports, imports and resources.

constexpr uint32_t kRdataVa = 0x1000;
constexpr uint32_t kRsrcVa = 0x2000;

const std::vector<ExportSlot>& exportSlots() {
    static const std::vector<ExportSlot> slots = {
        {{"Initialize"}, 0x3010, {}},
        {{}, 0x3020, {}},                              // ordinal-only
        {{}, 0, {}},                                   // unused slot
        {{"EventText", "EventTextA"}, 0x3040, {}},     // two names, one function
        {{"ZeroMemory"}, 0, "NTDLL.RtlZeroMemory"},    // forwarded
    };
    return slots;
}
constexpr uint32_t kOrdinalBase = 5;

const std::vector<ImportDll>& importDlls() {
    static const std::vector<ImportDll> dlls = {
        {"KERNEL32.dll", {"GetProcAddress", "LoadLibraryA"}, true},
        {"USER32.dll", {"MessageBoxA", "#123"}, false},
    };
    return dlls;
}

const std::vector<ResourceIn>& resourceList() {
    static const std::vector<ResourceIn> list = {
        {{u"MYTYPE"}, {{}, 7}, 0, "custom"},
        {{{}, pe::kRtRcdata}, {u"FILE_LST"}, 1045, "Halvery.dll\nHalvery.cz\n"},
        {{{}, pe::kRtRcdata}, {u"HALVERY_CZ"}, 1045, std::string("MZ\0\x01payload", 11)},
        {{{}, pe::kRtRcdata}, {u"\u00daDAJE"}, 1029, "x"},
        {{{}, pe::kRtRcdata}, {{}, 1}, 1033, "numbered"},
        {{{}, pe::kRtVersion}, {{}, 1}, 1033, "version-en"},
        {{{}, pe::kRtVersion}, {{}, 1}, 1045, "version-pl!"},
    };
    return list;
}

struct Fixture {
    std::vector<uint8_t> bytes;
    std::vector<Placed> placed;
    pe::DataDirectory exportDir, importDir;
    ResourceLayout resources;

    size_t at(uint32_t rva) const {
        for (const Placed& p : placed)
            if (rva >= p.va && rva < p.va + p.rawSize) return p.raw + (rva - p.va);
        throw std::logic_error("fixture: RVA not in a section");
    }
    uint32_t get(uint32_t rva) const { return get32(bytes, at(rva)); }
    void set(uint32_t rva, uint32_t v) { put32(bytes, at(rva), v); }
};

// An image base above 4 GiB, as x86-64 DLLs have: its high half must be read too.
constexpr uint64_t kImageBasePlus = 0x180000000;

// The same DLL in either format; the 64-bit one as an x86-64 linker makes it.
Fixture makeFixture(Format format = Format::Pe32) {
    Fixture f;
    Blob rdata(kRdataVa);
    f.exportDir = writeExports(rdata, "Halvery.dll", kOrdinalBase, exportSlots());
    f.importDir = writeImports(rdata, importDlls(), format);
    Blob rsrc(kRsrcVa);
    f.resources = writeResources(rsrc, resourceList());

    ImageBuilder builder;
    if (format == Format::Pe32Plus) {
        builder.format = format;
        builder.machine = pe::kMachineAmd64;
        builder.characteristics = pe::kFileExecutableImage | pe::kFileDll;
        builder.imageBase = kImageBasePlus;
    }
    builder.entryPoint = 0x3000;
    builder.dirs[pe::kDirExport] = f.exportDir;
    builder.dirs[pe::kDirImport] = f.importDir;
    builder.dirs[pe::kDirResource] = f.resources.dir;
    builder.sections.push_back({".rdata", kRdataVa, rdata.bytes});
    builder.sections.push_back({".rsrc", kRsrcVa, rsrc.bytes});
    f.bytes = builder.build();
    f.placed = builder.placed;
    return f;
}

void parseAll(std::vector<uint8_t> bytes) {
    const pe::Image img(std::move(bytes));
    (void)img.exports();
    (void)img.imports();
    (void)img.resources();
}

std::vector<uint8_t> toBytes(const std::string& s) { return {s.begin(), s.end()}; }

pe::ResourceId toId(const Key& k) {
    if (k.id != 0 || k.name.empty()) return pe::ResourceId::fromId(k.id);
    std::string name;  // test names hold no surrogates
    for (char16_t c : k.name) utf8::append(name, c);
    return pe::ResourceId::fromName(name);
}

// ---------------------------------------------------------------------------------------
// Headers and sections.

TEST(PeImage, ReadsHeaderFields) {
    const Fixture f = makeFixture();
    const pe::Image img(f.bytes);
    EXPECT_EQ(img.machine(), pe::kMachineI386);
    EXPECT_EQ(img.subsystem(), pe::kSubsystemWindowsGui);
    EXPECT_TRUE(img.isDll());
    EXPECT_EQ(img.characteristics(), pe::kFileExecutableImage | pe::kFile32BitMachine | pe::kFileDll);
    EXPECT_EQ(img.imageBase(), 0x10000000u);
    EXPECT_EQ(img.entryPoint(), 0x3000u);
    EXPECT_EQ(img.sizeOfHeaders(), kHeadersSize);
    EXPECT_EQ(img.sizeOfImage(), 0x3000u);
    EXPECT_EQ(img.fileSize(), f.bytes.size());
    EXPECT_EQ(img.dataDirectory(pe::kDirResource).rva, kRsrcVa);
    EXPECT_EQ(img.dataDirectory(pe::kDirImport).size, f.importDir.size);
    EXPECT_EQ(img.dataDirectory(99).rva, 0u);
}

TEST(PeImage, ReadsPe32PlusHeaderFields) {
    const Fixture f = makeFixture(Format::Pe32Plus);
    const pe::Image img(f.bytes);
    EXPECT_TRUE(img.isPe32Plus());
    EXPECT_FALSE(pe::Image(makeFixture().bytes).isPe32Plus());
    EXPECT_EQ(img.machine(), pe::kMachineAmd64);
    EXPECT_EQ(img.subsystem(), pe::kSubsystemWindowsGui);
    EXPECT_TRUE(img.isDll());
    EXPECT_EQ(img.imageBase(), kImageBasePlus);
    EXPECT_EQ(img.entryPoint(), 0x3000u);
    EXPECT_EQ(img.sizeOfHeaders(), kHeadersSize);
    EXPECT_EQ(img.sizeOfImage(), 0x3000u);
    EXPECT_EQ(img.dataDirectory(pe::kDirExport).rva, f.exportDir.rva);
    EXPECT_EQ(img.dataDirectory(pe::kDirImport).size, f.importDir.size);
    EXPECT_EQ(img.dataDirectory(pe::kDirResource).rva, kRsrcVa);
    ASSERT_EQ(img.sections().size(), 2u);
    EXPECT_EQ(img.sections()[1].name, ".rsrc");
    EXPECT_EQ(img.sections()[1].rawOffset, f.placed[1].raw);
}

TEST(PeImage, ReadsSectionTable) {
    const Fixture f = makeFixture();
    const pe::Image img(f.bytes);
    const std::vector<std::string> names = {".rdata", ".rsrc"};
    ASSERT_EQ(img.sections().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const pe::Section& s = img.sections()[i];
        EXPECT_EQ(s.name, names[i]);
        EXPECT_EQ(s.virtualAddress, f.placed[i].va);
        EXPECT_EQ(s.virtualSize, f.placed[i].virtualSize);
        EXPECT_EQ(s.rawOffset, f.placed[i].raw);
        EXPECT_EQ(s.rawSize, f.placed[i].rawSize);
        EXPECT_EQ(s.characteristics, 0x40000040u);
    }
}

TEST(PeImage, ConsoleExeWithoutDirectories) {
    ImageBuilder b;
    b.characteristics = pe::kFileExecutableImage | pe::kFile32BitMachine;
    b.subsystem = pe::kSubsystemWindowsCui;
    b.imageBase = 0x400000;
    b.sections.push_back({".text", 0x1000, {0xc3}, 0, 0x60000020});
    const pe::Image img(b.build());
    EXPECT_FALSE(img.isDll());
    EXPECT_EQ(img.subsystem(), pe::kSubsystemWindowsCui);
    EXPECT_EQ(img.imageBase(), 0x400000u);
    ASSERT_EQ(img.sections().size(), 1u);
    EXPECT_EQ(img.sections()[0].characteristics, 0x60000020u);
    EXPECT_FALSE(img.exports().has_value());
    EXPECT_TRUE(img.imports().empty());
    EXPECT_TRUE(img.resources().empty());
}

TEST(PeImage, LongSectionNamesComeFromTheStringTable) {
    ImageBuilder b;
    b.stringTable = std::string(".debug_info\0.debug_line\0", 24);
    b.sections.push_back({".text", 0x1000, {0xc3}});
    b.sections.push_back({"/4", 0x2000, {1, 2, 3}});
    b.sections.push_back({"/16", 0x3000, {4}});
    b.sections.push_back({"/999", 0x4000, {5}});  // past the string table: kept as stored
    const pe::Image img(b.build());
    ASSERT_EQ(img.sections().size(), 4u);
    EXPECT_EQ(img.sections()[0].name, ".text");
    EXPECT_EQ(img.sections()[1].name, ".debug_info");
    EXPECT_EQ(img.sections()[2].name, ".debug_line");
    EXPECT_EQ(img.sections()[3].name, "/999");
}

TEST(PeImage, BytesAtIsBoundsChecked) {
    // .data: 0x10 file-backed bytes (padded to 0x200 in the file) in a 0x2000-byte section.
    ImageBuilder b;
    std::vector<uint8_t> data(0x10);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xa0 + i);
    b.sections.push_back({".data", 0x1000, data, 0x2000});
    const pe::Image img(b.build());

    struct Case {
        uint32_t rva, size;
        bool ok;
    };
    const Case cases[] = {
        {0x0, 2, true},        // headers ("MZ")
        {0x1000, 0x10, true},  // section data
        {0x100f, 1, true},
        {0x11f0, 0x10, true},  // raw padding up to rawSize
        {0x11f8, 0x10, false}, // straddles the end of the raw data
        {0x1800, 1, false},    // zero-filled tail: not in the file
        {0x3000, 1, false},    // past every section
        {0xfffffff0, 0x20, false},
        {kHeadersSize, 1, false},  // between headers and the first section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rva 0x" << std::hex << c.rva << " size 0x" << c.size);
        if (c.ok) {
            EXPECT_EQ(img.bytesAt(c.rva, c.size).size(), c.size);
        } else {
            EXPECT_THROW(img.bytesAt(c.rva, c.size), pe::Error);
        }
    }
    EXPECT_EQ(img.bytesAt(0, 2)[1], 'Z');
    EXPECT_EQ(img.bytesAt(0x1003, 1)[0], 0xa3);
    EXPECT_EQ(img.rvaToOffset(0x1004), std::optional<size_t>(kHeadersSize + 4));
    EXPECT_FALSE(img.rvaToOffset(0x1800).has_value());
    ASSERT_NE(img.sectionAt(0x1800), nullptr);
    EXPECT_EQ(img.sectionAt(0x1800)->name, ".data");
    EXPECT_EQ(img.sectionAt(0x3000), nullptr);
}

// ---------------------------------------------------------------------------------------
// Exports, imports, resources.

// What the two formats share (exports, imports, resources) is read alike from both.
class PeImageFormat : public testing::TestWithParam<Format> {};

INSTANTIATE_TEST_SUITE_P(Both, PeImageFormat, testing::Values(Format::Pe32, Format::Pe32Plus),
                         [](const testing::TestParamInfo<Format>& info) {
                             return info.param == Format::Pe32 ? "Pe32" : "Pe32Plus";
                         });

TEST_P(PeImageFormat, ReadsExportDirectory) {
    const Fixture f = makeFixture(GetParam());
    const pe::Image img(f.bytes);
    const auto dir = img.exports();
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(dir->moduleName, "Halvery.dll");
    EXPECT_EQ(dir->ordinalBase, kOrdinalBase);
    EXPECT_EQ(dir->functionCount, exportSlots().size());

    // Expected: one entry per name (or one unnamed entry), skipping unused slots.
    std::vector<pe::Export> expected;
    for (size_t i = 0; i < exportSlots().size(); ++i) {
        const ExportSlot& s = exportSlots()[i];
        const auto ordinal = static_cast<uint16_t>(kOrdinalBase + i);
        if (s.names.empty() && s.rva == 0 && s.forwarder.empty()) continue;
        if (s.names.empty()) expected.push_back({"", ordinal, s.rva, ""});
        for (const std::string& n : s.names) expected.push_back({n, ordinal, s.rva, s.forwarder});
    }
    ASSERT_EQ(dir->exports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const pe::Export& e = dir->exports[i];
        EXPECT_EQ(e.name, expected[i].name);
        EXPECT_EQ(e.ordinal, expected[i].ordinal);
        EXPECT_EQ(e.forwarder, expected[i].forwarder);
        if (expected[i].forwarder.empty()) {
            EXPECT_EQ(e.rva, expected[i].rva);
        } else {  // a forwarder's RVA points at its string inside the export directory
            EXPECT_GE(e.rva, f.exportDir.rva);
            EXPECT_LT(e.rva, f.exportDir.rva + f.exportDir.size);
            EXPECT_EQ(img.stringAt(e.rva), expected[i].forwarder);
        }
    }
}

TEST_P(PeImageFormat, ReadsImportDirectory) {
    const Fixture f = makeFixture(GetParam());
    const auto imports = pe::Image(f.bytes).imports();
    ASSERT_EQ(imports.size(), importDlls().size());
    for (size_t i = 0; i < imports.size(); ++i) {
        EXPECT_EQ(imports[i].dll, importDlls()[i].dll);
        EXPECT_EQ(imports[i].functions, importDlls()[i].functions);
    }
}

TEST(PeImage, ImportListEndsAtTheNullDescriptor) {
    // Zeroing the second descriptor leaves only the first DLL.
    Fixture f = makeFixture();
    for (uint32_t k = 0; k < 20; k += 4) f.set(f.importDir.rva + 20 + k, 0);
    const auto imports = pe::Image(f.bytes).imports();
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].dll, "KERNEL32.dll");
}

TEST_P(PeImageFormat, ReadsResourceTree) {
    const Fixture f = makeFixture(GetParam());
    const auto resources = pe::Image(f.bytes).resources();
    ASSERT_EQ(resources.size(), resourceList().size());
    for (size_t i = 0; i < resources.size(); ++i) {
        SCOPED_TRACE(i);
        const ResourceIn& in = resourceList()[i];
        EXPECT_EQ(resources[i].type, toId(in.type)) << resources[i].type.str();
        EXPECT_EQ(resources[i].name, toId(in.name)) << resources[i].name.str();
        EXPECT_EQ(resources[i].language, in.language);
        EXPECT_EQ(resources[i].data, toBytes(in.data));
    }
    // The named entries, spelled out.
    EXPECT_EQ(resources[0].type.name, "MYTYPE");
    EXPECT_TRUE(resources[1].name.isName);
    EXPECT_EQ(resources[1].name.name, "FILE_LST");
    EXPECT_EQ(resources[2].name.name, "HALVERY_CZ");
    EXPECT_EQ(resources[3].name.name, "\xc3\x9a" "DAJE");
    EXPECT_FALSE(resources[4].name.isName);
    EXPECT_EQ(resources[4].name.id, 1);
}

TEST(PeImage, ResourceNamesAreConvertedFromUtf16) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"HALVERY_CZ", "HALVERY_CZ"},
        {u"\u00daDAJE", "\xc3\x9a" "DAJE"},                 // two-byte UTF-8
        {u"\u20ac", "\xe2\x82\xac"},                         // three-byte UTF-8
        {u"\U0001F600", "\xf0\x9f\x98\x80"},                 // surrogate pair
        {std::u16string(u"A") + char16_t(0xd800), "A\xef\xbf\xbd"},  // lone high surrogate at the end
        {char16_t(0xdc00) + std::u16string(u"B"), "\xef\xbf\xbd" "B"},  // lone low surrogate
    };
    std::vector<ResourceIn> list;
    for (const auto& c : cases) list.push_back({{{}, pe::kRtRcdata}, {c.first}, 0, "d"});
    Blob rsrc(0x1000);
    ImageBuilder b;
    b.dirs[pe::kDirResource] = writeResources(rsrc, list).dir;
    b.sections.push_back({".rsrc", 0x1000, rsrc.bytes});
    const auto resources = pe::Image(b.build()).resources();
    ASSERT_EQ(resources.size(), std::size(cases));
    for (size_t i = 0; i < resources.size(); ++i) {
        EXPECT_TRUE(resources[i].name.isName);
        EXPECT_EQ(resources[i].name.name, cases[i].second) << i;
    }
}

TEST(PeImage, FiltersResourcesByType) {
    const Fixture f = makeFixture();
    const pe::Image img(f.bytes);
    const pe::ResourceId types[] = {
        pe::ResourceId::fromId(pe::kRtRcdata), pe::ResourceId::fromId(pe::kRtVersion),
        pe::ResourceId::fromName("MYTYPE"), pe::ResourceId::fromId(pe::kRtManifest),
        pe::ResourceId::fromName("mytype"),
    };
    for (const pe::ResourceId& type : types) {
        SCOPED_TRACE(type.str());
        std::vector<std::string> expected;
        for (const ResourceIn& r : resourceList())
            if (toId(r.type) == type) expected.push_back(r.data);
        std::vector<std::string> got;
        for (const pe::Resource& r : img.resources(type)) {
            EXPECT_EQ(r.type, type);
            got.emplace_back(r.data.begin(), r.data.end());
        }
        EXPECT_EQ(got, expected);
    }
    // Not vacuous: the table has hits for some types and none for others.
    EXPECT_EQ(img.resources(types[0]).size(), 4u);
    EXPECT_TRUE(img.resources(types[3]).empty());
}

TEST(PeImage, FindsResourceByTypeAndName) {
    const Fixture f = makeFixture();
    const pe::Image img(f.bytes);
    const auto rcdata = pe::ResourceId::fromId(pe::kRtRcdata);
    const auto found = img.findResource(rcdata, pe::ResourceId::fromName("HALVERY_CZ"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->language, 1045);
    EXPECT_EQ(found->data, toBytes(std::string("MZ\0\x01payload", 11)));
    EXPECT_EQ(img.findResource(rcdata, pe::ResourceId::fromId(1)).value().data, toBytes("numbered"));
    EXPECT_FALSE(img.findResource(rcdata, pe::ResourceId::fromName("MISSING")).has_value());
    EXPECT_FALSE(img.findResource(pe::ResourceId::fromId(pe::kRtVersion),
                                  pe::ResourceId::fromName("FILE_LST")).has_value());
}

TEST_P(PeImageFormat, RcdataSizesAddUp) {
    const Fixture f = makeFixture(GetParam());
    size_t expected = 0;
    for (const ResourceIn& r : resourceList())
        if (r.type.name.empty() && r.type.id == pe::kRtRcdata) expected += r.data.size();
    size_t total = 0;
    for (const pe::Resource& r : pe::Image(f.bytes).resources(pe::ResourceId::fromId(pe::kRtRcdata)))
        total += r.data.size();
    EXPECT_EQ(total, expected);
}

TEST(ResourceId, StrAndEquality) {
    struct Case {
        pe::ResourceId a, b;
        bool equal;
    };
    const Case cases[] = {
        {pe::ResourceId::fromId(10), pe::ResourceId::fromId(10), true},
        {pe::ResourceId::fromId(10), pe::ResourceId::fromId(11), false},
        {pe::ResourceId::fromName("FILE_LST"), pe::ResourceId::fromName("FILE_LST"), true},
        {pe::ResourceId::fromName("FILE_LST"), pe::ResourceId::fromName("file_lst"), false},
        {pe::ResourceId::fromName("#10"), pe::ResourceId::fromId(10), false},
        {pe::ResourceId{true, 3, "A"}, pe::ResourceId{true, 4, "A"}, true},  // id ignored for names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.str() + " vs " + c.b.str());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
    EXPECT_EQ(pe::ResourceId::fromId(24).str(), "#24");
    EXPECT_EQ(pe::ResourceId::fromName("HALVERY_CZ").str(), "HALVERY_CZ");
}

// ---------------------------------------------------------------------------------------
// Mapping at a base and base relocations.

constexpr uint32_t kCodeVa = 0x1000;
constexpr uint32_t kRelocVa = 0x3000;
constexpr uint32_t kPreferredBase = 0x10000000;
constexpr uint32_t kAbsolute1 = kCodeVa + 0x02, kAbsolute2 = kCodeVa + 0x10;  // hold addresses

uint16_t relocEntry(uint8_t type, uint32_t rva) { return static_cast<uint16_t>(type << 12 | (rva & 0xfff)); }

// A DLL whose code holds two absolute addresses, with a relocation block for them (and a
// padding entry); its code section is longer in memory than in the file.
std::vector<uint8_t> relocatableImage(const std::vector<uint16_t>& entries = {
                                          relocEntry(pe::kRelocHighLow, kAbsolute1),
                                          relocEntry(pe::kRelocHighLow, kAbsolute2),
                                          relocEntry(pe::kRelocAbsolute, 0)},
                                      uint16_t extraCharacteristics = 0) {
    Blob code(kCodeVa);
    code.zeros(0x20);
    for (uint32_t i = 0; i < 0x20; ++i) code.bytes[i] = static_cast<uint8_t>(0x90 + i);
    code.set32(kAbsolute1, kPreferredBase + 0x2004);
    code.set32(kAbsolute2, kPreferredBase + kCodeVa);
    Blob reloc(kRelocVa);
    reloc.zeros(8);
    reloc.set32(kRelocVa, kCodeVa);
    reloc.set32(kRelocVa + 4, static_cast<uint32_t>(8 + 2 * entries.size()));
    for (uint16_t e : entries) reloc.u16(e);

    ImageBuilder builder;
    builder.imageBase = kPreferredBase;
    builder.characteristics |= extraCharacteristics;
    builder.dirs[pe::kDirBaseReloc] = {kRelocVa, static_cast<uint32_t>(reloc.bytes.size())};
    builder.sections.push_back({".text", kCodeVa, code.bytes, 0x1800, 0x60000020});
    builder.sections.push_back({".reloc", kRelocVa, reloc.bytes});
    return builder.build();
}

uint32_t mappedWord(const std::vector<uint8_t>& m, uint32_t rva) { return get32(m, rva); }

TEST(PeImageMapping, LaysOutHeadersAndSectionsAtTheirRvas) {
    const std::vector<uint8_t> file = relocatableImage();
    const pe::Image img(file);
    const std::vector<uint8_t> m = img.mapAt(kPreferredBase);
    ASSERT_EQ(m.size(), img.sizeOfImage());
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + kHeadersSize, m.begin()));
    const pe::Section& text = img.sections()[0];
    EXPECT_TRUE(std::equal(m.begin() + kCodeVa, m.begin() + kCodeVa + 0x20, file.begin() + text.rawOffset));
    // Past the file data the section is zero in memory, though the file pads it with its own bytes.
    EXPECT_TRUE(std::all_of(m.begin() + kCodeVa + 0x20, m.begin() + kRelocVa, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(mappedWord(m, kRelocVa), kCodeVa);
    // At the preferred base nothing is adjusted.
    EXPECT_EQ(mappedWord(m, kAbsolute1), kPreferredBase + 0x2004);
}

TEST(PeImageMapping, ListsRelocationsWithoutPadding) {
    const auto relocs = pe::Image(relocatableImage()).baseRelocations();
    ASSERT_EQ(relocs.size(), 2u);
    EXPECT_EQ(relocs[0].rva, kAbsolute1);
    EXPECT_EQ(relocs[0].type, pe::kRelocHighLow);
    EXPECT_EQ(relocs[1].rva, kAbsolute2);
    EXPECT_TRUE(pe::Image(ImageBuilder{}.build()).baseRelocations().empty());
}

TEST(PeImageMapping, MovingAddsTheDistanceToEveryRelocatedAddressAndNothingElse) {
    const pe::Image img(relocatableImage());
    const std::vector<uint8_t> home = img.mapAt(kPreferredBase);
    for (uint32_t base : {0x00400000u, 0x63040000u, 0xfff00000u}) {
        SCOPED_TRACE(base);
        std::vector<uint8_t> moved = img.mapAt(base);
        EXPECT_EQ(mappedWord(moved, kAbsolute1), base + 0x2004);
        EXPECT_EQ(mappedWord(moved, kAbsolute2), base + kCodeVa);
        put32(moved, kAbsolute1, kPreferredBase + 0x2004);
        put32(moved, kAbsolute2, kPreferredBase + kCodeVa);
        EXPECT_EQ(moved, home);
    }
}

struct MappingError {
    const char* label;
    std::function<std::vector<uint8_t>()> image;
    const char* message;
};

const MappingError kMappingErrors[] = {
    {"relocations_stripped", [] { return relocatableImage({}, pe::kFileRelocsStripped); },
     "relocations stripped: the image cannot be moved from 0x10000000"},
    {"unsupported_type", [] { return relocatableImage({relocEntry(10, kAbsolute1)}); },
     "base relocation type 10 at RVA 0x1002 is not supported"},
    {"target_outside_image",
     [] {
         auto b = relocatableImage();
         put32(b, pe::Image(b).rvaToOffset(kRelocVa).value(), 0x7000);
         return b;
     },
     "base relocation at RVA 0x7002 lies outside the image"},
    {"block_size_too_small",
     [] {
         auto b = relocatableImage();
         put32(b, pe::Image(b).rvaToOffset(kRelocVa + 4).value(), 6);
         return b;
     },
     "base relocation block at 0x3000 has a bad size (0x6)"},
    {"block_size_past_directory",
     [] {
         auto b = relocatableImage();
         put32(b, pe::Image(b).rvaToOffset(kRelocVa + 4).value(), 0x100);
         return b;
     },
     "has a bad size (0x100)"},
    {"section_past_size_of_image",
     [] {
         auto b = relocatableImage();
         put32(b, kOpt + 56, 0x3000);
         return b;
     },
     "section '.reloc' extends past SizeOfImage (0x3000)"},
    {"size_of_image_huge",
     [] {
         auto b = relocatableImage();
         put32(b, kOpt + 56, 0xfffff000);
         return b;
     },
     "SizeOfImage 0xfffff000 cannot be mapped"},
};

void PrintTo(const MappingError& c, std::ostream* os) { *os << c.label; }

class PeImageMappingError : public testing::TestWithParam<MappingError> {};

TEST_P(PeImageMappingError, ThrowsWithClearMessageWhenMoved) {
    const pe::Image img(GetParam().image());
    try {
        img.mapAt(0x00400000);
        ADD_FAILURE() << "no pe::Error";
    } catch (const pe::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
            << "message: " << e.what() << "\nexpected to contain: " << GetParam().message;
    }
}

INSTANTIATE_TEST_SUITE_P(Corrupt, PeImageMappingError, testing::ValuesIn(kMappingErrors),
                         [](const testing::TestParamInfo<MappingError>& info) { return info.param.label; });

// ---------------------------------------------------------------------------------------
// Loading from disk.

TEST(PeImage, LoadReadsFileAndNamesItInErrors) {
    const std::string dir = testing::TempDir();
    const std::string good = dir + "pe_image_test_good.dll";
    const std::string bad = dir + "pe_image_test_bad.dll";
    const Fixture f = makeFixture();
    {
        std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(f.bytes.data()),
                                                    static_cast<std::streamsize>(f.bytes.size()));
        std::ofstream(bad, std::ios::binary) << std::string(100, 'x');
    }
    const pe::Image img = pe::Image::load(good);
    EXPECT_EQ(img.fileSize(), f.bytes.size());
    EXPECT_EQ(img.exports()->moduleName, "Halvery.dll");

    const std::string missing = dir + "pe_image_test_missing.dll";
    const std::pair<std::string, std::string> cases[] = {
        {missing, missing + ": cannot open"},
        {bad, bad + ": not a PE file: no MZ signature"},
    };
    for (const auto& [path, message] : cases) {
        try {
            pe::Image::load(path);
            ADD_FAILURE() << path << ": loaded";
        } catch (const pe::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

// ---------------------------------------------------------------------------------------
// A section moved to a page of the file.

std::vector<uint8_t> resourceBytesOf(const pe::Image& img) {
    std::vector<uint8_t> all;
    for (const pe::Resource& r : img.resources()) all.insert(all.end(), r.data.begin(), r.data.end());
    return all;
}

TEST_P(PeImageFormat, PageAlignMovesTheResourcesToAPageAndTheImageReadsTheSame) {
    const Fixture f = makeFixture(GetParam());
    const pe::Image before(f.bytes);
    ASSERT_NE(before.sections()[1].rawOffset % 4096, 0u);  // the fixture's file alignment is 0x200
    const pe::Image after(pe::pageAlignSection(f.bytes, ".rsrc"));
    EXPECT_EQ(after.sections()[1].rawOffset % 4096, 0u);
    EXPECT_EQ(after.sections()[0].rawOffset, before.sections()[0].rawOffset);
    EXPECT_EQ(after.sections()[1].rawSize, before.sections()[1].rawSize);
    EXPECT_EQ(after.fileSize(), f.bytes.size() + (after.sections()[1].rawOffset - before.sections()[1].rawOffset));
    EXPECT_EQ(resourceBytesOf(after), resourceBytesOf(before));
    EXPECT_EQ(after.exports()->exports.size(), before.exports()->exports.size());
    ASSERT_EQ(after.imports().size(), before.imports().size());
    for (size_t i = 0; i < after.imports().size(); ++i)
        EXPECT_EQ(after.imports()[i].functions, before.imports()[i].functions);
}

TEST(PageAlign, AnImageAlreadyOnAPageComesBackAsItWas) {
    const std::vector<uint8_t> once = pe::pageAlignSection(makeFixture().bytes, ".rsrc");
    EXPECT_EQ(pe::pageAlignSection(once, ".rsrc"), once);
    const std::vector<uint8_t> rdata = makeFixture().bytes;  // .rdata starts at 0x200: moved
    EXPECT_NE(pe::pageAlignSection(rdata, ".rdata"), rdata);
}

TEST(PageAlign, ASetChecksumIsSetAnewAndNoneStaysNone) {
    Fixture f = makeFixture();
    EXPECT_EQ(pe::Image(pe::pageAlignSection(f.bytes, ".rsrc")).checksum(), 0u);
    put32(f.bytes, kOpt + 64, 0x12345);
    const std::vector<uint8_t> aligned = pe::pageAlignSection(f.bytes, ".rsrc");
    const uint32_t stored = pe::Image(aligned).checksum();
    EXPECT_NE(stored, 0x12345u);
    EXPECT_EQ(stored, pe::checksumOf(aligned));
}

TEST(PageAlign, TheChecksumCountsEveryWordButItsOwn) {
    Fixture f = makeFixture();
    const uint32_t sum = pe::checksumOf(f.bytes);
    put32(f.bytes, kOpt + 64, 0xdeadbeef);  // the field itself does not count
    EXPECT_EQ(pe::checksumOf(f.bytes), sum);
    f.bytes.back() ^= 0x01;  // any other byte does
    EXPECT_NE(pe::checksumOf(f.bytes), sum);
}

TEST(PageAlign, TheSymbolTableAndWhatFollowsTheSectionsMoveAlong) {
    ImageBuilder b;
    b.stringTable = std::string(".debug_info\0.debug_line\0", 24);
    b.sections.push_back({".text", 0x1000, {0xc3}});
    b.sections.push_back({"/4", 0x2000, {1, 2, 3}});
    b.sections.push_back({"/16", 0x3000, {4}});
    const pe::Image img(pe::pageAlignSection(b.build(), ".debug_info"));
    ASSERT_EQ(img.sections().size(), 3u);
    EXPECT_EQ(img.sections()[1].name, ".debug_info");
    EXPECT_EQ(img.sections()[2].name, ".debug_line");
    EXPECT_EQ(img.sections()[1].rawOffset % 4096, 0u);
    EXPECT_EQ(img.sections()[2].rawOffset, img.sections()[1].rawOffset + img.sections()[1].rawSize);
    EXPECT_EQ(img.bytes()[img.sections()[2].rawOffset], 4);
}

TEST(PageAlign, RefusesWhatItCannotMove) {
    const std::pair<std::function<void(Fixture&)>, std::string> cases[] = {
        {[](Fixture&) {}, "no section .nothing"},
        {[](Fixture& f) { put32(f.bytes, kOpt + 96 + 8 * pe::kDirSecurity + 4, 0x100); }, "the image is signed"},
        {[](Fixture& f) { put32(f.bytes, kOpt + 96 + 8 * pe::kDirDebug + 4, 28); }, "debug data"},
        {[](Fixture& f) { put32(f.bytes, kOpt + 36, 0x300); }, "no multiple of the file alignment 768"},
        // .rsrc's data said to start inside the section table, which moving it would split.
        {[](Fixture& f) { put32(f.bytes, kOpt + kOptSize + 40 + 20, 0x100); }, "section .rsrc lies within the headers"},
    };
    for (const auto& [corrupt, message] : cases) {
        Fixture f = makeFixture();
        corrupt(f);
        const std::string section = message.rfind("no section", 0) == 0 ? ".nothing" : ".rsrc";
        try {
            pe::pageAlignSection(f.bytes, section);
            ADD_FAILURE() << "no pe::Error for " << message;
        } catch (const pe::Error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Malformed input.

struct ErrorCase {
    const char* label;
    std::function<void(Fixture&)> corrupt;
    const char* message;
    Format format = Format::Pe32;  // of the fixture corrupted
};

uint32_t exportField(const Fixture& f, uint32_t off) { return f.get(f.exportDir.rva + off); }

const ErrorCase kErrorCases[] = {
    {"empty_file", [](Fixture& f) { f.bytes.clear(); }, "not a PE file: empty file"},
    {"shorter_than_dos_header", [](Fixture& f) { f.bytes.resize(40); }, "too small for a DOS header"},
    {"no_mz", [](Fixture& f) { f.bytes[0] = 'Z'; }, "not a PE file: no MZ signature"},
    {"e_lfanew_past_end", [](Fixture& f) { put32(f.bytes, 0x3c, static_cast<uint32_t>(f.bytes.size() - 2)); },
     "e_lfanew 0x"},
    {"e_lfanew_huge", [](Fixture& f) { put32(f.bytes, 0x3c, 0xfffffffe); }, "points past the end of the file"},
    {"bad_pe_signature", [](Fixture& f) { f.bytes[kPeOffset + 1] = 'X'; }, "bad PE signature at 0x80"},
    {"unknown_magic", [](Fixture& f) { put16(f.bytes, kOpt, 0x107); }, "unknown optional header magic 0x107"},
    {"no_optional_header", [](Fixture& f) { put16(f.bytes, kCoff + 16, 0); }, "no optional header"},
    {"optional_header_too_small", [](Fixture& f) { put16(f.bytes, kCoff + 16, 64); },
     "optional header too small (64 bytes)"},
    {"too_many_directories", [](Fixture& f) { put16(f.bytes, kCoff + 16, 96 + 8 * 4); },
     "too small for 16 data directories"},
    {"truncated_section_table", [](Fixture& f) { put16(f.bytes, kCoff + 2, 0xffff); },
     "truncated section table"},
    {"truncated_file", [](Fixture& f) { f.bytes.resize(f.bytes.size() - 16); },
     "section '.rsrc' raw data"},
    {"export_directory_outside_sections",
     [](Fixture& f) { put32(f.bytes, kOpt + 96, 0x50000); }, "export directory outside the image"},
    {"export_module_name_out_of_bounds",
     [](Fixture& f) { f.set(f.exportDir.rva + 12, 0x7fff0000); }, "export module name outside the image"},
    {"export_name_out_of_bounds",
     [](Fixture& f) { f.set(exportField(f, 32), 0x9000); }, "export name outside the image (RVA 0x9000)"},
    {"export_name_index_too_big",
     [](Fixture& f) { f.set(exportField(f, 36), 0x00070007); }, "refers to function index 7"},
    {"export_address_table_too_long",
     [](Fixture& f) { f.set(f.exportDir.rva + 20, 0x40000000); }, "export address table outside the image"},
    {"export_ordinal_overflow",
     [](Fixture& f) { f.set(f.exportDir.rva + 16, 0xfffd); }, "export ordinal 65536 exceeds 65535"},
    {"import_dll_name_out_of_bounds",
     [](Fixture& f) { f.set(f.importDir.rva + 12, 0x60000); }, "import DLL name outside the image"},
    {"import_dll_name_missing",
     [](Fixture& f) { f.set(f.importDir.rva + 20 + 12, 0); }, "import descriptor 1 has no DLL name"},
    {"import_thunks_out_of_bounds",
     [](Fixture& f) { f.set(f.importDir.rva + 20 + 16, 0x7000); }, "import lookup table of USER32.dll outside"},
    {"import_name_out_of_bounds",
     [](Fixture& f) { f.set(f.get(f.importDir.rva), 0x50000); }, "import hint of KERNEL32.dll outside"},
    {"import_directory_outside_sections",
     [](Fixture& f) { put32(f.bytes, kOpt + 96 + 8, 0x50000); }, "import descriptor outside the image (RVA 0x50000"},
    {"resource_loop",
     [](Fixture& f) { f.set(f.resources.dir.rva + 16 + 4, kHighBit); }, "resource tree loop"},
    {"resource_data_at_type_level",
     [](Fixture& f) { f.set(f.resources.dir.rva + 16 + 4, f.resources.firstDataEntry - kRsrcVa); },
     "data entry where a type directory is expected"},
    {"resource_too_deep",
     [](Fixture& f) { f.set(f.resources.firstLanguageEntry + 4, kHighBit | 16); },
     "resource tree deeper than three levels"},
    {"resource_data_out_of_bounds",
     [](Fixture& f) { f.set(f.resources.firstDataEntry, 0x50000); },
     "resource data of MYTYPE/#7/0 outside the image"},
    {"resource_data_too_large",
     [](Fixture& f) { f.set(f.resources.firstDataEntry + 4, 0x7fffffff); },
     "more than the file size"},
    {"resource_name_out_of_bounds",
     [](Fixture& f) { f.set(f.resources.firstNamedEntry, kHighBit | 0x7ffff000); },
     "resource name outside the image"},
    {"resource_entries_out_of_bounds",
     [](Fixture& f) { f.bytes[f.at(f.resources.dir.rva + 14)] = 0xff; f.bytes[f.at(f.resources.dir.rva + 15)] = 0xff; },
     "resource directory entries outside the image"},
    {"resource_language_named",
     [](Fixture& f) { f.set(f.resources.firstLanguageEntry, f.get(f.resources.firstNamedEntry)); },
     "resource language given as a name ('MYTYPE')"},
    // Faults only a PE32+ image can have.
    {"optional_header_too_small_for_pe32_plus", [](Fixture& f) { put16(f.bytes, kCoff + 16, 104); },
     "PE32+ optional header too small (104 bytes)", Format::Pe32Plus},
    {"import_name_past_4_gib", [](Fixture& f) { f.set(f.get(f.importDir.rva) + 4, 1); },
     "import of KERNEL32.dll names a function past 4 GiB", Format::Pe32Plus},
    {"import_thunk_across_the_section_end",
     [](Fixture& f) { f.set(f.importDir.rva, f.placed[0].va + f.placed[0].rawSize - 4); },
     "import lookup table of KERNEL32.dll outside", Format::Pe32Plus},
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

class PeImageError : public testing::TestWithParam<ErrorCase> {};

TEST_P(PeImageError, ThrowsWithClearMessage) {
    Fixture f = makeFixture(GetParam().format);
    ASSERT_NO_THROW(parseAll(f.bytes));
    GetParam().corrupt(f);
    try {
        parseAll(f.bytes);
        ADD_FAILURE() << "no pe::Error";
    } catch (const pe::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
            << "message: " << e.what() << "\nexpected to contain: " << GetParam().message;
    }
}

INSTANTIATE_TEST_SUITE_P(Corrupt, PeImageError, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.label; });

TEST(PeImage, Pe32PlusIsNotLaidOut) {
    const pe::Image img(makeFixture(Format::Pe32Plus).bytes);
    try {
        img.mapAt(0x10000000);
        ADD_FAILURE() << "a PE32+ image was laid out";
    } catch (const pe::Error& e) {
        EXPECT_NE(std::string(e.what()).find("PE32+"), std::string::npos) << e.what();
    }
}

TEST(PeImageRobustness, EveryTruncationIsRejected) {
    const Fixture f = makeFixture();
    for (size_t n = 0; n < f.bytes.size(); ++n) {
        std::vector<uint8_t> prefix(f.bytes.begin(), f.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(parseAll(std::move(prefix)), pe::Error) << "prefix of " << n << " bytes";
    }
}

TEST(PeImageRobustness, CorruptBytesGiveResultOrPeError) {
    // Flip bits in every byte of the headers and structures; only pe::Error may escape.
    const Fixture f = makeFixture();
    size_t rejected = 0, accepted = 0;
    for (size_t i = 0; i < f.bytes.size(); ++i) {
        for (int mask : {0xff, 0x80, 0x01}) {
            std::vector<uint8_t> bytes = f.bytes;
            bytes[i] ^= static_cast<uint8_t>(mask);
            try {
                parseAll(std::move(bytes));
                ++accepted;
            } catch (const pe::Error&) {
                ++rejected;
            } catch (const std::exception& e) {
                ADD_FAILURE() << "byte " << i << " ^ " << mask << ": " << e.what();
            }
        }
    }
    EXPECT_GT(rejected, 0u);
    EXPECT_GT(accepted, 0u);
}

}  // namespace
