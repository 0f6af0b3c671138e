// Holmar.exe stand-in: starts like the real host (bound to Halvery.dll by name, resource
// module chosen the Borland way) and prints one line per event from the library's answers.
//   Holmar.exe [EVENTS_FILE]     lines "CLASS RESTORE CODE"; without a file, a built-in sample
// Exit: 0 done, 1 the file cannot be read, 2 bad arguments or lines that are not events,
// 0xC0000139 Halvery.dll lacks a name the program imports.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "event_lines.hpp"
#include "halvery_call.hpp"
#include "resource_ids.h"

// Called by name so that each one is an import: a Halvery.dll lacking any one of them keeps
// the program from starting at all, as it keeps the real host.
#define HALVERY_LOOKUP(name) \
    extern "C" HALVERY_CALL void name(std::uint32_t code, std::uint16_t* kind, std::uint8_t* text);
HALVERY_LOOKUP(ZdarzK000) HALVERY_LOOKUP(ZdaRe000) HALVERY_LOOKUP(ZdarzK010) HALVERY_LOOKUP(ZdaRe010)
HALVERY_LOOKUP(ZdarzK011) HALVERY_LOOKUP(ZdaRe011) HALVERY_LOOKUP(ZdarzK100) HALVERY_LOOKUP(ZdaRe100)
HALVERY_LOOKUP(ZdarzK101) HALVERY_LOOKUP(ZdaRe101) HALVERY_LOOKUP(ZdarzK110) HALVERY_LOOKUP(ZdaRe110)
HALVERY_LOOKUP(ZdarzK111) HALVERY_LOOKUP(ZdaRe111)
#undef HALVERY_LOOKUP

namespace {

// What Windows reports for a program stopped by a missing import.
constexpr DWORD kEntryPointNotFound = 0xC0000139;

// Larger than the 47 bytes the library writes, as the host's own buffer is.
constexpr std::size_t kTextBuffer = 64;

void lookUp(const holmar::Event& event, std::uint16_t* kind, std::uint8_t* text) {
    const bool r = event.restore;
    switch (holmar::lookupClass(event.eventClass)) {
        case 0: r ? ZdaRe000(event.code, kind, text) : ZdarzK000(event.code, kind, text); break;
        case 2: r ? ZdaRe010(event.code, kind, text) : ZdarzK010(event.code, kind, text); break;
        case 3: r ? ZdaRe011(event.code, kind, text) : ZdarzK011(event.code, kind, text); break;
        case 4: r ? ZdaRe100(event.code, kind, text) : ZdarzK100(event.code, kind, text); break;
        case 5: r ? ZdaRe101(event.code, kind, text) : ZdarzK101(event.code, kind, text); break;
        case 6: r ? ZdaRe110(event.code, kind, text) : ZdarzK110(event.code, kind, text); break;
        case 7: r ? ZdaRe111(event.code, kind, text) : ZdarzK111(event.code, kind, text); break;
    }
}

// Windows does not start a program whose imports are not all there. Wine starts it anyway,
// binding each missing name to a stub that aborts only when called. So that the stand-in
// stops before doing anything on both, it checks what its import table asks of Halvery.dll.
const char* missingHalveryName() {
    const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const HMODULE halvery = GetModuleHandleA("Halvery.dll");
    for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name;
         ++dll) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "Halvery.dll") != 0) continue;
        for (auto* entry = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
             entry->u1.AddressOfData; ++entry) {
            if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal)) continue;  // the host binds by name only
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
            const char* name = reinterpret_cast<const char*>(byName->Name);
            if (!halvery || !GetProcAddress(halvery, name)) return name;
        }
    }
    return nullptr;
}

std::string decode(const holmar::Event& event) {
    std::uint16_t kind = 0;
    std::uint8_t text[kTextBuffer] = {};
    lookUp(event, &kind, text);
    return holmar::formatEventLine(event, kind, text);
}

void write(DWORD stdHandle, std::string_view bytes) {
    const HANDLE out = GetStdHandle(stdHandle);
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
            return;
        bytes.remove_prefix(written);
    }
}

void writeLine(std::string_view text) {
    write(STD_OUTPUT_HANDLE, text);
    write(STD_OUTPUT_HANDLE, "\r\n");
}

void complain(std::string_view text) {
    write(STD_ERROR_HANDLE, text);
    write(STD_ERROR_HANDLE, "\r\n");
}

std::string ownPath() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

// The Borland run-time picks a translation by the extension stored under the program's
// full path; a longer value is no extension of a resource module and counts as none.
std::string localeExtension(const std::string& exePath) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Borland\\Locales", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    char value[5] = {};  // four characters and the terminator
    DWORD type = 0;
    DWORD size = sizeof value;
    const LONG rc = RegQueryValueExA(key, exePath.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return {};
    return std::string(value, strnlen(value, size));
}

HMODULE loadResourceModule(const std::string& exePath, const std::string& extension) {
    if (extension.empty()) return nullptr;
    const std::string folder = exePath.substr(0, exePath.find_last_of("\\/") + 1);
    const std::string path = folder + "Holmar." + extension;
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

std::string loadUtf8String(HMODULE module, UINT id) {
    wchar_t wide[256];
    const int n = LoadStringW(module, id, wide, 256);
    if (n <= 0) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, n, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, n, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

// A module that lacks a string leaves the program's own in its place, as Borland's does.
std::string greeting() {
    const std::string exePath = ownPath();
    std::string text;
    if (HMODULE translated = loadResourceModule(exePath, localeExtension(exePath))) {
        text = loadUtf8String(translated, IDS_GREETING);
        FreeLibrary(translated);
    }
    return text.empty() ? loadUtf8String(GetModuleHandleA(nullptr), IDS_GREETING) : text;
}

std::optional<std::string> readFile(const char* path) {
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content;
    char chunk[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) content.append(chunk, got);
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return content;
}

// Decodes the lines that are events and names the ones that are not; returns how many were not.
int decodeFile(const char* path, std::string_view content) {
    int bad = 0;
    int number = 0;
    for (std::string_view line : holmar::splitLines(content)) {
        ++number;
        if (holmar::isBlankOrComment(line)) continue;
        if (const auto event = holmar::parseEvent(line)) {
            writeLine(decode(*event));
        } else {
            ++bad;
            complain(std::string(path) + ":" + std::to_string(number) + ": not \"CLASS RESTORE CODE\": " +
                     std::string(line));
        }
    }
    return bad;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* missing = missingHalveryName()) {
        complain(std::string("The procedure entry point ") + missing + " could not be located in Halvery.dll.");
        return static_cast<int>(kEntryPointNotFound);
    }
    if (argc > 2) {
        complain("usage: Holmar.exe [EVENTS_FILE]");
        return 2;
    }
    writeLine(greeting());
    if (argc < 2) {
        for (const holmar::Event& event : holmar::builtInSample()) writeLine(decode(event));
        return 0;
    }
    const auto content = readFile(argv[1]);
    if (!content) {
        complain(std::string("cannot read ") + argv[1]);
        return 1;
    }
    return decodeFile(argv[1], *content) == 0 ? 0 : 2;
}
