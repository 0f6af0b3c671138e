// A 32-bit x86 machine under the Unicorn engine with a DLL image laid out in it, on which
// exports are called the way an assembly caller would: registers in, registers out.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pe_image.hpp"

struct uc_struct;

namespace emulated {

struct Registers {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, ebp = 0, esp = 0;
    std::uint32_t eflags = 0;
};

enum class Stop {
    Returned,    // reached the return address
    Fault,       // the engine stopped on an error (memory, protection, instruction)
    OutOfSteps,  // the instruction budget ran out first
};

struct Outcome {
    Stop stop = Stop::Fault;
    std::string error;  // for Fault: the engine's reason
    Registers after;    // EAX, ECX and EDX are not read back: they are not kept
    std::uint32_t eip = 0;
};

class Machine {
public:
    static constexpr std::uint32_t kPage = 0x1000;
    // Fixed pages below any image: the caller's stack, the output place, the code a test
    // adds, and the page the calls return to.
    static constexpr std::uint32_t kStack = 0x00100000;
    static constexpr std::uint32_t kReturnAddress = 0x00200000;
    static constexpr std::uint32_t kCode = 0x00300000;
    static constexpr std::uint32_t kData = 0x00400000;

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Maps an image laid out by pe::Image::mapAt at base; each page gets the permissions of
    // the sections on it (the headers and gaps are read-only), so the code cannot write its
    // own constants or run its data.
    void mapImage(std::span<const std::uint8_t> image, std::uint32_t base,
                  const std::vector<pe::Section>& sections);

    // Appends code to the page kCode; returns its address, which nextCode() gave before.
    std::uint32_t addCode(std::span<const std::uint8_t> code);
    std::uint32_t nextCode() const { return kCode + codeUsed_; }

    // Host views of the stack page and the output page: what the guest reads and writes.
    std::span<std::uint8_t, kPage> stack() { return std::span<std::uint8_t, kPage>(stack_.get(), kPage); }
    std::span<std::uint8_t, kPage> data() { return std::span<std::uint8_t, kPage>(data_.get(), kPage); }

    // Runs from entry with these registers; in.esp must lie in the stack page, and the return
    // address kReturnAddress is stored at [in.esp] first. Stops on return, error or budget.
    Outcome call(std::uint32_t entry, const Registers& in, std::uint64_t maxInstructions);

private:
    struct FreePage {
        void operator()(std::uint8_t* p) const;
    };
    using Page = std::unique_ptr<std::uint8_t, FreePage>;
    static Page newPage();
    void check(int err, const char* what) const;

    uc_struct* uc_ = nullptr;
    Page stack_, data_;
    std::uint32_t codeUsed_ = 0;
};

}  // namespace emulated
