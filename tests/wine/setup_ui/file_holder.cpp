// file_holder.exe PATH: keeps PATH open without sharing, as a running program keeps its own
// file, until its window "Holding FILE-NAME" is closed. Creates the file when it is missing.
// Exit 0 after the window closed; 2 when the file cannot be opened.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

LRESULT CALLBACK proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2) return 2;
    const std::wstring path = argv[1];
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0 /* no sharing */, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;

    WNDCLASSW c{};
    c.lpfnWndProc = proc;
    c.hInstance = instance;
    c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    c.lpszClassName = L"FileHolder";
    RegisterClassW(&c);
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    CreateWindowExW(0, L"FileHolder", (L"Holding " + name).c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                    0, 0, 240, 80, nullptr, nullptr, instance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    CloseHandle(file);
    LocalFree(argv);
    return 0;
}
