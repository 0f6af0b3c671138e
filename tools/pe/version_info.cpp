// The version resource's nested blocks: length, value length, type, UTF-16 key, then the value
// and the children, each on a 32-bit boundary of the resource.
#include "version_info.hpp"

#include "pe_image.hpp"
#include "../../common/utf8.hpp"

namespace pe {
namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;

struct Block {
    std::string key;
    std::span<const std::uint8_t> value;     // as many bytes as the value holds
    std::span<const std::uint8_t> children;  // the rest of the block
};

std::uint16_t word(std::span<const std::uint8_t> b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
std::uint32_t dword(std::span<const std::uint8_t> b, std::size_t at) { return word(b, at) | std::uint32_t(word(b, at + 2)) << 16; }
std::size_t aligned(std::size_t at) { return (at + 3) & ~std::size_t(3); }

// The block at the start of bytes, and how far its whole length reaches. Text values count
// their length in UTF-16 units, binary ones in bytes.
Block blockAt(std::span<const std::uint8_t> bytes, std::size_t& length) {
    if (bytes.size() < 6) throw Error("version resource: a block cut short");
    length = word(bytes, 0);
    if (length < 6 || length > bytes.size()) throw Error("version resource: a block's length past its end");
    const auto block = bytes.first(length);
    std::size_t at = 6;
    while (at + 1 < block.size() && word(block, at) != 0) at += 2;
    if (at + 1 >= block.size()) throw Error("version resource: a key without its end");
    Block b;
    b.key = utf8::fromUtf16Le(block.subspan(6, at - 6));
    at = aligned(at + 2);
    const std::size_t valueBytes = word(block, 4) == 1 ? std::size_t(word(block, 2)) * 2 : word(block, 2);
    if (at > block.size() || valueBytes > block.size() - at) throw Error("version resource: a value past its block");
    b.value = block.subspan(at, valueBytes);
    at = aligned(at + valueBytes);
    b.children = at < block.size() ? block.subspan(at) : std::span<const std::uint8_t>{};
    return b;
}

// Calls each(child) for every block among children.
template <typename Each>
void forEachChild(std::span<const std::uint8_t> children, Each each) {
    while (!children.empty()) {
        std::size_t length = 0;
        const Block child = blockAt(children, length);
        each(child);
        const std::size_t next = aligned(length);
        children = next < children.size() ? children.subspan(next) : std::span<const std::uint8_t>{};
    }
}

std::string dotted(std::uint32_t high, std::uint32_t low) {
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." + std::to_string(low >> 16) + "." +
           std::to_string(low & 0xFFFF);
}

// A text value less its terminating NUL.
std::string text(std::span<const std::uint8_t> value) {
    std::string s = utf8::fromUtf16Le(value);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

}  // namespace

VersionInfo readVersionInfo(std::span<const std::uint8_t> resource) {
    std::size_t length = 0;
    const Block root = blockAt(resource, length);
    if (root.key != "VS_VERSION_INFO") throw Error("version resource: not VS_VERSION_INFO");
    if (root.value.size() < 52 || dword(root.value, 0) != kFixedSignature)
        throw Error("version resource: no fixed part");
    VersionInfo info;
    info.fileVersion = dotted(dword(root.value, 8), dword(root.value, 12));
    info.productVersion = dotted(dword(root.value, 16), dword(root.value, 20));
    info.fileFlags = dword(root.value, 28) & dword(root.value, 24);
    bool tableRead = false, translationRead = false;
    forEachChild(root.children, [&](const Block& part) {
        if (part.key == "StringFileInfo") {
            forEachChild(part.children, [&](const Block& table) {
                if (tableRead) return;
                tableRead = true;
                info.tableKey = table.key;
                forEachChild(table.children, [&](const Block& entry) { info.strings[entry.key] = text(entry.value); });
            });
        } else if (part.key == "VarFileInfo") {
            forEachChild(part.children, [&](const Block& var) {
                if (var.key != "Translation" || var.value.size() < 4 || translationRead) return;
                translationRead = true;
                info.language = word(var.value, 0);
                info.codePage = word(var.value, 2);
            });
        }
    });
    return info;
}

}  // namespace pe
