// SHA-256 through CNG's hash objects (Vista on), looked up once in bcrypt.dll from the system
// folder: bcrypt.dll is no library the import table may name.
#include "sha256.hpp"

#include <vector>

#include "dll_search.hpp"
#include "hex_digits.hpp"
#include "system_error.hpp"

namespace win {
namespace {

using Handle = void*;
using OpenProvider = LONG(WINAPI*)(Handle*, LPCWSTR, LPCWSTR, ULONG);
using CloseProvider = LONG(WINAPI*)(Handle, ULONG);
using CreateHash = LONG(WINAPI*)(Handle, Handle*, PUCHAR, ULONG, PUCHAR, ULONG, ULONG);
using HashData = LONG(WINAPI*)(Handle, PUCHAR, ULONG, ULONG);
using FinishHash = LONG(WINAPI*)(Handle, PUCHAR, ULONG, ULONG);
using DestroyHash = LONG(WINAPI*)(Handle);
using NtStatusToError = ULONG(WINAPI*)(LONG);

// The six entry points are usable only together: complete() is asked before the first call, so no
// null pointer is ever called.
struct Cng {
    OpenProvider open = nullptr;
    CloseProvider close = nullptr;
    CreateHash create = nullptr;
    HashData data = nullptr;
    FinishHash finish = nullptr;
    DestroyHash destroy = nullptr;
    bool complete() const { return open && close && create && data && finish && destroy; }
};

const Cng& cng() {
    // Filled on the first call and kept for the life of the process, a failed lookup included. The
    // library is not released here, which keeps the pointers valid.
    static const Cng functions = [] {
        Cng c;
        const HMODULE library = loadSystemLibrary(L"bcrypt.dll");
        c.open = entryOf<OpenProvider>(library, "BCryptOpenAlgorithmProvider");
        c.close = entryOf<CloseProvider>(library, "BCryptCloseAlgorithmProvider");
        c.create = entryOf<CreateHash>(library, "BCryptCreateHash");
        c.data = entryOf<HashData>(library, "BCryptHashData");
        c.finish = entryOf<FinishHash>(library, "BCryptFinishHash");
        c.destroy = entryOf<DestroyHash>(library, "BCryptDestroyHash");
        return c;
    }();
    return functions;
}

// CNG answers with NTSTATUS codes; the system's text belongs to the Win32 error they stand for.
installer::Outcome outcomeOfStatus(LONG status) {
    // The top bit of an NTSTATUS marks warnings and errors, so as a signed LONG these are
    // negative: 0xC000000D fails, 0 passes.
    if (status >= 0) return std::nullopt;
    const auto toError = entryOf<NtStatusToError>(GetModuleHandleW(L"ntdll.dll"), "RtlNtStatusToDosError");
    // 0xC000000D, for instance, becomes Win32 error 87. Without the translating function the raw
    // status is reported as it is.
    return systemError(toError ? toError(status) : static_cast<unsigned long>(status));
}

// One hash from its start to its digest; the provider and the object go with it.
class Sha256 {
public:
    // A failure here is kept in error_ instead of thrown. add() and finish() test it first, so a
    // null hash_ never reaches CNG and the caller learns of it from finish().
    Sha256() {
        if (!cng().complete()) {
            error_ = systemError(ERROR_PROC_NOT_FOUND);
            return;
        }
        error_ = outcomeOfStatus(cng().open(&provider_, L"SHA256", nullptr, 0));
        if (!error_) error_ = outcomeOfStatus(cng().create(provider_, &hash_, nullptr, 0, nullptr, 0, 0));
    }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    ~Sha256() {
        // The hash object goes before the provider it was made from. Either can be null when the
        // constructor stopped early.
        if (hash_) cng().destroy(hash_);
        if (provider_) cng().close(provider_, 0);
    }
    // The bytes are only read; CNG's parameter is not const.
    void add(const unsigned char* bytes, std::size_t count) {
        while (!error_ && count > 0) {
            // CNG takes a 32-bit length, so larger input goes in pieces: 0x50000000 bytes become
            // one of 0x40000000 and one of 0x10000000. With a count of 0 the loop does not run.
            const ULONG piece = count > 0x40000000 ? 0x40000000 : static_cast<ULONG>(count);
            error_ = outcomeOfStatus(cng().data(hash_, const_cast<PUCHAR>(bytes), piece, 0));
            bytes += piece;
            count -= piece;
        }
    }
    // The first error wins; a later one is mostly its consequence and would hide the cause.
    void fail(installer::SystemError error) {
        if (!error_) error_ = std::move(error);
    }
    // Call it once, as the last step: it closes the calculation. On an error hex stays as the
    // caller had it; otherwise it receives 64 digits for the 32 bytes.
    installer::Outcome finish(std::string& hex) {
        unsigned char digest[32] = {};
        if (!error_) error_ = outcomeOfStatus(cng().finish(hash_, digest, sizeof digest, 0));
        if (error_) return error_;
        hex = installer::hexOfBytes(digest, installer::HexLetters::Small);
        return std::nullopt;
    }

private:
    Handle provider_ = nullptr;
    Handle hash_ = nullptr;
    installer::Outcome error_;
};

}  // namespace

installer::Outcome sha256OfBytes(installer::Bytes bytes, std::string& hex) {
    Sha256 hash;
    hash.add(bytes.data(), bytes.size());
    return hash.finish(hex);
}

installer::Outcome sha256OfFile(HANDLE file, std::string& hex, std::uint64_t& size) {
    Sha256 hash;
    size = 0;
    std::vector<unsigned char> piece(64 * 1024);
    for (;;) {
        DWORD got = 0;
        // A read error is put into the hash, so finish() returns it instead of the digest of a
        // part of the file.
        if (!ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) {
            hash.fail(systemError(GetLastError()));
            break;
        }
        // Only a successful read of 0 bytes is the end; a short one is not. A file of 100000 bytes
        // comes as 65536, 34464 and 0, which makes size 100000.
        if (got == 0) break;
        size += got;
        hash.add(piece.data(), got);
    }
    return hash.finish(hex);
}

}  // namespace win
