// The free-space rule: what the new files take on the drive, and when the drive has room.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "free_space.hpp"

namespace {

// Each file in whole 4 KiB clusters, an empty one in none, and one cluster for the journal.
TEST(FreeSpace, EachFileTakesWholeClustersAndTheJournalOne) {
    struct Case {
        const char* why;
        std::vector<std::uint64_t> sizes;
        std::uint64_t needed;
    };
    const Case cases[] = {
        {"no files: the journal alone", {}, 4096},
        {"an empty file takes no cluster", {0}, 4096},
        {"one byte takes a cluster", {1}, 8192},
        {"exactly one cluster", {4096}, 8192},
        {"one byte beyond a cluster", {4097}, 12288},
        {"exactly three clusters", {12288}, 16384},
        {"a mix", {0, 4096, 8192, 1, 0, 4095}, 24576},
    };
    for (const Case& c : cases) EXPECT_EQ(installer::spaceNeeded(c.sizes), c.needed) << c.why;
}

// No figure from the system is no reason to stop: the writes find out, and the run is undone.
TEST(FreeSpace, RoomWhenTheDriveHasAsMuchAsNeededOrGivesNoFigure) {
    struct Case {
        std::optional<std::uint64_t> free;
        bool enough;
    };
    const Case cases[] = {{8191, false}, {8192, true}, {8193, true}, {0, false}, {std::nullopt, true}};
    for (const Case& c : cases)
        EXPECT_EQ(installer::enoughSpace(8192, c.free), c.enough) << (c.free ? std::to_string(*c.free) : "no figure");
}

}  // namespace
