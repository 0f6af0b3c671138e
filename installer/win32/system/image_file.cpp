// readFromImageFile: an image range found in its file by the section table, then read there.
#include "image_file.hpp"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "image_file_range.hpp"
#include "module_path.hpp"

namespace win {

namespace {

// Turns an address range inside a mapped image into a module and a file offset, then streams that
// stretch of the file to a callback. imageFileRange translates the address from the headers in
// memory, and readFromImageFile opens the module's file, seeks there and reads through one heap
// buffer. A failure before the first piece leaves the callback uncalled, while a later one gives
// false after earlier pieces have been handed over, so a caller must then discard what it
// gathered.
constexpr std::size_t kPiece = std::size_t{1} << 20;

struct ImageFileRange {
    HMODULE module;
    std::uint64_t offset;
};

std::optional<ImageFileRange> imageFileRange(installer::Bytes bytes) {
    MEMORY_BASIC_INFORMATION info;
    // MEM_IMAGE rules out heap, stack and plain file mappings, whose start would hold no headers
    // to parse. The query looks up the first byte, so an empty range is turned away before it.
    if (bytes.empty() || !VirtualQuery(bytes.data(), &info, sizeof info) || info.Type != MEM_IMAGE) return std::nullopt;
    // The base of the whole mapping, where the headers lie; the region's own BaseAddress may be
    // the start of a later section.
    const auto* base = static_cast<const std::uint8_t*>(info.AllocationBase);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
    // The file header and the section table lie alike in 32- and 64-bit images.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return std::nullopt;
    std::vector<installer::SectionPlace> sections(nt->FileHeader.NumberOfSections);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (installer::SectionPlace& place : sections) {
        place = {section->VirtualAddress, section->Misc.VirtualSize, section->PointerToRawData, section->SizeOfRawData};
        ++section;
    }
    const auto offset = installer::fileOffsetOfRange(sections, std::uint64_t(bytes.data() - base), bytes.size());
    if (!offset) return std::nullopt;
    // A module handle is the image's base address, so the cast needs no lookup.
    return ImageFileRange{reinterpret_cast<HMODULE>(const_cast<std::uint8_t*>(base)), *offset};
}

}  // namespace

bool readFromImageFile(installer::Bytes bytes, bool (*take)(void* context, installer::Bytes piece), void* context) {
    const std::optional<ImageFileRange> range = imageFileRange(bytes);
    if (!range) return false;
    const std::wstring path = modulePath(range->module);
    if (path.empty()) return false;
    HANDLE in = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(range->offset);
    bool ok = SetFilePointerEx(in, at, nullptr, FILE_BEGIN);
    const std::size_t bufferSize = std::min(bytes.size(), kPiece);
    auto* buffer = static_cast<std::uint8_t*>(HeapAlloc(GetProcessHeap(), 0, bufferSize));
    ok = ok && buffer;
    // With 2.5 MiB the pieces are 1 MiB, 1 MiB and 0.5 MiB.
    for (std::size_t left = bytes.size(); ok && left > 0;) {
        const DWORD want = static_cast<DWORD>(std::min(left, bufferSize));
        DWORD got = 0;
        // At the end of the file ReadFile succeeds with fewer bytes, so the count is compared too;
        // otherwise stale buffer contents would reach the callback.
        ok = ReadFile(in, buffer, want, &got, nullptr) && got == want && take(context, installer::Bytes(buffer, want));
        left -= want;
    }
    if (buffer) HeapFree(GetProcessHeap(), 0, buffer);
    CloseHandle(in);
    return ok;
}

}  // namespace win
