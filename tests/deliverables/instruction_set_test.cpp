// Halvery.cz runs on any i686: its code uses nothing a Pentium Pro lacks.
#include <gtest/gtest.h>

#include <vector>

#include "i686_instructions.hpp"
#include "pe_image.hpp"

namespace {

// Runs the i686 check over each executable section of the built DLL, then tests the check itself
// on small hand-made byte sequences. The planted cases wrap one newer instruction in plain ones
// and expect exactly one finding at a known address; the last test expects none.
TEST(Halvery, CodeUsesOnlyI686Instructions) {
    const pe::Image dll = pe::Image::load(HALVERY_CZ);
    std::size_t codeBytes = 0;
    for (const pe::Section& section : dll.sections()) {
        if (!(section.characteristics & pe::kSectionExecute)) continue;
        // The smaller size leaves out both file padding after the code and a zero-filled tail that
        // has no bytes in the file.
        const auto code = dll.bytesAt(section.virtualAddress, std::min(section.virtualSize, section.rawSize));
        codeBytes += code.size();
        for (const auto& f : i686::instructionsBeyondI686(code, section.virtualAddress))
            ADD_FAILURE() << section.name << "+0x" << std::hex << f.address << ": " << f.instruction;
    }
    // With no executable section the loop would report nothing and pass, so some code must have
    // been seen.
    EXPECT_GT(codeBytes, 0u);
}

// The check itself: each kind of instruction it must refuse, between plain i686 ones.
struct Planted {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* mnemonic;
};

class PlantedInstruction : public testing::TestWithParam<Planted> {};

TEST_P(PlantedInstruction, IsFound) {
    const Planted& p = GetParam();
    std::vector<std::uint8_t> code = {0x53, 0x0F, 0x44, 0xC1};  // push ebx; cmove eax, ecx (i686 has CMOV)
    code.insert(code.end(), p.bytes.begin(), p.bytes.end());
    code.insert(code.end(), {0x5B, 0xC3});  // pop ebx; ret
    const auto findings = i686::instructionsBeyondI686(code, 0x1000);
    ASSERT_EQ(findings.size(), 1u) << p.label;
    // One byte of push and three of cmove come first: 0x1000 + 4.
    EXPECT_EQ(findings[0].address, 0x1004u);
    EXPECT_EQ(findings[0].instruction.rfind(p.mnemonic, 0), 0u) << findings[0].instruction;
}

// The labels become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PlantedInstruction,
    testing::Values(Planted{"sse", {0x0F, 0x57, 0xC0}, "xorps"},
                    Planted{"sse2_move", {0x66, 0x0F, 0x6F, 0x01}, "movdqa"},
                    Planted{"mmx", {0x0F, 0xEF, 0xC0}, "pxor"},
                    Planted{"popcnt", {0xF3, 0x0F, 0xB8, 0xC1}, "popcnt"},
                    Planted{"movbe", {0x0F, 0x38, 0xF0, 0x01}, "movbe"}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.label); });

TEST(PlantedInstruction, PlainI686CodeHasNoFinding) {
    const std::vector<std::uint8_t> code = {0x55, 0x89, 0xE5, 0x0F, 0x44, 0xC1, 0xF3, 0xA4, 0xFC, 0x5D, 0xC3};
    EXPECT_TRUE(i686::instructionsBeyondI686(code, 0).empty());
}

}  // namespace
