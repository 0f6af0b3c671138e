// The package check: its CRC against the reference definition, the digest table as written
// and read, and the finding of every kind of damage setup must refuse.
#include <gtest/gtest.h>

#include <random>

#include "fakes.hpp"
#include "package_check.hpp"
#include "package_texts.hpp"
#include "variant.hpp"

namespace {

using installer::Crc32;
using installer::Digest;

installer::Bytes view(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// CRC-32 by its definition, one bit at a time.
std::uint32_t referenceCrc(installer::Bytes bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
}

TEST(Crc32, GivesTheStandardCheckValues) {
    const Crc32 crc;
    EXPECT_EQ(crc(view("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc(view("")), 0u);
    EXPECT_EQ(crc(view("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

// Every length around the eight-byte steps, from every alignment, against the definition.
TEST(Crc32, AgreesWithTheDefinitionForEveryLengthAndAlignment) {
    const Crc32 crc;
    const std::string data = randomBytes(200, 1);
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t length = 0; start + length <= data.size(); ++length) {
            const auto bytes = view(data).subspan(start, length);
            ASSERT_EQ(crc(bytes), referenceCrc(bytes)) << "start " << start << ", length " << length;
        }
}

// From kLanesFrom on, the bytes go in four lanes whose CRCs are joined: lengths around that
// threshold, with every remainder past the lanes, and a length of lanes that are not whole
// steps, against the definition, started from nothing and from a previous CRC.
TEST(Crc32, AgreesWithTheDefinitionWhereTheBytesGoInLanes) {
    const Crc32 crc;
    const std::size_t from = Crc32::kLanesFrom;
    const std::string data = randomBytes(3 * from + 37, 3);
    for (const std::size_t length : {from - 1, from, from + 1, from + 7, from + 8, from + 31, from + 32, from + 33,
                                     2 * from + 5, 3 * from + 37}) {
        const auto bytes = view(data).first(length);
        ASSERT_EQ(crc(bytes), referenceCrc(bytes)) << "length " << length;
        const auto head = bytes.first(100), rest = bytes.subspan(100);
        ASSERT_EQ(crc(rest, crc(head)), crc(bytes)) << "length " << length << ", continued after 100";
    }
    // A change in any one lane, and in the tail behind them, changes the CRC.
    std::string changed = data;
    for (const std::size_t at : {std::size_t{0}, from, 2 * from, 3 * from + 36}) {
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_EQ(crc(view(changed)), referenceCrc(view(changed))) << "changed at " << at;
        EXPECT_NE(crc(view(changed)), crc(view(data))) << "changed at " << at;
        changed[at] = data[at];
    }
}

TEST(Crc32, ContinuesFromAPreviousCrc) {
    const Crc32 crc;
    const std::string data = randomBytes(1000, 2);
    for (const std::size_t split : {0u, 1u, 7u, 8u, 333u, 999u, 1000u}) {
        const auto bytes = view(data);
        EXPECT_EQ(crc(bytes.subspan(split), crc(bytes.first(split))), crc(bytes)) << split;
    }
}

// A small package like the real one: a list, a payload file with a blank in its name, an
// agreement and the picture, and the table the build would write for them.
struct Package {
    fakes::TypedResources resources;
    std::vector<Digest> digests;

    Package() {
        add(installer::kRcdata, "FILE_LST", "file.lst", "Halvery.cz\r\nread me.txt\r\n1.0\r\n");
        add(installer::kRcdata, "HALVERY_CZ", "Halvery.cz", randomBytes(5000, 3));
        add(installer::kRcdata, "READ_ME_TXT", "read me.txt", "text");
        add("AGREEMENT", "LICENCJA_PL", "LicencjaPl.txt", "Umowa licencyjna\n");
        add("JPEG", "SIDE_PICTURE", "side_picture.jpg", randomBytes(700, 4));
        writeTable();
    }
    void add(const std::string& type, const std::string& name, const std::string& file, const std::string& content) {
        resources.add(type, name, content);
        digests.push_back({type, name, content.size(), Crc32()(view(content)), file});
    }
    void writeTable() { resources.add(installer::kDigestType, installer::kDigestName, installer::digestTable(digests)); }
    std::vector<std::uint8_t>& bytesOf(const std::string& type, const std::string& name) {
        return resources.data.at({type, name});
    }
    std::optional<std::string> check() const { return installer::firstDamaged(resources, "setup.exe"); }
};

TEST(PackageCheck, FindsNothingWrongWithAnIntactPackage) {
    const Package p;
    EXPECT_EQ(p.check(), std::nullopt);
}

TEST(PackageCheck, NamesTheFileOfEveryResourceWhoseByteChanged) {
    // Every byte of every resource, each to every other value in turn for the small ones and
    // by one flipped bit for the large ones.
    for (const Digest& d : Package().digests) {
        Package p;
        auto& bytes = p.bytesOf(d.type, d.name);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::uint8_t original = bytes[i];
            if (bytes.size() <= 64) {
                for (int value = 0; value < 256; ++value) {
                    if (value == original) continue;
                    bytes[i] = static_cast<std::uint8_t>(value);
                    ASSERT_EQ(p.check(), d.fileName) << d.name << " byte " << i << " = " << value;
                }
            } else {
                bytes[i] ^= 1u << (i % 8);
                ASSERT_EQ(p.check(), d.fileName) << d.name << " byte " << i;
            }
            bytes[i] = original;
        }
        EXPECT_EQ(p.check(), std::nullopt) << d.name;
    }
}

TEST(PackageCheck, NamesTheFileOfAMissingTruncatedOrLengthenedResource) {
    for (const Digest& d : Package().digests) {
        Package missing;
        missing.resources.data.erase({d.type, d.name});
        EXPECT_EQ(missing.check(), d.fileName) << d.name << " missing";

        Package truncated;
        truncated.bytesOf(d.type, d.name).pop_back();
        EXPECT_EQ(truncated.check(), d.fileName) << d.name << " one byte short";

        Package halved;
        auto& bytes = halved.bytesOf(d.type, d.name);
        bytes.resize(bytes.size() / 2);
        EXPECT_EQ(halved.check(), d.fileName) << d.name << " cut in half";

        Package lengthened;
        lengthened.bytesOf(d.type, d.name).push_back(0);
        EXPECT_EQ(lengthened.check(), d.fileName) << d.name << " one byte longer";
    }
}

// The size is compared as well as the CRC: four bytes put after a resource can give it any CRC,
// its recorded one included.
TEST(PackageCheck, NamesTheFileOfAResourceWithTheRecordedCrcButAnotherSize) {
    Package forged;
    auto& bytes = forged.bytesOf(installer::kRcdata, "READ_ME_TXT");
    ASSERT_EQ(std::string(bytes.begin(), bytes.end()), "text");
    for (const char* same : {"text", "text\xB3\xC2\xF3\x4F"}) ASSERT_EQ(Crc32()(view(same)), 0x3B8BA7C7u) << same;
    bytes = fakes::bytes("text\xB3\xC2\xF3\x4F");
    EXPECT_EQ(forged.check(), "read me.txt");

    // A table that records another size beside the CRC of the bytes there.
    Package recorded;
    for (Digest& d : recorded.digests)
        if (d.name == "READ_ME_TXT") d.size = 5;
    recorded.writeTable();
    EXPECT_EQ(recorded.check(), "read me.txt");
}

// The same name under another type is another resource: the type is part of what is checked.
TEST(PackageCheck, LooksEachResourceUpUnderItsOwnType) {
    Package p;
    const auto content = p.bytesOf("JPEG", "SIDE_PICTURE");
    p.resources.data.erase({"JPEG", "SIDE_PICTURE"});
    p.resources.data[{installer::kRcdata, "SIDE_PICTURE"}] = content;
    EXPECT_EQ(p.check(), "side_picture.jpg");
}

TEST(PackageCheck, NamesTheFirstDamagedResourceInTheTablesOrder) {
    Package p;
    p.bytesOf("JPEG", "SIDE_PICTURE")[0] ^= 0x80;
    p.bytesOf(installer::kRcdata, "READ_ME_TXT")[0] ^= 0x80;
    EXPECT_EQ(p.check(), "read me.txt");
}

// setup reads its own resources from its file, as the copy of the payload does: the check
// goes by what that reading finds, not by the bytes the lookup shows.
TEST(PackageCheck, GoesByWhatTheSourcesOwnReadingFinds) {
    struct ReadElsewhere : fakes::TypedResources {
        fakes::TypedResources file;
        std::optional<installer::Measured> measure(const std::string& type, const std::string& name,
                                                 const Crc32& crc) const override {
            return file.measure(type, name, crc);
        }
    };
    const Package p;
    ReadElsewhere source;
    source.data = source.file.data = p.resources.data;
    EXPECT_EQ(installer::firstDamaged(source, "setup.exe"), std::nullopt);

    source.file.data.at({installer::kRcdata, "HALVERY_CZ"})[10] ^= 0x04;
    EXPECT_EQ(installer::firstDamaged(source, "setup.exe"), "Halvery.cz");

    source.file.data = p.resources.data;
    source.file.data.erase({"JPEG", "SIDE_PICTURE"});
    EXPECT_EQ(installer::firstDamaged(source, "setup.exe"), "side_picture.jpg");
}

TEST(PackageCheck, NamesThePackageWhenItsTableIsMissingOrEmpty) {
    Package missing;
    missing.resources.data.erase({installer::kDigestType, installer::kDigestName});
    EXPECT_EQ(missing.check(), "setup.exe");

    Package empty;
    empty.digests.clear();
    empty.writeTable();
    EXPECT_EQ(empty.check(), "setup.exe");
}

// A table changed anywhere, even where it would still read as digests (a size, a CRC, a name),
// vouches for nothing.
TEST(PackageCheck, NamesThePackageWhenAnyByteOfItsTableChanged) {
    Package p;
    auto& table = p.bytesOf(installer::kDigestType, installer::kDigestName);
    for (std::size_t i = 0; i < table.size(); ++i)
        for (const std::uint8_t flip : {0x01, 0x20, 0x80}) {
            table[i] ^= flip;
            ASSERT_EQ(p.check(), "setup.exe") << "byte " << i << " ^ " << int(flip);
            table[i] ^= flip;
        }
    table.pop_back();
    EXPECT_EQ(p.check(), "setup.exe") << "without its last byte";
    table.push_back('\n');
    table.push_back('\n');
    EXPECT_EQ(p.check(), "setup.exe") << "with a byte more";
}

TEST(DigestTable, ReadsBackWhatWasWrittenBlanksInFileNamesIncluded) {
    const std::vector<Digest> digests{{"RCDATA", "IT'S_[X]_{Y}_&_50%!_TXT", 0, 0, "it's [x] {y} & 50%!.txt"},
                                      {"AGREEMENT", "LICENCJA_EN", 4096, 0xFFFFFFFFu, "LicencjaEn.txt"},
                                      {"JPEG", "SIDE_PICTURE", 18446744073709551615u, 0x0000ABCDu, "a  b "}};
    const std::string table = installer::digestTable(digests);
    EXPECT_EQ(table.substr(0, table.find('\n') + 1), "RCDATA IT'S_[X]_{Y}_&_50%!_TXT 0 00000000 it's [x] {y} & 50%!.txt\n");
    EXPECT_EQ(installer::parseDigestTable(view(table)), digests);
}

// Tables whose own CRC is right (written out: the CRC-32 of what comes before "END ") but which
// digestTable never writes. An END that does not begin its line leaves a line without its end.
TEST(DigestTable, RefusesAnEndInsideALineAndSizesWithLeadingZeros) {
    const std::string cases[] = {
        "RCDATA A 1 00000002 aEND 90fdccdc\n",
        "RCDATA A 01 00000002 a\nEND 6bbb6d24\n",
    };
    for (const std::string& table : cases) EXPECT_EQ(installer::parseDigestTable(view(table)), std::nullopt) << table;
    // The same digest as the first, read where the table is whole.
    EXPECT_EQ(installer::parseDigestTable(view("RCDATA A 1 00000002 a\nEND bd2265a0\n")),
              (std::vector<Digest>{{"RCDATA", "A", 1, 2, "a"}}));
}

TEST(DigestTable, RefusesWhatIsNoTable) {
    const std::string good = installer::digestTable({{"RCDATA", "A", 1, 2, "a"}});
    for (const std::string& bad : {std::string(), std::string("END 00000000\n"), good.substr(0, good.size() - 1),
                                   good + "x", "RCDATA A 1 2 a\n" + good.substr(good.find("END")),
                                   std::string("garbage")})
        EXPECT_EQ(installer::parseDigestTable(view(bad)), std::nullopt) << bad;
}

TEST(DamagedPackageMessage, IsTheVariantsTextAroundTheFileName) {
    const struct {
        int item;
        const char* expected;
    } cases[] = {
        {0, "Pakiet instalacyjny jest uszkodzony (Halvery.cz). Pobierz go ponownie."},
        {1, "The installation package is damaged (Halvery.cz). Download it again."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installer::damagedPackageMessage(installer::variantFor(c.item)->language, "Halvery.cz"), c.expected)
            << c.item;
}

}  // namespace
