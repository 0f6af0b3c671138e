// The package's check of itself: the digest of every resource setup reads, written into the
// program when it is built, and the comparison at start-up that finds a changed or missing one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports.hpp"

namespace installer {


// CRC-32 as zip and PNG compute it (reflected polynomial 0xEDB88320), eight bytes a step: it
// catches every change of one byte (indeed of any burst up to 32 bits) and runs at several
// gigabytes a second without any instruction a plain i686 lacks.
class Crc32 {
public:
    // From this length on, four quarters of the bytes are folded in side by side and their
    // CRCs joined: one chain of look-ups waits on the one before, four keep the processor busy.
    static constexpr std::size_t kLanesFrom = 16 * 1024;

    Crc32();
    // The CRC of bytes, or of what came before followed by bytes when `previous` is the CRC
    // of what came before.
    std::uint32_t operator()(Bytes bytes, std::uint32_t previous = 0) const;

private:
    std::uint32_t table_[8][256];
};

// One resource the installer reads, as the build recorded it.
struct Digest {
    std::string type;      // kRcdata or the name of one of the program's own types
    std::string name;      // the resource's name, as stored (capitals)
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::string fileName;  // what the error names: the file the resource was made from
    friend bool operator==(const Digest&, const Digest&) = default;
};

// Where the digests are carried: a resource of a type of its own, so that the raw-data
// resources stay exactly the payload.
inline constexpr const char* kDigestType = "DIGESTS";
inline constexpr const char* kDigestName = "PACKAGE";
inline constexpr const char* kRcdata = "RCDATA";  // the system's raw-data type (number 10)

// The table as the build writes it: one line a resource, "TYPE NAME SIZE CRC FILE NAME" (the
// CRC in eight hexadecimal digits; the file name is the rest of the line and may hold blanks),
// then "END" and the CRC of everything before it, so that the table vouches for itself.
// Types and names hold no blank or control character; a file name no line end.
std::string digestTable(const std::vector<Digest>& digests);

// The digests of a table; nothing when it is not one digestTable wrote, has been changed, or
// names no resource at all.
std::optional<std::vector<Digest>> parseDigestTable(Bytes table);

// What the check finds of one resource.
struct Measured {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

// The resources of the running program by type and name, as the check reads them.
class TypedResources {
public:
    virtual ~TypedResources() = default;
    virtual std::optional<Bytes> find(const std::string& type, const std::string& name) const = 0;
    // The size and CRC of a resource; nothing when it is absent or cannot be read. By default
    // from the bytes find() gives; a source may read them in a way of its own, as the writer
    // of the payload reads them.
    virtual std::optional<Measured> measure(const std::string& type, const std::string& name, const Crc32& crc) const;
};

// The check: the file name of the first resource that is missing or differs from its digest
// (packageName, the program's own file, when the table itself is missing or damaged);
// nothing when every resource is as built.
std::optional<std::string> firstDamaged(const TypedResources& resources, const std::string& packageName);

}  // namespace installer
