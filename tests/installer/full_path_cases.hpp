// Folders as typed and the full form the system gives them (GetFullPathNameW): the native fake
// and the real function under Wine are both held to this table, with the same current folder.
// Where Windows versions differ, it holds what Windows 10 and Wine answer: a device name after a
// folder or with an extension ("C:\x\NUL", "LPT1.txt") is the device there, a file for Windows 11.
#pragma once

#include <string>
#include <vector>

namespace fullpathcases {

// The current folder of both: one every Wine prefix has. Other drives have none set, so their
// current folder is their root.
inline constexpr const char* kCurrentFolder = "C:\\windows";

struct Case {
    std::string typed;
    std::string full;
};

inline std::vector<Case> cases() {
    const std::string a256(256, 'a'), b100(100, 'b');
    return {
        // Absolute, with "." and "..", never above the drive.
        {"C:\\Program Files\\Holmar", "C:\\Program Files\\Holmar"},
        {"C:\\a\\.\\b\\..\\Holmar", "C:\\a\\Holmar"},
        {"C:\\..\\..\\Holmar", "C:\\Holmar"},
        {"C:\\Holmar\\.", "C:\\Holmar"},
        {"C:\\Holmar\\", "C:\\Holmar\\"},
        {"C:\\", "C:\\"},
        {"C:\\Zabezpečení\\Složka", "C:\\Zabezpečení\\Složka"},
        // Relative: to the current folder; rooted: to its drive.
        {".", "C:\\windows"},
        {".\\", "C:\\windows\\"},
        {"..", "C:\\"},
        {"..\\x", "C:\\x"},
        {"x", "C:\\windows\\x"},
        {".\\x\\.\\y", "C:\\windows\\x\\y"},
        {"x\\.\\..\\..\\y", "C:\\y"},
        {"..\\..\\..\\..", "C:\\"},
        {"\\x", "C:\\x"},
        {"\\", "C:\\"},
        {" C:\\x", "C:\\windows\\ C:\\x"},
        // Drive-relative: the current folder on its drive, another drive's root elsewhere.
        {"C:", "C:\\windows\\"},
        {"C:x", "C:\\windows\\x"},
        {"c:x", "C:\\windows\\x"},
        {"C:..\\x", "C:\\x"},
        {"D:x", "D:\\x"},
        {"D:", "D:\\"},
        // Network paths: never above the server's share.
        {"\\\\server\\share\\x", "\\\\server\\share\\x"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server\\share\\", "\\\\server\\share\\"},
        {"\\\\server\\share\\x\\..\\Holmar", "\\\\server\\share\\Holmar"},
        {"\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},
        {"\\\\server", "\\\\server"},
        {"//server/share/x", "\\\\server\\share\\x"},
        {"\\\\server\\share\\CON", "\\\\server\\share\\CON"},
        // "\\?\" and "\\.\": resolved as well, with the prefix itself for the root.
        {"\\\\?\\C:\\a\\..\\b", "\\\\?\\C:\\b"},
        {"\\\\?\\C:\\a\\.\\b.", "\\\\?\\C:\\a\\b"},
        {"\\\\?\\C:\\a/b", "\\\\?\\C:\\a\\b"},
        {"\\\\?\\C:\\..\\..\\x", "\\\\?\\x"},
        {"\\\\?\\UNC\\server\\share\\x", "\\\\?\\UNC\\server\\share\\x"},
        {"\\\\?\\C:\\CON", "\\\\?\\C:\\CON"},
        {"\\\\.\\C:\\a\\..\\b", "\\\\.\\C:\\b"},
        {"\\\\.\\pipe\\x", "\\\\.\\pipe\\x"},
        // Trailing full stops and blanks: all of them off the last part, one full stop off a
        // part that more follows.
        {"C:\\Holmar.", "C:\\Holmar"},
        {"C:\\Holmar  ", "C:\\Holmar"},
        {"C:\\Holmar. .", "C:\\Holmar"},
        {"C:\\Holmar. .\\", "C:\\Holmar. \\"},
        {"C:\\a.\\b", "C:\\a\\b"},
        {"C:\\a..\\b", "C:\\a.\\b"},
        {"C:\\a. \\b", "C:\\a. \\b"},
        {"C:\\a\\...\\b", "C:\\a\\..\\b"},
        {"C:\\a\\...", "C:\\a\\"},
        {"C:\\a\\b\\.. ", "C:\\a\\b\\"},
        {"C:\\...", "C:\\"},
        {"...", "C:\\windows\\"},
        {"C:\\x\\ ", "C:\\x\\"},
        // Device names, with any case, extension, trailing blanks, full stops or colon.
        {"CON", "\\\\.\\CON"},
        {"con", "\\\\.\\con"},
        {"NUL", "\\\\.\\NUL"},
        {"COM1", "\\\\.\\COM1"},
        {"LPT1.txt", "\\\\.\\LPT1"},
        {"LPT1 .txt", "\\\\.\\LPT1"},
        {"COM1:", "\\\\.\\COM1"},
        {"CONIN$", "\\\\.\\CONIN$"},
        {"C:\\x\\conout$.txt", "\\\\.\\conout$"},
        {"C:\\x\\CON", "\\\\.\\CON"},
        {"C:\\x\\nul.txt", "\\\\.\\nul"},
        {"C:\\x\\AUX.a.b", "\\\\.\\AUX"},
        {"C:\\x\\PRN  ", "\\\\.\\PRN"},
        {"C:\\x\\Nul.", "\\\\.\\Nul"},
        {"x\\COM9", "\\\\.\\COM9"},
        {"C:x\\LPT9.x", "\\\\.\\LPT9"},
        // Not devices: not the last part, a folder, no such number, a blank before.
        {"CON\\x", "C:\\windows\\CON\\x"},
        {"C:\\COM1\\x", "C:\\COM1\\x"},
        {"C:\\x\\NUL\\", "C:\\x\\NUL\\"},
        {"COM10", "C:\\windows\\COM10"},
        {"LPT0", "C:\\windows\\LPT0"},
        {"C:\\x\\ CON", "C:\\x\\ CON"},
        {"C:\\x\\CLOCK$", "C:\\x\\CLOCK$"},
        // Mixed and doubled separators.
        {"C:/Program Files//Holmar/", "C:\\Program Files\\Holmar\\"},
        {"C:/a\\b//c/", "C:\\a\\b\\c\\"},
        {"x/y\\z", "C:\\windows\\x\\y\\z"},
        {"C:\\\\\\\\a", "C:\\a"},
        // At and past MAX_PATH (260 with the terminating zero): the full form is given whole.
        {"C:\\" + a256, "C:\\" + a256},
        {"C:\\" + a256 + "a", "C:\\" + a256 + "a"},
        {b100 + "\\" + b100 + "\\" + b100, "C:\\windows\\" + b100 + "\\" + b100 + "\\" + b100},
        {"C:\\" + b100 + "\\" + b100 + "\\" + b100 + "\\..\\..\\..\\Holmar", "C:\\Holmar"},
    };
}

}  // namespace fullpathcases
