// Disassembling with Capstone and sorting out what a plain i686 lacks.
#include "i686_instructions.hpp"

#include <capstone/capstone.h>

#include <stdexcept>

namespace i686 {

namespace {

// Decodes 32-bit x86 code from start to end with Capstone and collects the instructions that
// beyondI686 refuses. The decoding loop hands it one instruction at a time, and it tries the
// listed ids, then the groups, then the register operands. The group and operand tests read the
// instruction's detail, so CS_OPT_DETAIL has to be on before the first decode.
constexpr x86_insn_group kBeyondGroups[] = {
    X86_GRP_MMX,  X86_GRP_3DNOW, X86_GRP_SSE1,   X86_GRP_SSE2, X86_GRP_SSE3, X86_GRP_SSSE3, X86_GRP_SSE41,
    X86_GRP_SSE42, X86_GRP_SSE4A, X86_GRP_AVX,   X86_GRP_AVX2, X86_GRP_AVX512, X86_GRP_FMA, X86_GRP_FMA4,
    X86_GRP_F16C, X86_GRP_SHA,   X86_GRP_AES,    X86_GRP_PCLMUL, X86_GRP_XOP, X86_GRP_BMI, X86_GRP_BMI2,
};
constexpr x86_insn kBeyondInstructions[] = {X86_INS_POPCNT, X86_INS_MOVBE, X86_INS_LZCNT, X86_INS_TZCNT};

bool beyondI686(csh handle, const cs_insn& insn) {
    for (const x86_insn id : kBeyondInstructions)
        if (insn.id == id) return true;
    for (const x86_insn_group group : kBeyondGroups)
        if (cs_insn_group(handle, &insn, group)) return true;
    // SSE registers name a SIMD instruction even where a group is missing from the tables.
    for (std::uint8_t i = 0; i < insn.detail->x86.op_count; ++i) {
        const cs_x86_op& op = insn.detail->x86.operands[i];
        if (op.type == X86_OP_REG && op.reg >= X86_REG_XMM0 && op.reg <= X86_REG_XMM31) return true;
    }
    return false;
}

}  // namespace

std::vector<Finding> instructionsBeyondI686(std::span<const std::uint8_t> code, std::uint32_t address) {
    csh handle;
    if (cs_open(CS_ARCH_X86, CS_MODE_32, &handle) != CS_ERR_OK) throw std::runtime_error("capstone: cannot open");
    cs_option(handle, CS_OPT_DETAIL, CS_OPT_ON);
    // One buffer serves every decode and is overwritten by the next, so a finding copies the
    // mnemonic and operands into its own string.
    cs_insn* insn = cs_malloc(handle);
    std::vector<Finding> findings;
    const std::uint8_t* at = code.data();
    std::size_t left = code.size();
    std::uint64_t pc = address;
    while (left > 0) {
        if (!cs_disasm_iter(handle, &at, &left, &pc, insn)) {
            // A failed decode moves none of the three, so without this step the loop would never
            // end. pc advances with the pointer to keep later addresses right.
            ++at, --left, ++pc;
            continue;
        }
        if (beyondI686(handle, *insn))
            findings.push_back({static_cast<std::uint32_t>(insn->address),
                                std::string(insn->mnemonic) + " " + insn->op_str});
    }
    cs_free(insn, 1);
    cs_close(&handle);
    return findings;
}

}  // namespace i686
