// The shell's owner and our own account through their tokens; the hive of the user at the
// screen opened while impersonating that user.
#include "session_users.hpp"

#include <sddl.h>

#include <vector>

#include "wide_text.hpp"

namespace win {
namespace {

// The account of a token as a SID string; nothing when it cannot be read.
std::optional<std::string> accountOf(HANDLE token) {
    DWORD size = 0;
    // This first call has no buffer, so it is expected to fail and only leaves the needed byte
    // count in size. A fixed TOKEN_USER would be too small, as the SID it points to lies behind it
    // in the same block.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return std::nullopt;
    wchar_t* text = nullptr;
    // The SID pointer leads into buffer, which must therefore live until the conversion is done.
    // The text is allocated by the system and goes back through LocalFree.
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) return std::nullopt;
    std::string account = utf8(text);
    LocalFree(text);
    return account;
}

// "DOMAIN\name" of an account given as a SID string; empty when it cannot be looked up.
std::string accountName(const std::string& sidText) {
    PSID sid = nullptr;
    if (!ConvertStringSidToSidW(wide(sidText).c_str(), &sid)) return {};
    wchar_t name[256] = {}, domain[256] = {};
    DWORD nameChars = 256, domainChars = 256;
    SID_NAME_USE use{};
    std::string text;
    // A failed lookup, also one whose name or domain does not fit into 256 characters, leaves text
    // empty; the SID is freed either way.
    if (LookupAccountSidW(nullptr, sid, name, &nameChars, domain, &domainChars, &use))
        text = utf8(domain) + "\\" + utf8(name);
    LocalFree(sid);
    return text;
}

}  // namespace

// With a token held, the account is that token's; without one it is this process's own. Only the
// handle opened here is closed, as token_ belongs to the object. The name can be empty although
// the SID is known.
installer::RecordedUser SettingsUser::account() const {
    std::optional<std::string> sid;
    if (token_) {
        sid = accountOf(token_);
    } else {
        HANDLE own = nullptr;
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own)) {
            sid = accountOf(own);
            CloseHandle(own);
        }
    }
    if (!sid) return {};
    return {*sid, accountName(*sid)};
}

Win32SessionUsers::~Win32SessionUsers() {
    if (shellToken_) CloseHandle(shellToken_);
}

std::optional<std::string> Win32SessionUsers::ownAccount() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return std::nullopt;
    std::optional<std::string> account = accountOf(token);
    CloseHandle(token);
    return account;
}

// Each call first drops the token kept by an earlier one, so afterwards shellToken_ is either the
// token of the account just returned or null.
std::optional<std::string> Win32SessionUsers::shellOwner() {
    if (shellToken_) {
        CloseHandle(shellToken_);
        shellToken_ = nullptr;
    }
    const HWND shell = GetShellWindow();
    if (!shell) return std::nullopt;
    DWORD processId = 0;
    GetWindowThreadProcessId(shell, &processId);
    if (processId == 0) return std::nullopt;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return std::nullopt;
    HANDLE token = nullptr;
    // Query serves accountOf(); duplicate and impersonate serve ImpersonateLoggedOnUser in
    // choose(). The token handle stands by itself, so the process handle can close at once.
    const BOOL opened = OpenProcessToken(process, TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE, &token);
    CloseHandle(process);
    if (!opened) return std::nullopt;
    std::optional<std::string> account = accountOf(token);
    if (account)
        shellToken_ = token;
    else
        CloseHandle(token);
    return account;
}

// Ownership passes to the caller, who must close the handle; clearing the field keeps the
// destructor from closing it too. A second call without a new shellOwner() gives null.
HANDLE Win32SessionUsers::takeShellToken() {
    const HANDLE token = shellToken_;
    shellToken_ = nullptr;
    return token;
}

SettingsUser SettingsUser::choose() {
    Win32SessionUsers users;
    if (installer::settingsOwner(users) != installer::SettingsOwner::InteractiveUser) return {HKEY_CURRENT_USER, nullptr};
    const HANDLE token = users.takeShellToken();
    // RegOpenCurrentUser opens the hive of the user the thread impersonates.
    HKEY hive = nullptr;
    if (token && ImpersonateLoggedOnUser(token)) {
        if (RegOpenCurrentUser(KEY_ALL_ACCESS, &hive) != ERROR_SUCCESS) hive = nullptr;
        // Must run whether or not the hive opened, or the thread would go on acting as the other
        // user.
        RevertToSelf();
    }
    // Root and token change hands only as a pair: without the hive the token is given up too, so
    // that registry and shell folders never belong to different users.
    if (!hive) {
        if (token) CloseHandle(token);
        return {HKEY_CURRENT_USER, nullptr};
    }
    return {hive, token};
}

SettingsUser::SettingsUser(SettingsUser&& other) noexcept : root_(other.root_), token_(other.token_) {
    // The source is left with the two values its destructor passes over, so nothing is closed
    // twice.
    other.root_ = HKEY_CURRENT_USER;
    other.token_ = nullptr;
}

SettingsUser::~SettingsUser() {
    if (token_) CloseHandle(token_);
    if (root_ != HKEY_CURRENT_USER) RegCloseKey(root_);
}

}  // namespace win
