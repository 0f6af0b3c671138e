// The uninstall ports on the real Windows path: folders listed and emptied, files' digests,
// links' targets, the current account's values under HKEY_USERS and Apps & features entries in
// the 32-bit view.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps_entries.hpp"
#include "check.hpp"
#include "registry.hpp"
#include "remove_tree.hpp"
#include "session_users.hpp"
#include "sha256_digester.hpp"
#include "shell_links.hpp"
#include "uninstall_files.hpp"
#include "user_settings.hpp"
#include "wide_text.hpp"

namespace {

// Paths are UTF-8 here, as on the installer's side.
void removeTree(const std::string& path) { testfiles::removeTree(win::wide(path)); }

// Removes what an earlier run may have left under the same name, so each test starts with an empty
// folder. GetTempPathW returns a path that ends in a backslash, so the name is appended to it
// directly. Tests that share a name would delete each other's files.
std::string tempFolder(const char* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::string folder = win::utf8(temp) + name;
    removeTree(folder);
    CreateDirectoryW(win::wide(folder).c_str(), nullptr);
    return folder;
}

// Replaces a file that already exists, and empty bytes leave a file of length zero. The share mode
// is 0, so the handle has to be closed before the code under test can open the same file.
void writeFile(const std::string& path, const std::string& bytes) {
    const HANDLE f = CreateFileW(win::wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(f);
}

// True for a file and a folder alike. A path whose attributes cannot be read, for whatever reason,
// counts as absent.
bool exists(const std::string& path) { return GetFileAttributesW(win::wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST_CASE(AFolderIsListedWithoutWhatLiesInItsSubfolders) {
    const std::string folder = tempFolder("uninstall-list");
    writeFile(folder + "\\Holmar.exe", "x");
    // Letters outside ASCII make the listing prove its conversion from the system's UTF-16 names
    // to UTF-8.
    writeFile(folder + "\\Příručka.txt", "");
    CreateDirectoryW(win::wide(folder + "\\help").c_str(), nullptr);
    // Lies one level down, so its name must turn up neither among the files nor among the folders,
    // while "help" itself must.
    writeFile(folder + "\\help\\inner.txt", "y");
    const win::Win32UninstallFiles files;
    const auto listing = files.list(folder);
    REQUIRE(listing.found.has_value());
    CHECK(!listing.error);
    // The order in which a file system lists names is not promised, so a sorted copy is compared.
    // By bytes, "H" (0x48) comes before "P" (0x50).
    std::vector<std::string> names = listing.found->files;
    std::sort(names.begin(), names.end());
    // The second name is Příručka.txt in UTF-8 bytes: C5 99 is ř, C3 AD is í and C4 8D is č.
    CHECK(names == (std::vector<std::string>{"Holmar.exe", "P\xC5\x99\xC3\xAD" "ru\xC4\x8Dka.txt"}));
    CHECK(listing.found->folders == std::vector<std::string>{"help"});
    // A folder that is not there is no error, and no listing.
    const auto gone = files.list(folder + "\\nowhere");
    CHECK(!gone.found.has_value());
    CHECK(!gone.error);
    removeTree(folder);
}

TEST_CASE(DigestsAreSha256OfTheWholeFile) {
    const std::string folder = tempFolder("uninstall-digest");
    writeFile(folder + "\\abc.txt", "abc");
    writeFile(folder + "\\empty.txt", "");
    const win::Win32UninstallFiles files;
    const auto abc = files.digest(folder + "\\abc.txt");
    REQUIRE(abc.found.has_value());
    CHECK_EQ(abc.found->size, 3u);
    // The published SHA-256 example for the three bytes "abc", so a digest that took in a
    // terminator or missed a byte would differ.
    CHECK_EQ(abc.found->sha256, std::string("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // An empty file is found, with size 0 and the digest of no bytes. That keeps it distinct from
    // the missing file below, which gives neither a result nor an error.
    const auto empty = files.digest(folder + "\\empty.txt");
    REQUIRE(empty.found.has_value());
    CHECK_EQ(empty.found->size, 0u);
    CHECK_EQ(empty.found->sha256, std::string("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    const auto missing = files.digest(folder + "\\missing.txt");
    CHECK(!missing.found.has_value());
    CHECK(!missing.error);
    // A file held open by another without sharing it cannot be read: an error, not "not there".
    const HANDLE held =
        CreateFileW(win::wide(folder + "\\abc.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle above was opened with share mode 0, so while it is open another open of the file
    // fails with a sharing violation.
    const auto blocked = files.digest(folder + "\\abc.txt");
    CHECK(!blocked.found.has_value());
    CHECK(blocked.error.has_value());
    // Closed before the folder is removed, since the file cannot be deleted while this handle
    // denies sharing.
    CloseHandle(held);
    removeTree(folder);
}

TEST_CASE(OnlyAnEmptyFolderIsRemoved) {
    const std::string folder = tempFolder("uninstall-remove");
    CreateDirectoryW(win::wide(folder + "\\empty").c_str(), nullptr);
    CreateDirectoryW(win::wide(folder + "\\full").c_str(), nullptr);
    writeFile(folder + "\\full\\mine.txt", "keep");
    win::Win32UninstallFiles files;
    // The call returns an optional error, so a negated result means success.
    CHECK(!files.removeEmptyFolder(folder + "\\empty"));
    CHECK(!exists(folder + "\\empty"));
    // The refusal has to be reported as an error, and the file inside has to survive it, which the
    // next check confirms.
    CHECK(files.removeEmptyFolder(folder + "\\full").has_value());
    CHECK(exists(folder + "\\full\\mine.txt"));
    removeTree(folder);
}

TEST_CASE(ALinksStoredTargetIsRead) {
    // Shell links are COM objects, so COM has to be initialised on this thread before one is
    // created.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string folder = tempFolder("uninstall-link");
    writeFile(folder + "\\Holmar.exe", "x");
    win::Win32Shell shell;
    installer::SystemError error;
    auto link = shell.createShellLink(error);
    REQUIRE(link != nullptr);
    CHECK(!link->setPath(folder + "\\Holmar.exe"));
    CHECK(!link->save(folder + "\\Holmar.lnk"));
    const win::Win32UninstallFiles files;
    const auto target = files.linkTarget(folder + "\\Holmar.lnk");
    REQUIRE(target.found.has_value());
    CHECK_EQ(*target.found, folder + "\\Holmar.exe");
    // A link that does not exist is answered like a missing file or folder: nothing found, and no
    // error.
    const auto none = files.linkTarget(folder + "\\Other.lnk");
    CHECK(!none.found.has_value());
    CHECK(!none.error);
    removeTree(folder);
    CoUninitialize();
}

TEST_CASE(AnAccountsValuesAreReadWrittenAndDeletedUnderItsSid) {
    win::Win32SessionUsers users;
    const auto sid = users.ownAccount();
    REQUIRE(sid.has_value());
    win::Win32UserSettings settings;
    const std::string key = "Software\\HolmarUninstallTest";
    // The value's name is itself a path. Backslashes separate keys only in the key's path, so the
    // name stays one value directly under the test key.
    CHECK(!settings.writeString(*sid, key, "C:\\Holmar\\Holmar.exe", "DLL"));
    // The same value as the current user's own key shows it.
    char data[16] = {};
    // Carries the buffer's size into RegGetValueA and the number of bytes stored, terminator
    // included, back out.
    DWORD size = sizeof data;
    // HKEY_CURRENT_USER shows the same settings as the running account's SID under HKEY_USERS, so
    // a value written by SID must appear here. RRF_RT_REG_SZ also makes the call fail if the value
    // was stored as another type.
    CHECK_EQ(RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "C:\\Holmar\\Holmar.exe", RRF_RT_REG_SZ, nullptr, data,
                          &size),
             ERROR_SUCCESS);
    CHECK_EQ(std::string(data), std::string("DLL"));
    const auto read = settings.readString(*sid, key, "C:\\Holmar\\Holmar.exe");
    REQUIRE(read.found.has_value());
    CHECK_EQ(*read.found, std::string("DLL"));
    CHECK(!settings.deleteValue(*sid, key, "C:\\Holmar\\Holmar.exe"));
    const auto gone = settings.readString(*sid, key, "C:\\Holmar\\Holmar.exe");
    CHECK(!gone.found.has_value());
    CHECK(!gone.error);
    CHECK(!settings.deleteValue(*sid, key, "C:\\Holmar\\Holmar.exe"));  // already gone: no error
    // An account whose settings are not loaded has none.
    CHECK(!settings.readString("S-1-5-21-1-2-3-4242", key, "x").found.has_value());
    // RegDeleteKeyA refuses a key that has subkeys, so this can take away the test key alone.
    RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

TEST_CASE(AnAppsEntryIsWrittenWholeReadBackAndRemovedInThe32BitView) {
    win::Win32AppsEntries entries;
    const std::string name = "Holmar-uninstall-test";
    // Listed in name order, because the entry read back is sorted by name before the comparison.
    // The part that a value's type does not use stays empty or 0, and it is compared too.
    const installer::AppsEntryValues values = {
        {"DisplayName", installer::AppsEntryValue::Type::String, "Holmar 1.05.000 Czech", 0},
        {"EstimatedSize", installer::AppsEntryValue::Type::Dword, "", 97},
        {"NoModify", installer::AppsEntryValue::Type::Dword, "", 1},
    };
    CHECK(!entries.write(name, values));
    const auto read = entries.read(name);
    REQUIRE(read.found.has_value());
    installer::AppsEntryValues sorted = *read.found;
    // The registry promises no order for a key's values, so they are sorted before being compared.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    CHECK(sorted == values);
    // In the 32-bit view, where Windows looks for a 32-bit program's entry.
    HKEY key = nullptr;
    // KEY_WOW64_32KEY picks the 32-bit view whatever the bitness of this test, so an entry written
    // into the 64-bit view of a 64-bit Windows would not be found here.
    CHECK_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                           "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Holmar-uninstall-test", 0,
                           KEY_READ | KEY_WOW64_32KEY, &key),
             ERROR_SUCCESS);
    if (key) RegCloseKey(key);
    // Written again with fewer values: exactly those.
    CHECK(!entries.write(name, {values[0]}));
    // If write merely set the values it is given, EstimatedSize and NoModify would still be here
    // from the first call.
    const auto again = entries.read(name);
    REQUIRE(again.found.has_value());
    CHECK(*again.found == installer::AppsEntryValues{values[0]});
    CHECK(!entries.remove(name));
    CHECK(!entries.read(name).found.has_value());
    CHECK(!entries.remove(name));  // already gone: no error
}

// setup's side of the same: the record's digests of bytes, and the entry written value by value
// through the registry adapter into the same 32-bit view the uninstaller reads.
TEST_CASE(SetupsDigestsAndEntryMeetTheUninstallersReading) {
    // The expected digest is the one the file test above expects of abc.txt, so bytes hashed in
    // memory and a file hashed on disk can be compared.
    win::Sha256Digester digester;
    std::string digest;
    const std::string abc = "abc";
    CHECK(!digester.sha256(installer::Bytes(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()), digest));
    CHECK_EQ(digest, std::string("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    win::Win32Registry registry;
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Holmar-setup-test";
    // setString and setDword name no key: they write into the one opened here, until closeKey. The
    // order create, set, close therefore matters.
    CHECK(!registry.createMachineKey(key));
    CHECK(!registry.setString("DisplayName", "Holmar 1.05.000 Czech"));
    CHECK(!registry.setDword("NoRepair", 1));
    registry.closeKey();
    win::Win32AppsEntries entries;
    const auto read = entries.read("Holmar-setup-test");
    REQUIRE(read.found.has_value());
    installer::AppsEntryValues sorted = *read.found;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    using Type = installer::RegistryValue::Type;
    CHECK(sorted == (installer::AppsEntryValues{{"DisplayName", Type::String, "Holmar 1.05.000 Czech", 0},
                                                {"NoRepair", Type::Dword, "", 1}}));
    // Deleted through setup's adapter and then looked for through the uninstaller's, which shows
    // again that both work on the same key.
    CHECK(!registry.deleteMachineKey(key));
    CHECK(!entries.read("Holmar-setup-test").found.has_value());
}

// A value of a kind setup never writes could not be put back as it was: both readers of an entry,
// setup's (for its journal) and the uninstaller's, refuse the key rather than leave it out.
TEST_CASE(AnEntryWithAValueOfAnotherKindIsRefusedByBothReaders) {
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Holmar-kinds-test";
    HKEY made = nullptr;
    // Made through the API directly, in the 32-bit view, so that both readers come upon this key.
    REQUIRE(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr,
                            &made, nullptr) == ERROR_SUCCESS);
    const char name[] = "Holmar";
    const BYTE bytes[] = {1, 2, 3};
    // sizeof counts the terminator, 7 bytes for "Holmar", as the data of a REG_SZ value should
    // include it.
    CHECK_EQ(RegSetValueExA(made, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), sizeof name), ERROR_SUCCESS);
    // DisplayName alone would be readable; this value is what makes both readers refuse the key.
    CHECK_EQ(RegSetValueExA(made, "Blob", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    RegCloseKey(made);

    win::Win32AppsEntries entries;
    const auto read = entries.read("Holmar-kinds-test");
    CHECK(!read.found.has_value());
    CHECK(read.error.has_value());
    win::Win32Registry registry;
    std::optional<std::vector<installer::RegistryValue>> values;
    // The error comes with values left unset, so a caller cannot take the readable part for the
    // whole key.
    CHECK(registry.readMachineKey(key, values).has_value());
    CHECK(!values.has_value());

    // An entry that cannot be read can still be removed, which also cleans up after the test.
    CHECK(!entries.remove("Holmar-kinds-test"));
}

int main() { return check::runAll(); }
