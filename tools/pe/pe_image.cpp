// The PE reader: headers, sections, exports, imports and the resource tree, checked as read.
#include "pe_image.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "../../common/utf8.hpp"

namespace pe {
namespace {

constexpr size_t kDosHeaderSize = 64;
constexpr size_t kCoffHeaderSize = 20;
// The optional header up to the data directories: PE32+ widens the image base and the four
// stack and heap sizes to 64 bits and drops BaseOfData, so its fields move.
constexpr size_t kOptionalHeaderFixedSize = 96;
constexpr size_t kOptionalHeaderFixedSizePlus = 112;
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kMaxDataDirectories = 16;
constexpr uint16_t kMagicPe32 = 0x10b;
constexpr uint16_t kMagicPe32Plus = 0x20b;
constexpr uint32_t kHighBit = 0x80000000u;

uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t rd64(const uint8_t* p) { return rd32(p) | (uint64_t{rd32(p + 4)} << 32); }

std::string hex(uint64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
    return buf;
}

std::string describe(const ResourceId& type, const ResourceId& name, uint16_t lang) {
    std::string t = type.isName ? type.name : resourceTypeName(type.id);
    if (t.empty()) t = type.str();
    return t + "/" + name.str() + "/" + std::to_string(lang);
}

std::string ordinalString(uint32_t n) {
    std::string s = "#";  // built by appending: GCC 12 warns (-Wrestrict) on "#" + to_string() at -O2
    s += std::to_string(n);
    return s;
}

}  // namespace

std::string ResourceId::str() const { return isName ? name : ordinalString(id); }

std::string machineName(uint16_t machine) {
    switch (machine) {
        case kMachineI386: return "i386";
        case kMachineAmd64: return "x86-64";
        case kMachineArmNt: return "ARM Thumb-2";
        case kMachineArm64: return "ARM64";
        default: return {};
    }
}

std::string resourceTypeName(uint16_t type) {
    switch (type) {
        case kRtCursor: return "CURSOR";
        case kRtBitmap: return "BITMAP";
        case kRtIcon: return "ICON";
        case kRtMenu: return "MENU";
        case kRtDialog: return "DIALOG";
        case kRtString: return "STRING";
        case kRtFontDir: return "FONTDIR";
        case kRtFont: return "FONT";
        case kRtAccelerator: return "ACCELERATOR";
        case kRtRcdata: return "RCDATA";
        case kRtMessageTable: return "MESSAGETABLE";
        case kRtGroupCursor: return "GROUP_CURSOR";
        case kRtGroupIcon: return "GROUP_ICON";
        case kRtVersion: return "VERSION";
        case kRtDlgInclude: return "DLGINCLUDE";
        case kRtPlugPlay: return "PLUGPLAY";
        case kRtVxd: return "VXD";
        case kRtAniCursor: return "ANICURSOR";
        case kRtAniIcon: return "ANIICON";
        case kRtHtml: return "HTML";
        case kRtManifest: return "MANIFEST";
        default: return {};
    }
}

Image Image::load(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw Error(path + ": cannot open: " + std::strerror(errno));
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) throw Error(path + ": read error: " + std::strerror(err));
    try {
        return Image(std::move(bytes));
    } catch (const Error& e) {
        throw Error(path + ": " + e.what());
    }
}

Image::Image(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    const uint64_t size = bytes_.size();
    const uint8_t* b = bytes_.data();
    if (size == 0) throw Error("not a PE file: empty file");
    if (size < kDosHeaderSize)
        throw Error("not a PE file: too small for a DOS header (" + std::to_string(size) + " bytes)");
    if (b[0] != 'M' || b[1] != 'Z') throw Error("not a PE file: no MZ signature");

    const uint64_t peOffset = rd32(b + 0x3c);
    if (peOffset + 4 > size)
        throw Error("not a PE file: e_lfanew " + hex(peOffset) + " points past the end of the file");
    if (std::memcmp(b + peOffset, "PE\0\0", 4) != 0)
        throw Error("not a PE file: bad PE signature at " + hex(peOffset));

    const uint64_t coff = peOffset + 4;
    if (coff + kCoffHeaderSize > size) throw Error("truncated COFF file header");
    machine_ = rd16(b + coff);
    const uint16_t sectionCount = rd16(b + coff + 2);
    timeDateStamp_ = rd32(b + coff + 4);
    const uint32_t symbolTable = rd32(b + coff + 8);
    const uint32_t symbolCount = rd32(b + coff + 12);
    const uint16_t optSize = rd16(b + coff + 16);
    characteristics_ = rd16(b + coff + 18);

    const uint64_t opt = coff + kCoffHeaderSize;
    if (optSize < 2) throw Error("no optional header (not an image file)");
    if (opt + 2 > size) throw Error("truncated optional header");
    const uint16_t magic = rd16(b + opt);
    if (magic != kMagicPe32 && magic != kMagicPe32Plus) throw Error("unknown optional header magic " + hex(magic));
    pe32Plus_ = magic == kMagicPe32Plus;
    const size_t fixedSize = pe32Plus_ ? kOptionalHeaderFixedSizePlus : kOptionalHeaderFixedSize;
    if (optSize < fixedSize)
        throw Error(std::string(pe32Plus_ ? "PE32+" : "PE32") + " optional header too small (" +
                    std::to_string(optSize) + " bytes)");
    if (opt + optSize > size) throw Error("truncated optional header");

    entryPoint_ = rd32(b + opt + 16);
    imageBase_ = pe32Plus_ ? rd64(b + opt + 24) : rd32(b + opt + 28);
    sizeOfImage_ = rd32(b + opt + 56);
    sizeOfHeaders_ = rd32(b + opt + 60);
    checksum_ = rd32(b + opt + 64);
    subsystem_ = rd16(b + opt + 68);
    dllCharacteristics_ = rd16(b + opt + 70);
    const uint32_t dirCount = rd32(b + opt + fixedSize - 4);
    const uint64_t usedDirs = std::min<uint64_t>(dirCount, kMaxDataDirectories);
    if (fixedSize + usedDirs * 8 > optSize)
        throw Error("optional header too small for " + std::to_string(dirCount) +
                    " data directories");
    for (uint64_t i = 0; i < usedDirs; ++i) {
        const uint8_t* d = b + opt + fixedSize + i * 8;
        dataDirectories_.push_back({rd32(d), rd32(d + 4)});
    }

    const uint64_t table = opt + optSize;
    if (table + uint64_t{sectionCount} * kSectionHeaderSize > size)
        throw Error("truncated section table (" + std::to_string(sectionCount) +
                    " sections at " + hex(table) + ")");
    for (uint64_t i = 0; i < sectionCount; ++i) {
        const uint8_t* h = b + table + i * kSectionHeaderSize;
        Section s;
        s.name.assign(reinterpret_cast<const char*>(h), strnlen(reinterpret_cast<const char*>(h), 8));
        s.virtualSize = rd32(h + 8);
        s.virtualAddress = rd32(h + 12);
        s.rawSize = rd32(h + 16);
        s.rawOffset = rd32(h + 20);
        s.characteristics = rd32(h + 36);
        // "/123": offset of the real name in the COFF string table (best effort).
        if (s.name.size() > 1 && s.name[0] == '/' && symbolTable != 0 &&
            std::all_of(s.name.begin() + 1, s.name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const uint64_t strtab = uint64_t{symbolTable} + uint64_t{symbolCount} * 18;
            const uint64_t at = strtab + std::stoull(s.name.substr(1));
            if (at < size) {
                const void* nul = std::memchr(b + at, 0, size - at);
                if (nul) s.name.assign(reinterpret_cast<const char*>(b + at), static_cast<const uint8_t*>(nul) - (b + at));
            }
        }
        if (s.rawSize != 0 && uint64_t{s.rawOffset} + s.rawSize > size)
            throw Error("section '" + s.name + "' raw data (" + hex(s.rawOffset) + " + " +
                        hex(s.rawSize) + ") extends past the end of the file (truncated file?)");
        sections_.push_back(std::move(s));
    }
}

const Section* Image::sectionAt(uint32_t rva) const {
    for (const Section& s : sections_) {
        const uint64_t extent = std::max(s.virtualSize ? s.virtualSize : s.rawSize, s.rawSize);
        if (rva >= s.virtualAddress && rva - uint64_t{s.virtualAddress} < extent) return &s;
    }
    return nullptr;
}

DataDirectory Image::dataDirectory(size_t index) const {
    return index < dataDirectories_.size() ? dataDirectories_[index] : DataDirectory{};
}

std::optional<Image::Span> Image::locate(uint64_t rva) const {
    if (rva > UINT32_MAX) return std::nullopt;
    if (const Section* s = sectionAt(static_cast<uint32_t>(rva))) {
        const uint64_t off = rva - s->virtualAddress;
        if (off >= s->rawSize) return std::nullopt;  // zero-filled tail, not in the file
        return Span{static_cast<size_t>(s->rawOffset + off), static_cast<size_t>(s->rawSize - off)};
    }
    const uint64_t headersEnd = std::min<uint64_t>(sizeOfHeaders_, bytes_.size());
    if (rva < headersEnd) return Span{static_cast<size_t>(rva), static_cast<size_t>(headersEnd - rva)};
    return std::nullopt;
}

std::optional<size_t> Image::rvaToOffset(uint32_t rva) const {
    if (auto s = locate(rva)) return s->offset;
    return std::nullopt;
}

std::span<const uint8_t> Image::need(uint64_t rva, uint64_t size, const std::string& what) const {
    if (size == 0) return {};
    const auto s = locate(rva);
    if (!s || s->available < size)
        throw Error(what + " outside the image (RVA " + hex(rva) + ", " + std::to_string(size) +
                    " bytes)");
    return {bytes_.data() + s->offset, static_cast<size_t>(size)};
}

std::string Image::needString(uint64_t rva, const std::string& what) const {
    const auto s = locate(rva);
    if (!s) throw Error(what + " outside the image (RVA " + hex(rva) + ")");
    const uint8_t* p = bytes_.data() + s->offset;
    const void* nul = std::memchr(p, 0, s->available);
    if (!nul) throw Error(what + " at RVA " + hex(rva) + " is not NUL-terminated");
    return std::string(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(nul) - p);
}

std::span<const uint8_t> Image::bytesAt(uint32_t rva, uint32_t size) const {
    return need(rva, size, "requested range");
}

std::string Image::stringAt(uint32_t rva) const { return needString(rva, "string"); }

std::optional<ExportDirectory> Image::exports() const {
    const DataDirectory dd = dataDirectory(kDirExport);
    if (dd.rva == 0 || dd.size == 0) return std::nullopt;
    const uint8_t* d = need(dd.rva, 40, "export directory").data();

    ExportDirectory out;
    out.moduleName = needString(rd32(d + 12), "export module name");
    out.ordinalBase = rd32(d + 16);
    out.functionCount = rd32(d + 20);
    const uint32_t nameCount = rd32(d + 24);
    const auto functions = need(rd32(d + 28), uint64_t{out.functionCount} * 4, "export address table");
    const auto names = need(rd32(d + 32), uint64_t{nameCount} * 4, "export name table");
    const auto ordinals = need(rd32(d + 36), uint64_t{nameCount} * 2, "export ordinal table");

    std::vector<std::vector<std::string>> namesOf(out.functionCount);
    for (uint32_t j = 0; j < nameCount; ++j) {
        std::string name = needString(rd32(names.data() + 4 * j), "export name");
        const uint16_t index = rd16(ordinals.data() + 2 * j);
        if (index >= out.functionCount)
            throw Error("export '" + name + "' refers to function index " + std::to_string(index) +
                        " beyond the " + std::to_string(out.functionCount) + " functions");
        namesOf[index].push_back(std::move(name));
    }

    for (uint32_t i = 0; i < out.functionCount; ++i) {
        const uint32_t rva = rd32(functions.data() + 4 * i);
        if (rva == 0) continue;  // unused slot (any names pointing at it are dropped too)
        const uint64_t ordinal = uint64_t{out.ordinalBase} + i;
        if (ordinal > 0xffff)
            throw Error("export ordinal " + std::to_string(ordinal) + " exceeds 65535");
        Export e;
        e.ordinal = static_cast<uint16_t>(ordinal);
        e.rva = rva;
        if (rva >= dd.rva && rva - uint64_t{dd.rva} < dd.size)
            e.forwarder = needString(rva, "export forwarder string");
        if (namesOf[i].empty()) {
            out.exports.push_back(e);
        } else {
            for (std::string& n : namesOf[i]) {
                e.name = std::move(n);
                out.exports.push_back(e);
            }
        }
    }
    return out;
}

std::vector<Import> Image::imports() const {
    std::vector<Import> out;
    const DataDirectory dd = dataDirectory(kDirImport);
    if (dd.rva == 0) return out;
    for (uint64_t i = 0;; ++i) {
        const uint8_t* d = need(dd.rva + i * 20, 20, "import descriptor").data();
        if (std::all_of(d, d + 20, [](uint8_t c) { return c == 0; })) break;
        const uint32_t lookup = rd32(d), nameRva = rd32(d + 12), iat = rd32(d + 16);
        if (nameRva == 0)
            throw Error("import descriptor " + std::to_string(i) + " has no DLL name");
        Import imp;
        imp.dll = needString(nameRva, "import DLL name");
        const uint32_t thunks = lookup ? lookup : iat;
        if (thunks == 0) throw Error("import of " + imp.dll + " has no thunk table");
        // A PE32+ thunk is 64 bits wide, its by-ordinal flag the top one; a name's RVA fits
        // in the low 31 bits of either.
        const uint32_t width = pe32Plus_ ? 8 : 4;
        for (uint64_t k = 0;; ++k) {
            const uint8_t* p = need(thunks + k * width, width, "import lookup table of " + imp.dll).data();
            const uint64_t t = pe32Plus_ ? rd64(p) : rd32(p);
            if (t == 0) break;
            if (t >> (8 * width - 1)) {
                imp.functions.push_back(ordinalString(static_cast<uint32_t>(t & 0xffff)));
            } else {
                const uint32_t hint = static_cast<uint32_t>(t);
                if (t != hint) throw Error("import of " + imp.dll + " names a function past 4 GiB (" + hex(t) + ")");
                need(hint, 2, "import hint of " + imp.dll);
                imp.functions.push_back(needString(uint64_t{hint} + 2, "import name of " + imp.dll));
            }
        }
        out.push_back(std::move(imp));
    }
    return out;
}

void Image::walkResources(std::vector<Resource>& out) const {
    const DataDirectory dd = dataDirectory(kDirResource);
    if (dd.rva == 0 || dd.size == 0) return;
    const uint64_t base = dd.rva;
    std::set<uint32_t> visited;
    size_t entryCount = 0;
    uint64_t dataBytes = 0;

    auto readId = [&](uint32_t field) {
        if (field & kHighBit) {
            const uint64_t at = base + (field & ~kHighBit);
            const uint16_t len = rd16(need(at, 2, "resource name").data());
            return ResourceId::fromName(utf8::fromUtf16Le(need(at + 2, uint64_t{len} * 2, "resource name")));
        }
        if (field > 0xffff) throw Error("resource id " + hex(field) + " out of range");
        return ResourceId::fromId(static_cast<uint16_t>(field));
    };

    // level 0: types, 1: names, 2: languages (leaves are data entries).
    auto walk = [&](auto& self, uint32_t offset, int level, const ResourceId& type,
                    const ResourceId& name) -> void {
        if (!visited.insert(offset).second)
            throw Error("resource tree loop: directory at offset " + hex(offset) + " reached twice");
        const uint8_t* h = need(base + offset, 16, "resource directory").data();
        const uint32_t count = uint32_t{rd16(h + 12)} + rd16(h + 14);
        entryCount += count;
        if (entryCount > kMaxResourceEntries)
            throw Error("resource tree has more than " + std::to_string(kMaxResourceEntries) +
                        " entries");
        const auto entries = need(base + offset + 16, uint64_t{count} * 8, "resource directory entries");
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t idField = rd32(entries.data() + 8 * i);
            const uint32_t target = rd32(entries.data() + 8 * i + 4);
            const ResourceId id = readId(idField);
            const bool isDir = (target & kHighBit) != 0;
            if (level < 2) {
                if (!isDir)
                    throw Error(std::string("resource tree: data entry where a ") +
                                (level == 0 ? "type" : "name") + " directory is expected");
                if (level == 0) self(self, target & ~kHighBit, 1, id, name);
                else self(self, target & ~kHighBit, 2, type, id);
                continue;
            }
            if (isDir) throw Error("resource tree deeper than three levels");
            if (id.isName) throw Error("resource language given as a name ('" + id.name + "')");
            const uint8_t* e = need(base + target, 16, "resource data entry").data();
            const uint32_t dataRva = rd32(e), dataSize = rd32(e + 4);
            dataBytes += dataSize;
            if (dataBytes > bytes_.size())
                throw Error("resource data adds up to more than the file size (overlapping entries?)");
            const auto data = need(dataRva, dataSize, "resource data of " + describe(type, name, id.id));
            out.push_back(Resource{type, name, id.id, {data.begin(), data.end()}});
        }
    };
    walk(walk, 0, 0, ResourceId{}, ResourceId{});
}

std::vector<Resource> Image::resources() const {
    std::vector<Resource> out;
    walkResources(out);
    return out;
}

std::vector<Resource> Image::resources(const ResourceId& type) const {
    std::vector<Resource> all = resources();
    std::erase_if(all, [&](const Resource& r) { return !(r.type == type); });
    return all;
}

std::optional<Resource> Image::findResource(const ResourceId& type, const ResourceId& name) const {
    for (Resource& r : resources(type))
        if (r.name == name) return std::move(r);
    return std::nullopt;
}

std::vector<BaseRelocation> Image::baseRelocations() const {
    std::vector<BaseRelocation> out;
    const DataDirectory dd = dataDirectory(kDirBaseReloc);
    if (dd.rva == 0 || dd.size == 0) return out;
    for (uint64_t at = 0; at < dd.size;) {
        if (dd.size - at < 8) throw Error("base relocation block header cut off at " + hex(dd.rva + at));
        const uint8_t* h = need(dd.rva + at, 8, "base relocation block").data();
        const uint32_t page = rd32(h), blockSize = rd32(h + 4);
        if (blockSize < 8 || blockSize % 2 != 0 || blockSize > dd.size - at)
            throw Error("base relocation block at " + hex(dd.rva + at) + " has a bad size (" +
                        hex(blockSize) + ")");
        const auto entries = need(dd.rva + at + 8, blockSize - 8, "base relocation entries");
        for (size_t i = 0; i + 1 < entries.size(); i += 2) {
            const uint16_t e = rd16(entries.data() + i);
            const uint8_t type = static_cast<uint8_t>(e >> 12);
            if (type != kRelocAbsolute) out.push_back({page + (e & 0xfffu), type});
        }
        at += blockSize;
    }
    return out;
}

std::vector<uint8_t> Image::mapAt(uint32_t loadBase) const {
    if (pe32Plus_) throw Error("a PE32+ (64-bit) image is not laid out here: only PE32 ones are");
    if (sizeOfImage_ == 0 || sizeOfImage_ > kMaxMappedImage)
        throw Error("SizeOfImage " + hex(sizeOfImage_) + " cannot be mapped");
    std::vector<uint8_t> image(sizeOfImage_);
    const size_t headers = std::min<size_t>({sizeOfHeaders_, bytes_.size(), sizeOfImage_});
    std::copy_n(bytes_.begin(), headers, image.begin());
    for (const Section& s : sections_) {
        const uint32_t fromFile = s.virtualSize ? std::min(s.rawSize, s.virtualSize) : s.rawSize;
        if (uint64_t{s.virtualAddress} + std::max(fromFile, s.virtualSize) > sizeOfImage_)
            throw Error("section '" + s.name + "' extends past SizeOfImage (" + hex(sizeOfImage_) + ")");
        std::copy_n(bytes_.begin() + s.rawOffset, fromFile, image.begin() + s.virtualAddress);
    }
    if (loadBase == imageBase_) return image;

    if (characteristics_ & kFileRelocsStripped)
        throw Error("relocations stripped: the image cannot be moved from " + hex(imageBase_));
    const uint32_t delta = loadBase - static_cast<uint32_t>(imageBase_);  // wraps: the addition below wraps alike
    for (const BaseRelocation& r : baseRelocations()) {
        if (r.type != kRelocHighLow)
            throw Error("base relocation type " + std::to_string(r.type) + " at RVA " + hex(r.rva) +
                        " is not supported");
        if (uint64_t{r.rva} + 4 > image.size())
            throw Error("base relocation at RVA " + hex(r.rva) + " lies outside the image");
        uint8_t* p = image.data() + r.rva;
        const uint32_t v = rd32(p) + delta;
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    return image;
}

}  // namespace pe
