// The machine-wide mutex of the running setup and its security descriptor.
#include "single_run.hpp"

#include <sddl.h>

#include <initializer_list>

namespace win {
namespace {

// The global namespace, so that a setup in another user's session counts too.
constexpr const wchar_t* kGlobalName = L"Global\\HolmarCzechSetup";
// Where a token lacks the right to create global objects (a standard user in a session other
// than the console's): then only setups of this session are seen.
constexpr const wchar_t* kSessionName = L"HolmarCzechSetup";

// An elevated setup would otherwise create the mutex with its token's default DACL (the
// administrators and SYSTEM only), which a standard user's setup cannot even open: it could
// not tell "held" from "forbidden". So any signed-in user may open it to wait on it or test it
// (SYNCHRONIZE), none may take it over or change it, and no ACE of the namespace is inherited
// (P). Never a NULL DACL, which would let anyone do anything with it.
constexpr const wchar_t* kSecurity = L"D:P(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100000;;;AU)";

// Another holds it when it exists already, or when it exists but its DACL keeps this account out.
bool heldElsewhere(const wchar_t* name, DWORD createError) {
    if (createError == ERROR_ALREADY_EXISTS) return true;
    if (createError != ERROR_ACCESS_DENIED) return false;
    const HANDLE other = OpenMutexW(SYNCHRONIZE, FALSE, name);
    if (!other) return false;
    CloseHandle(other);
    return true;
}

}  // namespace

SingleRun::SingleRun() {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(kSecurity, SDDL_REVISION_1, &descriptor, nullptr))
        attributes.lpSecurityDescriptor = descriptor;
    for (const wchar_t* name : {kGlobalName, kSessionName}) {
        SetLastError(ERROR_SUCCESS);
        mutex_ = CreateMutexW(&attributes, TRUE, name);
        const DWORD error = GetLastError();
        if (heldElsewhere(name, error)) {
            alone_ = false;
            break;
        }
        // Only a refusal to create it in the global namespace tries the session's. Any other
        // failure leaves the setup unguarded rather than stopped: the run's temporary names
        // are its own, so two runs still never take each other's files.
        if (mutex_ || error != ERROR_ACCESS_DENIED) break;
        sessionOnly_ = true;
    }
    if (descriptor) LocalFree(descriptor);
}

SingleRun::~SingleRun() {
    if (!mutex_) return;
    if (alone_) ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

}  // namespace win
