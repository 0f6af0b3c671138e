// SHA-256 by BCryptOpenAlgorithmProvider and BCryptHash, looked up in bcrypt.dll from the system folder.
#include "sha256_digester.hpp"

#include "dll_search.hpp"
#include "system_error.hpp"

namespace win {
namespace {

using BcryptHandle = void*;
using OpenProviderFn = LONG(WINAPI*)(BcryptHandle*, const wchar_t*, const wchar_t*, ULONG);
using CloseProviderFn = LONG(WINAPI*)(BcryptHandle, ULONG);
using HashFn = LONG(WINAPI*)(BcryptHandle, UCHAR*, ULONG, UCHAR*, ULONG, UCHAR*, ULONG);
using NtStatusToErrorFn = ULONG(WINAPI*)(LONG);

constexpr ULONG kDigestBytes = 32;

// CNG answers with NTSTATUS codes; the system's text belongs to the Win32 error they stand for.
installer::SystemError errorOfStatus(LONG status) {
    const auto toError = entryOf<NtStatusToErrorFn>(GetModuleHandleW(L"ntdll.dll"), "RtlNtStatusToDosError");
    return systemError(toError ? toError(status) : static_cast<unsigned long>(status));
}

std::string hexOf(const UCHAR* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

}  // namespace

Sha256Digester::~Sha256Digester() {
    if (library_) FreeLibrary(library_);
}

installer::Outcome Sha256Digester::sha256(installer::Bytes bytes, std::string& digest) {
    if (!library_) library_ = loadSystemLibrary(L"bcrypt.dll");
    if (!library_) return systemError(GetLastError());
    const auto open = entryOf<OpenProviderFn>(library_, "BCryptOpenAlgorithmProvider");
    const auto close = entryOf<CloseProviderFn>(library_, "BCryptCloseAlgorithmProvider");
    // BCryptHash came with Windows 10; older systems answer that the procedure is missing.
    const auto hash = entryOf<HashFn>(library_, "BCryptHash");
    if (!open || !close || !hash) return systemError(ERROR_PROC_NOT_FOUND);
    BcryptHandle provider = nullptr;
    if (const LONG status = open(&provider, L"SHA256", nullptr, 0); status < 0) return errorOfStatus(status);
    UCHAR result[kDigestBytes] = {};
    // The bytes are only read; the call's parameter is not const.
    const LONG status = hash(provider, nullptr, 0, const_cast<UCHAR*>(bytes.data()), static_cast<ULONG>(bytes.size()),
                             result, kDigestBytes);
    close(provider, 0);
    if (status < 0) return errorOfStatus(status);
    digest = hexOf(result, kDigestBytes);
    return std::nullopt;
}

}  // namespace win
