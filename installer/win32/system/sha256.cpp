// SHA-256 of a file through CNG: one hash object, the file read in pieces of 64 KiB.
#include "sha256.hpp"

#include <bcrypt.h>

#include <vector>

#include "dll_search.hpp"
#include "system_error.hpp"

namespace win {
namespace {

using OpenProvider = LONG(WINAPI*)(BCRYPT_ALG_HANDLE*, LPCWSTR, LPCWSTR, ULONG);
using CloseProvider = LONG(WINAPI*)(BCRYPT_ALG_HANDLE, ULONG);
using CreateHash = LONG(WINAPI*)(BCRYPT_ALG_HANDLE, BCRYPT_HASH_HANDLE*, PUCHAR, ULONG, PUCHAR, ULONG, ULONG);
using HashData = LONG(WINAPI*)(BCRYPT_HASH_HANDLE, PUCHAR, ULONG, ULONG);
using FinishHash = LONG(WINAPI*)(BCRYPT_HASH_HANDLE, PUCHAR, ULONG, ULONG);
using DestroyHash = LONG(WINAPI*)(BCRYPT_HASH_HANDLE);

// CNG's functions, looked up once: bcrypt.dll is no library the import table may name.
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

// CNG answers NTSTATUS codes; the system's text for them is read as an HRESULT of that facility.
installer::Outcome statusOutcome(LONG status) {
    if (status >= 0) return std::nullopt;
    return systemError(static_cast<unsigned long>(HRESULT_FROM_NT(status)));
}

}  // namespace

installer::Outcome sha256OfFile(HANDLE file, std::string& hex, std::uint64_t& size) {
    const Cng& c = cng();
    if (!c.complete()) return systemError(ERROR_PROC_NOT_FOUND);
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (auto error = statusOutcome(c.open(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return error;
    BCRYPT_HASH_HANDLE hash = nullptr;
    installer::Outcome error = statusOutcome(c.create(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    size = 0;
    std::vector<unsigned char> piece(64 * 1024);
    while (!error) {
        DWORD got = 0;
        if (!ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) {
            error = systemError(GetLastError());
            break;
        }
        if (got == 0) break;
        size += got;
        error = statusOutcome(c.data(hash, piece.data(), got, 0));
    }
    unsigned char digest[32] = {};
    if (!error) error = statusOutcome(c.finish(hash, digest, sizeof digest, 0));
    if (hash) c.destroy(hash);
    c.close(algorithm, 0);
    if (error) return error;
    static const char kDigits[] = "0123456789abcdef";
    hex.clear();
    for (const unsigned char b : digest) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return std::nullopt;
}

}  // namespace win
