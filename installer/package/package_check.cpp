// The package's check of itself: CRC-32, the digest table and the comparison.
#include "package_check.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace installer {

namespace {
constexpr std::uint32_t kPolynomial = 0xEDB88320u;
}  // namespace

Crc32::Crc32() {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
        table_[0][i] = c;
    }
    // table_[k][i]: the CRC of byte i followed by k zero bytes, so that eight bytes are folded
    // in by eight independent look-ups.
    for (int k = 1; k < 8; ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            table_[k][i] = (table_[k - 1][i] >> 8) ^ table_[0][table_[k - 1][i] & 0xFF];
}

namespace {

// Little-endian whatever the host: compilers make this one load on x86.
inline std::uint32_t load32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The register after eight more bytes.
inline std::uint32_t fold8(const std::uint32_t (&t)[8][256], std::uint32_t crc, const std::uint8_t* p) {
    const std::uint32_t low = load32(p) ^ crc, high = load32(p + 4);
    return t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
           t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
}

// The register is a polynomial, bit 31 its constant term. The product of two modulo the CRC's.
std::uint32_t multiplyModP(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (std::uint32_t term = 0x80000000u; term != 0; term >>= 1) {
        if (a & term) product ^= b;
        b = (b & 1) ? kPolynomial ^ (b >> 1) : b >> 1;
    }
    return product;
}

// x to the power 8n modulo the CRC's polynomial: what n zero bytes do to the register.
std::uint32_t zeroBytesFactor(std::size_t n) {
    std::uint32_t factor = 0x80000000u, square = 0x00800000u;  // 1 and x^8
    for (; n != 0; n >>= 1) {
        if (n & 1) factor = multiplyModP(factor, square);
        square = multiplyModP(square, square);
    }
    return factor;
}

}  // namespace

std::uint32_t Crc32::operator()(Bytes bytes, std::uint32_t previous) const {
    std::uint32_t crc = ~previous;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    const auto& t = table_;
    if (n >= kLanesFrom) {
        // The register is linear in what it starts from and in the bytes: the CRC of A then B
        // is A's register moved past |B| zero bytes, added to B's register started from zero.
        const std::size_t lane = n / 4 / 8 * 8;
        const std::uint8_t *p1 = p + lane, *p2 = p1 + lane, *p3 = p2 + lane;
        std::uint32_t c1 = 0, c2 = 0, c3 = 0;
        for (const std::uint8_t* end = p1; p != end; p += 8, p1 += 8, p2 += 8, p3 += 8) {
            crc = fold8(t, crc, p);
            c1 = fold8(t, c1, p1);
            c2 = fold8(t, c2, p2);
            c3 = fold8(t, c3, p3);
        }
        const std::uint32_t pastLane = zeroBytesFactor(lane);
        crc = multiplyModP(multiplyModP(multiplyModP(crc, pastLane) ^ c1, pastLane) ^ c2, pastLane) ^ c3;
        p = p3;
        n -= 4 * lane;
    }
    for (; n >= 8; p += 8, n -= 8) crc = fold8(t, crc, p);
    for (; n > 0; ++p, --n) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

namespace {

constexpr std::string_view kEnd = "END ";

// Without the C library's formatted printing, whose floating-point conversions would otherwise
// come into setup.exe with it (some 20 KiB).
std::string hex8(std::uint32_t value) {
    std::string text(8, '0');
    char digits[8];
    const char* end = std::to_chars(digits, digits + 8, value, 16).ptr;
    text.replace(8 - std::size_t(end - digits), std::size_t(end - digits), digits, std::size_t(end - digits));
    return text;
}

Bytes bytesOf(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

// The next blank-ended field of a line, taken off its front; nothing when there is none.
std::optional<std::string_view> field(std::string_view& line) {
    const std::size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
    const std::string_view f = line.substr(0, blank);
    line.remove_prefix(blank + 1);
    return f;
}

// Digits as std::to_string writes them, without a leading zero: the reader takes only what the
// writer makes, so that a table it accepts is the one written for its digests.
bool decimal(std::string_view text, std::uint64_t& value) {
    if (text.size() > 1 && text[0] == '0') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return error == std::errc() && end == text.data() + text.size();
}

// Exactly eight lower-case hexadecimal digits, as hex8 writes them: a digit changed in case
// must not read as the same number.
bool hexCrc(std::string_view text, std::uint32_t& value) {
    if (text.size() != 8) return false;
    value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        value = value << 4 | std::uint32_t(digit);
    }
    return true;
}

std::optional<Digest> digestOf(std::string_view line) {
    Digest d;
    const auto type = field(line), name = field(line), size = field(line), crc = field(line);
    if (!crc || line.empty() || !decimal(*size, d.size) || !hexCrc(*crc, d.crc)) return std::nullopt;
    d.type = *type;
    d.name = *name;
    d.fileName = line;
    return d;
}

}  // namespace

std::string digestTable(const std::vector<Digest>& digests) {
    std::string table;
    for (const Digest& d : digests)
        table += d.type + ' ' + d.name + ' ' + std::to_string(d.size) + ' ' + hex8(d.crc) + ' ' + d.fileName + '\n';
    return table + std::string(kEnd) + hex8(Crc32()(bytesOf(table))) + '\n';
}

std::optional<std::vector<Digest>> parseDigestTable(Bytes table) {
    const std::string_view text(reinterpret_cast<const char*>(table.data()), table.size());
    const std::size_t end = text.rfind(kEnd);
    std::uint32_t recorded = 0;
    if (end == std::string_view::npos || (end > 0 && text[end - 1] != '\n') ||
        text.substr(end + kEnd.size()).size() != 9 || text.back() != '\n' ||
        !hexCrc(text.substr(end + kEnd.size(), 8), recorded) || recorded != Crc32()(table.first(end)))
        return std::nullopt;
    std::vector<Digest> digests;
    // Each step takes at least one byte off, a last line without its end included, so the walk
    // ends whatever the bytes; that END begins a line is the check's, above.
    for (std::string_view rest = text.substr(0, end); !rest.empty();) {
        const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
        const auto digest = digestOf(rest.substr(0, lineEnd));
        if (!digest) return std::nullopt;
        digests.push_back(*digest);
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
    }
    if (digests.empty()) return std::nullopt;
    return digests;
}

std::optional<Measured> TypedResources::measure(const std::string& type, const std::string& name,
                                                const Crc32& crc) const {
    const auto bytes = find(type, name);
    if (!bytes) return std::nullopt;
    return Measured{bytes->size(), crc(*bytes)};
}

std::optional<std::string> firstDamaged(const TypedResources& resources, const std::string& packageName) {
    const auto table = resources.find(kDigestType, kDigestName);
    const auto digests = table ? parseDigestTable(*table) : std::nullopt;
    if (!digests) return packageName;
    const Crc32 crc;
    for (const Digest& d : *digests) {
        const auto found = resources.measure(d.type, d.name, crc);
        if (!found || found->size != d.size || found->crc != d.crc) return d.fileName;
    }
    return std::nullopt;
}

}  // namespace installer
