// The Unicorn engine set up for 32-bit calls: stack, output page, return stop, image pages.
#include "machine.hpp"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace emulated {

void Machine::FreePage::operator()(std::uint8_t* p) const { std::free(p); }

Machine::Page Machine::newPage() {
    // Host-backed pages: the guest's outputs are read and reset without a call into the engine.
    auto* p = static_cast<std::uint8_t*>(std::aligned_alloc(kPage, kPage));
    if (!p) throw std::bad_alloc();
    std::memset(p, 0, kPage);
    return Page(p);
}

void Machine::check(int err, const char* what) const {
    if (err != UC_ERR_OK)
        throw std::runtime_error(std::string("unicorn: ") + what + ": " + uc_strerror(static_cast<uc_err>(err)));
}

Machine::Machine() : stack_(newPage()), data_(newPage()) {
    check(uc_open(UC_ARCH_X86, UC_MODE_32, &uc_), "open");
    check(uc_mem_map_ptr(uc_, kStack, kPage, UC_PROT_READ | UC_PROT_WRITE, stack_.get()), "map stack");
    check(uc_mem_map_ptr(uc_, kData, kPage, UC_PROT_READ | UC_PROT_WRITE, data_.get()), "map data");
    check(uc_mem_map(uc_, kCode, kPage, UC_PROT_READ | UC_PROT_EXEC), "map code page");
    // The return page is executable so the engine can stop at its first byte; anything that
    // ran past that stop would meet hlt.
    check(uc_mem_map(uc_, kReturnAddress, kPage, UC_PROT_READ | UC_PROT_EXEC), "map return page");
    const std::vector<std::uint8_t> hlt(kPage, 0xF4);
    check(uc_mem_write(uc_, kReturnAddress, hlt.data(), hlt.size()), "fill return page");
}

// The body runs before the members are destroyed, so the engine is closed while the host pages
// mapped into it are still allocated.
Machine::~Machine() { uc_close(uc_); }

void Machine::mapImage(std::span<const std::uint8_t> image, std::uint32_t base,
                       const std::vector<pe::Section>& sections) {
    if (base % kPage != 0) throw std::invalid_argument("image base not page-aligned");
    // Rounds up to whole pages: 0x1234 bytes give (0x1234 + 0xFFF) / 0x1000 = 2 pages, so 0x2000.
    const std::uint32_t size = static_cast<std::uint32_t>((image.size() + kPage - 1) / kPage * kPage);
    check(uc_mem_map(uc_, base, size, UC_PROT_ALL), "map image");
    check(uc_mem_write(uc_, base, image.data(), image.size()), "write image");
    for (std::uint32_t page = 0; page < size; page += kPage) {
        std::uint32_t prot = UC_PROT_READ;
        for (const pe::Section& s : sections) {
            // Either size can be the larger: raw data is padded to the file alignment, while
            // zero-filled data takes more room in memory than in the file.
            const std::uint32_t extent = std::max(s.virtualSize, s.rawSize);
            // Tests two half-open ranges for overlap. A section at 0x1000 with extent 0x1800 ends
            // at 0x2800, so it touches pages 0x1000 and 0x2000 but not 0x3000. Sections that share
            // a page add their permissions together.
            if (s.virtualAddress < page + kPage && page < s.virtualAddress + extent) {
                if (s.characteristics & pe::kSectionWrite) prot |= UC_PROT_WRITE;
                if (s.characteristics & pe::kSectionExecute) prot |= UC_PROT_EXEC;
            }
        }
        check(uc_mem_protect(uc_, base + page, kPage, prot), "protect image page");
    }
}

// codeUsed_ moves on only after the write succeeded, so a throw leaves nextCode() unchanged.
// Blocks lie back to back: after 5 bytes at 0x00300000 the next one goes to 0x00300005.
std::uint32_t Machine::addCode(std::span<const std::uint8_t> code) {
    if (codeUsed_ + code.size() > kPage) throw std::length_error("code page full");
    const std::uint32_t at = kCode + codeUsed_;
    check(uc_mem_write(uc_, at, code.data(), code.size()), "write code");
    codeUsed_ += static_cast<std::uint32_t>(code.size());
    return at;
}

// Neither the stack page nor the output page is cleared here, so what one call leaves in them is
// there for the next.
Outcome Machine::call(std::uint32_t entry, const Registers& in, std::uint64_t maxInstructions) {
    // The upper bound leaves room for the 4-byte return address: the highest ESP accepted is
    // 0x00100FFC.
    if (in.esp < kStack || in.esp > kStack + kPage - 4) throw std::invalid_argument("ESP outside the stack page");
    const std::uint32_t ret = kReturnAddress;
    std::memcpy(stack_.get() + (in.esp - kStack), &ret, 4);

    Registers regs = in;
    int inIds[] = {UC_X86_REG_EAX, UC_X86_REG_EBX, UC_X86_REG_ECX, UC_X86_REG_EDX, UC_X86_REG_ESI,
                   UC_X86_REG_EDI, UC_X86_REG_EBP, UC_X86_REG_ESP, UC_X86_REG_EFLAGS};
    void* const inVals[] = {&regs.eax, &regs.ebx, &regs.ecx, &regs.edx, &regs.esi,
                            &regs.edi, &regs.ebp, &regs.esp, &regs.eflags};
    check(uc_reg_write_batch(uc_, inIds, inVals, 9), "write registers");

    // The 0 is the time limit, meaning none; a maxInstructions of 0 would likewise lift the
    // instruction limit.
    const uc_err err = uc_emu_start(uc_, entry, kReturnAddress, 0, maxInstructions);

    Outcome out;
    int outIds[] = {UC_X86_REG_EBX, UC_X86_REG_ESI, UC_X86_REG_EDI, UC_X86_REG_EBP,
                    UC_X86_REG_ESP, UC_X86_REG_EFLAGS, UC_X86_REG_EIP};
    void* outVals[] = {&out.after.ebx, &out.after.esi, &out.after.edi, &out.after.ebp,
                       &out.after.esp, &out.after.eflags, &out.eip};
    // Read before err is examined, so a fault also reports the registers and the EIP it stopped
    // with.
    check(uc_reg_read_batch(uc_, outIds, outVals, 7), "read registers");
    if (err != UC_ERR_OK) {
        out.stop = Stop::Fault;
        out.error = uc_strerror(err);
    } else {
        // The engine reports success both at the return address and when the budget runs out, so
        // EIP decides which it was.
        out.stop = out.eip == kReturnAddress ? Stop::Returned : Stop::OutOfSteps;
    }
    return out;
}

}  // namespace emulated
