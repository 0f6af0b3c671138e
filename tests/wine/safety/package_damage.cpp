// package_damage.exe: a copy of a program with one resource damaged, as a broken download or
// disk would leave it, written through the system's own resource update.
//   package_damage SOURCE DEST flip|truncate|same TYPE NAME
// flip: one bit in the middle of the resource; truncate: only its first half is left;
// same: the resource written back unchanged (the copy that must still work). TYPE is RCDATA
// or the name of a type. Exit 0 when the copy was written, 1 when not, 2 bad arguments.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Found {
    std::vector<BYTE> bytes;
    WORD language = 0;
};

BOOL CALLBACK firstLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    reinterpret_cast<Found*>(found)->language = language;
    return FALSE;  // the first one is enough
}

bool read(const wchar_t* path, LPCWSTR type, const wchar_t* name, Found& found) {
    const HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return false;
    const HRSRC info = FindResourceW(module, name, type);
    const HGLOBAL handle = info ? LoadResource(module, info) : nullptr;
    const auto* data = handle ? static_cast<const BYTE*>(LockResource(handle)) : nullptr;
    if (data) {
        found.bytes.assign(data, data + SizeofResource(module, info));
        EnumResourceLanguagesW(module, type, name, firstLanguage, reinterpret_cast<LONG_PTR>(&found));
    }
    FreeLibrary(module);
    return data != nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: package_damage SOURCE DEST flip|truncate|same TYPE NAME\n");
        return 2;
    }
    const std::wstring mode = argv[3], typeName = argv[4];
    const LPCWSTR type = typeName == L"RCDATA" ? MAKEINTRESOURCEW(10) : argv[4];
    Found found;
    if (!read(argv[1], type, argv[5], found) || found.bytes.empty()) {
        std::fprintf(stderr, "package_damage: %ls has no resource %ls/%ls\n", argv[1], argv[4], argv[5]);
        return 1;
    }
    if (mode == L"flip") found.bytes[found.bytes.size() / 2] ^= 0x10;
    else if (mode == L"truncate") found.bytes.resize(found.bytes.size() / 2);
    else if (mode != L"same") {
        std::fprintf(stderr, "package_damage: unknown mode %ls\n", argv[3]);
        return 2;
    }
    if (!CopyFileW(argv[1], argv[2], FALSE)) {
        std::fprintf(stderr, "package_damage: cannot copy to %ls\n", argv[2]);
        return 1;
    }
    const HANDLE update = BeginUpdateResourceW(argv[2], FALSE);
    if (!update || !UpdateResourceW(update, type, argv[5], found.language, found.bytes.data(), DWORD(found.bytes.size())) ||
        !EndUpdateResourceW(update, FALSE)) {
        std::fprintf(stderr, "package_damage: cannot rewrite %ls/%ls in %ls\n", argv[4], argv[5], argv[2]);
        return 1;
    }
    std::printf("package_damage: %ls: %ls/%ls %ls, now %u bytes\n", argv[2], argv[4], argv[5], argv[3],
                unsigned(found.bytes.size()));
    return 0;
}
