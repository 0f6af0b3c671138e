// MyTools on the real Windows path: resources of this program and of fixture modules,
// written with CreateFileW/WriteFile into real folders.
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MyTools.hpp"
#include "MyToolsWin32.hpp"
#include "check.hpp"
#include "file_system.hpp"
#include "full_path_cases.hpp"
#include "module_resources.hpp"
#include "remove_tree.hpp"
#include "registry.hpp"
#include "shell_links.hpp"
#include "wide_text.hpp"

namespace {

struct RecordingGauge : installer::Gauge {
    std::vector<std::string> calls;
    void setMaximum(int m) override { calls.push_back("max " + std::to_string(m)); }
    void setProgress(int p) override { calls.push_back("progress " + std::to_string(p)); }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

win::ModuleResources ownResources() { return win::ModuleResources(GetModuleHandleA(nullptr)); }

// A package written into the target folder as one transaction; true when every file is in place.
bool installPackage(const installer::ResourceStore& resources, win::Win32FileSystem& fs, installer::Gauge& gauge,
                    const std::string& target) {
    win::Win32Registry registry;
    installer::NoLog log;
    return !installer::InstallPayload(resources, fs, registry, gauge, target, "0000abcd", log);
}

// This program's own package written into the target folder, as setup.exe writes its own.
bool installOwnPackage(const std::string& target, installer::Gauge& gauge) {
    win::Win32FileSystem fs;
    return installPackage(ownResources(), fs, gauge, target);
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string resourceText(HMODULE module, const char* name) {
    const auto bytes = win::ModuleResources(module).find(name);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string("<none>");
}

std::string programDir() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    return p.substr(0, p.find_last_of('\\'));
}

// A fresh, empty target folder for one test, removed afterwards.
struct TargetFolder {
    std::string target;
    TargetFolder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        target = std::string(temp) + "mytools-" + check::current();
        removeTree(target);
        CHECK(CreateDirectoryA(target.c_str(), nullptr));
    }
    ~TargetFolder() { removeTree(target); }
    static void removeTree(const std::string& dir) { testfiles::removeTree(win::wide(dir)); }
    HMODULE fixture(const char* name) {
        HMODULE m = LoadLibraryExA((programDir() + "\\" + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        CHECK(m != nullptr);
        return m;
    }
};

TEST_CASE(OwnPackageIsWrittenByteForByteIntoRealFolders) {
    TargetFolder f;
    const std::string& target = f.target;
    RecordingGauge gauge;
    REQUIRE(installOwnPackage(target, gauge));
    HMODULE self = GetModuleHandleA(nullptr);
    CHECK_EQ(readFile(target + "\\a.txt"), resourceText(self, "A_TXT"));
    CHECK_EQ(readFile(target + "\\sub\\b.bin"), resourceText(self, "SUB_B_BIN"));
    CHECK_EQ(readFile(target + "\\c d-e.txt"), resourceText(self, "C_D_E_TXT"));
    CHECK(readFile(target + "\\sub\\b.bin").size() > 8u);
    CHECK(!exists(target + "\\file.lst"));
    CHECK_EQ(gauge.calls, (std::vector<std::string>{"progress 0", "max 4", "progress 1", "progress 2", "progress 3",
                                                     "progress 4"}));
}

TEST_CASE(MissingResourceStopsTheRunWithEarlierFilesKept) {
    TargetFolder f;
    const std::string& target = f.target;
    HMODULE module = f.fixture("package_missing.dll");
    win::Win32FileSystem fs;
    RecordingGauge gauge;
    CHECK(!installPackage(win::ModuleResources(module), fs, gauge, target));
    CHECK(!exists(target + "\\a.txt"));  // put back as it was: not there
    CHECK(!exists(target + "\\c d-e.txt"));
    CHECK(!exists(target + "\\file.lst"));
    CHECK_EQ(gauge.calls.back(), "progress 2");
    FreeLibrary(module);
}

TEST_CASE(AnExistingFileIsReplacedWhole) {
    TargetFolder f;
    const std::string& target = f.target;
    {
        std::ofstream old(target + "\\a.txt", std::ios::binary);
        old << std::string(5000, 'x');
    }
    std::ofstream(target + "\\keep.txt") << "mine";
    RecordingGauge gauge;
    REQUIRE(installOwnPackage(target, gauge));
    CHECK_EQ(readFile(target + "\\a.txt"), "first file\r\n");
    CHECK_EQ(readFile(target + "\\keep.txt"), "mine");
}

// A file that cannot be written stops the run. (Wine running as root does not enforce the
// read-only attribute, so the file is held open without sharing, as a running program is.)
TEST_CASE(AFileInUseFailsTheRun) {
    TargetFolder f;
    const std::string& target = f.target;
    REQUIRE(CreateDirectoryA((target + "\\sub").c_str(), nullptr));
    const std::string locked = target + "\\sub\\b.bin";
    std::ofstream(locked) << "old";
    HANDLE inUse = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    REQUIRE(inUse != INVALID_HANDLE_VALUE);
    RecordingGauge gauge;
    CHECK(!installOwnPackage(target, gauge));
    CloseHandle(inUse);
    // The held file cannot go aside: everything is put back, the folder holds what it held.
    CHECK_EQ(readFile(locked), "old");
    win::Win32FileSystem fs;
    CHECK(fs.filesIn(target).empty());
    CHECK(fs.filesIn(target + "\\sub") == std::vector<std::string>{"b.bin"});
}

std::string writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

HANDLE holdOpen(const std::string& path, DWORD share) {
    return CreateFileW(win::wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST_CASE(ReplaceFileTakesTheOldFilesPlaceWhole) {
    TargetFolder f;
    win::Win32FileSystem fs;
    const std::string old = writeText(f.target + "\\Holmar.exe", std::string(5000, 'o'));
    const std::string fresh = writeText(f.target + "\\Holmar.exe.tmp~", "new");
    CHECK(!fs.replaceFile(fresh, old));
    CHECK_EQ(readFile(old), "new");
    CHECK(!exists(fresh));
    // Onto no file at all, too.
    CHECK(!fs.replaceFile(writeText(f.target + "\\a.tmp~", "a"), f.target + "\\a"));
    CHECK_EQ(readFile(f.target + "\\a"), "a");
    CHECK(fs.replaceFile(f.target + "\\missing.tmp~", old).has_value());
    CHECK_EQ(readFile(old), "new");
}

// A program that holds the file, sharing nothing or only reading: the old file stays as it was.
TEST_CASE(ReplaceFileFailsOnAHeldFileAndLeavesBothAsTheyWere) {
    TargetFolder f;
    win::Win32FileSystem fs;
    for (const DWORD share : {DWORD(0), DWORD(FILE_SHARE_READ)}) {
        const std::string old = writeText(f.target + "\\Holmar.dll", "old");
        const std::string fresh = writeText(f.target + "\\Holmar.dll.tmp~", "new");
        HANDLE held = holdOpen(old, share);
        REQUIRE(held != INVALID_HANDLE_VALUE);
        CHECK(fs.replaceFile(fresh, old).has_value());
        CloseHandle(held);
        CHECK_EQ(readFile(old), "old");
        CHECK_EQ(readFile(fresh), "new");
    }
}

TEST_CASE(AFileHeldOpenIsInUseAndNoOtherIs) {
    TargetFolder f;
    win::Win32FileSystem fs;
    const std::string file = writeText(f.target + "\\Holmar.exe", "x");
    CHECK(!fs.fileInUse(f.target + "\\missing.exe"));
    CHECK(!fs.fileInUse(f.target + "\\no folder\\missing.exe"));
    CHECK(!fs.fileInUse(file));
    for (const DWORD share : {DWORD(0), DWORD(FILE_SHARE_READ)}) {
        HANDLE held = holdOpen(file, share);
        REQUIRE(held != INVALID_HANDLE_VALUE);
        CHECK(fs.fileInUse(file));
        CloseHandle(held);
        CHECK(!fs.fileInUse(file));
    }
    // Neither a read-only file nor a folder of that name is something a program could let go of.
    const std::string readOnly = writeText(f.target + "\\HOLMAR.HLP", "x");
    REQUIRE(SetFileAttributesW(win::wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    CHECK(!fs.fileInUse(readOnly));
    HANDLE held = holdOpen(readOnly, FILE_SHARE_READ);
    REQUIRE(held != INVALID_HANDLE_VALUE);
    CHECK(fs.fileInUse(readOnly));
    CloseHandle(held);
    REQUIRE(CreateDirectoryA((f.target + "\\Holmar.cz").c_str(), nullptr));
    CHECK(!fs.fileInUse(f.target + "\\Holmar.cz"));
}

// The same table the native fake is held to, from the same current folder.
TEST_CASE(FullPathResolvesAsTheFakeDoes) {
    win::Win32FileSystem fs;
    wchar_t before[MAX_PATH];
    REQUIRE(GetCurrentDirectoryW(MAX_PATH, before) != 0);
    REQUIRE(SetCurrentDirectoryW(win::wide(fullpathcases::kCurrentFolder).c_str()));
    for (const fullpathcases::Case& c : fullpathcases::cases()) {
        const std::string full = fs.fullPath(c.typed).value_or("<none>");
        if (full != c.full)
            check::fail(__FILE__, __LINE__, "\"" + c.typed + "\" gives \"" + full + "\", not \"" + c.full + "\"");
    }
    SetCurrentDirectoryW(before);
}

TEST_CASE(ExtractResourceFileCreatesNestedFoldersAndNamesResourcesInAnyCase) {
    TargetFolder f;
    const std::string& target = f.target;
    HMODULE module = f.fixture("package_good.dll");
    win::Win32FileSystem fs;
    const win::ModuleResources resources(module);
    win::Win32Registry registry;
    installer::NoLog log;
    installer::InstallTransaction transaction(fs, registry, log, target, "0000abcd");
    CHECK(!installer::ExtractResourceFile(resources, transaction, "sub_b_bin", "x\\y\\z.bin"));
    CHECK_EQ(readFile(target + "\\x\\y\\z.bin.0000abcd.new~"), resourceText(module, "SUB_B_BIN"));
    CHECK(installer::ExtractResourceFile(resources, transaction, "NO_SUCH", "n.txt"));
    CHECK(!exists(target + "\\n.txt.0000abcd.new~"));
    FreeLibrary(module);
}

TEST_CASE(LoadResourceLinesReadsTheOwnListAndNamesAMissingOne) {
    std::vector<std::string> lines;
    CHECK(!installer::LoadResourceLines(ownResources(), "file_lst", lines).has_value());
    CHECK_EQ(lines, (std::vector<std::string>{"a.txt", "file.lst", "sub\\b.bin", "c d-e.txt", "3.1.4"}));
    const auto missing = installer::LoadResourceLines(ownResources(), "no_list", lines);
    CHECK(missing.has_value());
    if (missing) CHECK_EQ(missing->message, std::string("Resource no_list not found"));
    CHECK(lines.empty());
}

// The names as the user typed them reach the disk: the A functions would have made other
// names of the UTF-8 bytes.
TEST_CASE(FoldersAndFilesWithCzechLettersKeepTheirNamesOnDisk) {
    TargetFolder f;
    const std::string folder = f.target + "\\Zabezpečení\\Složka";
    win::Win32FileSystem fs;
    REQUIRE(installer::ForceDirectories(fs, folder));
    CHECK(fs.folderExists(folder));
    CHECK_EQ(fs.subfolders(f.target), std::vector<std::string>{"Zabezpečení"});
    RecordingGauge gauge;
    REQUIRE(installOwnPackage(folder, gauge));
    const std::wstring onDisk = std::wstring(f.target.begin(), f.target.end()) + L"\\Zabezpečení\\Složka";
    CHECK(GetFileAttributesW((onDisk + L"\\a.txt").c_str()) != INVALID_FILE_ATTRIBUTES);
    CHECK(GetFileAttributesW((onDisk + L"\\sub\\b.bin").c_str()) != INVALID_FILE_ATTRIBUTES);
    CHECK_EQ(fs.files(folder), (std::vector<std::string>{"a.txt", "c d-e.txt"}));
    CHECK(!fs.deleteFile(folder + "\\a.txt"));
    CHECK(GetFileAttributesW((onDisk + L"\\a.txt").c_str()) == INVALID_FILE_ATTRIBUTES);
}

// A package made by payload-rc from a list whose names the resource compiler would misread
// unquoted: the all-digit name is a name (not resource number 123), and every file is found.
TEST_CASE(AllDigitAndPunctuatedNamesAreFoundByTheirNames) {
    TargetFolder f;
    HMODULE module = f.fixture("package_odd_names.dll");
    CHECK(FindResourceW(module, L"123", MAKEINTRESOURCEW(10)) != nullptr);
    CHECK(FindResourceW(module, MAKEINTRESOURCEW(123), MAKEINTRESOURCEW(10)) == nullptr);
    win::Win32FileSystem fs;
    RecordingGauge gauge;
    REQUIRE(installPackage(win::ModuleResources(module), fs, gauge, f.target));
    CHECK_EQ(readFile(f.target + "\\123"), "one two three\r\n");
    CHECK_EQ(readFile(f.target + "\\a(b,c).txt"), "brackets and commas\r\n");
    CHECK_EQ(readFile(f.target + "\\it's [x] {y} & 50%!.txt"), "more punctuation\r\n");
    CHECK(!exists(f.target + "\\file.lst"));
    FreeLibrary(module);
}

// One byte of a loaded image changed in memory while it lives (its page becomes the process's
// own copy): bytes read from the image's file then differ from the bytes in memory.
class ChangedImageByte {
public:
    explicit ChangedImageByte(const std::uint8_t* byte) : at_(const_cast<std::uint8_t*>(byte)), original_(*byte) {
        changed_ = VirtualProtect(at_, 1, PAGE_READWRITE, &protection_) != 0;
        if (changed_) *at_ = static_cast<std::uint8_t>(original_ ^ 0xFF);
    }
    ~ChangedImageByte() {
        if (!changed_) return;
        *at_ = original_;
        DWORD ignored;
        VirtualProtect(at_, 1, protection_, &ignored);
    }
    bool changed() const { return changed_ && *at_ != original_; }

private:
    std::uint8_t* at_;
    std::uint8_t original_;
    DWORD protection_ = 0;
    bool changed_ = false;
};

// A resource of the program (the payload, in setup.exe) is copied from the program's file, not
// from its mapped pages, which would each be faulted in first: a byte changed in memory does
// not reach the copy.
TEST_CASE(AResourceOfTheProgramIsCopiedFromItsFileNotFromItsPages) {
    TargetFolder f;
    const auto bytes = win::ModuleResources(GetModuleHandleA(nullptr)).find("LARGE_PPM");
    REQUIRE(bytes.has_value() && bytes->size() > 128 * 1024);
    const std::string asBuilt(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    win::Win32FileSystem fs;
    {
        const ChangedImageByte changed(bytes->data() + bytes->size() / 2);
        REQUIRE(changed.changed());
        REQUIRE(!fs.writeFile(f.target + "\\large.ppm", *bytes));
    }
    CHECK(readFile(f.target + "\\large.ppm") == asBuilt);
}

// The package check reads the program's resources from its file too: it judges the very bytes
// the copy writes.
TEST_CASE(ThePackageCheckMeasuresAResourceInTheProgramsFile) {
    const win::ModuleTypedResources resources(GetModuleHandleA(nullptr));
    const auto bytes = resources.find(installer::kRcdata, "LARGE_PPM");
    REQUIRE(bytes.has_value() && bytes->size() > 128 * 1024);
    const installer::Crc32 crc;
    const std::uint32_t asBuilt = crc(*bytes);
    const ChangedImageByte changed(bytes->data() + bytes->size() / 2);
    REQUIRE(changed.changed() && crc(*bytes) != asBuilt);
    const auto measured = resources.measure(installer::kRcdata, "LARGE_PPM", crc);
    REQUIRE(measured.has_value());
    CHECK_EQ(measured->size, std::uint64_t{bytes->size()});
    CHECK_EQ(measured->crc, asBuilt);
}

// Bytes that are no part of a loaded image are written as they are.
TEST_CASE(BytesOutsideAnyImageAreWrittenAsGiven) {
    TargetFolder f;
    std::vector<std::uint8_t> bytes(300000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 + i / 251);
    win::Win32FileSystem fs;
    REQUIRE(!fs.writeFile(f.target + "\\heap.bin", installer::Bytes(bytes.data(), bytes.size())));
    CHECK(readFile(f.target + "\\heap.bin") == std::string(bytes.begin(), bytes.end()));
    REQUIRE(!fs.writeFile(f.target + "\\empty.bin", installer::Bytes()));
    CHECK(exists(f.target + "\\empty.bin"));
    CHECK_EQ(readFile(f.target + "\\empty.bin"), std::string());
}

TEST_CASE(SystemDirIsAnExistingFolderAndTheProgramNameLosesItsExtension) {
    const std::string system = win::GetSystemDir();
    REQUIRE(system.size() >= 3u);
    CHECK_EQ(system.substr(1, 2), ":\\");
    CHECK(win::Win32FileSystem().folderExists(system));
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CHECK_EQ(installer::FileNameWithoutExt(path), "mytools_win32_test");
}

}  // namespace

// The shell-link object reports what it refused: a link saved where no folder is gives the
// system's text for the error, and no file; one saved into a folder is there.
TEST_CASE(ALinkObjectReportsASaveItCouldNotMake) {
    TargetFolder t;
    REQUIRE(SUCCEEDED(CoInitialize(nullptr)));
    {
        win::Win32Shell shell;
        installer::SystemError error;
        const auto link = shell.createShellLink(error);
        REQUIRE(link != nullptr);
        const std::string program = t.target + "\\Holmar.exe";
        CHECK(!link->setArguments(" "));
        CHECK(!link->setPath(program));
        CHECK(!link->setWorkingDirectory(t.target));
        const std::string nowhere = t.target + "\\no such folder\\Holmar.lnk";
        const installer::Outcome refused = link->save(nowhere);
        CHECK(refused.has_value() && !refused->text.empty());
        CHECK(!exists(nowhere));
        CHECK(!link->save(t.target + "\\Holmar.lnk"));
        CHECK(exists(t.target + "\\Holmar.lnk"));
    }
    CoUninitialize();
}

int main() { return check::runAll(); }
