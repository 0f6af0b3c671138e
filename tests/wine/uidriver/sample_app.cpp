// A small window for the tests of uidriver: something of every kind the driver acts on.
//   sample_app.exe [FOLDER]    Save writes the name to FOLDER\name.txt
// Closing the window ends the program with exit code 7, so a test can tell that exit apart.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr int kExitCode = 7;
constexpr wchar_t kMainClass[] = L"SampleMain";
constexpr wchar_t kQuestionClass[] = L"SampleQuestion";
constexpr wchar_t kFillText[] = L"Gęślą jaźń";

enum : int { IDC_NAME = 100, IDC_FILL, IDC_REMEMBER, IDC_REMEMBERED, IDC_LOG, IDC_ASK };

std::wstring g_folder;  // from the command line; empty: Save writes nothing

HWND child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

std::wstring textOf(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return text;
}

void log(HWND main, const std::wstring& line) {
    const HWND log = GetDlgItem(main, IDC_LOG);
    SetWindowTextW(log, (textOf(log) + L"\r\n" + line).c_str());
}

// The question window: modal the way dialogs are, with a message loop of its own while
// its owner is disabled.
struct Question {
    bool done = false;
    bool yes = false;
};

LRESULT CALLBACK questionProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* question = reinterpret_cast<Question*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
            break;
        case WM_CREATE:
            child(window, L"Static", L"Keep this name?\rIt is used next time.", 0, 10, 10, 240, 40, -1);
            child(window, L"Button", L"Yes", WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 60, 70, 26, IDOK);
            child(window, L"Button", L"No", WS_TABSTOP, 140, 60, 70, 26, IDCANCEL);
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(IDOK, DC_HASDEFID);
        case WM_COMMAND:
            if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) {
                question->yes = LOWORD(w) == IDOK;
                question->done = true;
            }
            return 0;
        case WM_CLOSE:
            question->done = true;
            return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

bool ask(HWND owner) {
    Question question;
    RECT frame = {0, 0, 260, 100};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    const HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kQuestionClass, L"Question", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        180, 200, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                        GetModuleHandleW(nullptr), &question);
    EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, IDOK));
    MSG msg;
    while (!question.done) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(int(msg.wParam));  // for the main loop, which ends the program
            break;
        }
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The owner first, so that it becomes the active window again when this one goes.
    EnableWindow(owner, TRUE);
    DestroyWindow(window);
    return question.yes;
}

void save(HWND main) {
    const std::wstring name = textOf(GetDlgItem(main, IDC_NAME));
    if (!g_folder.empty()) {
        const std::wstring file = g_folder + L"\\name.txt";
        const HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out == INVALID_HANDLE_VALUE) {
            log(main, L"cannot save to " + g_folder);
            return;
        }
        std::string utf8(WideCharToMultiByte(CP_UTF8, 0, name.c_str(), int(name.size()), nullptr, 0, nullptr, nullptr), '\0');
        WideCharToMultiByte(CP_UTF8, 0, name.c_str(), int(name.size()), utf8.data(), int(utf8.size()), nullptr, nullptr);
        DWORD written = 0;
        WriteFile(out, utf8.data(), DWORD(utf8.size()), &written, nullptr);
        CloseHandle(out);
    }
    log(main, L"saved: " + name);
}

void command(HWND main, int id, int code) {
    switch (id) {
        case IDC_NAME:
            if (code == EN_CHANGE) EnableWindow(GetDlgItem(main, IDOK), GetWindowTextLengthW(GetDlgItem(main, IDC_NAME)) > 0);
            break;
        case IDC_FILL:
            SetDlgItemTextW(main, IDC_NAME, kFillText);
            log(main, L"filled");
            break;
        case IDC_REMEMBER: {
            const bool on = IsDlgButtonChecked(main, IDC_REMEMBER) == BST_CHECKED;
            ShowWindow(GetDlgItem(main, IDC_REMEMBERED), on ? SW_SHOW : SW_HIDE);
            log(main, on ? L"remember: on" : L"remember: off");
            break;
        }
        case IDC_ASK:
            log(main, ask(main) ? L"answer: yes" : L"answer: no");
            break;
        case IDOK:
            // Enter reaches here through the default button even while it is disabled.
            if (IsWindowEnabled(GetDlgItem(main, IDOK))) save(main);
            break;
    }
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_CREATE:
            child(window, L"Static", L"Name:", 0, 10, 14, 50, 20, -1);
            child(window, L"Edit", L"Zażółć", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 70, 10, 220, 24, IDC_NAME);
            child(window, L"Button", L"Fill", WS_TABSTOP, 300, 10, 90, 24, IDC_FILL);
            child(window, L"Button", L"&Remember the name", WS_TABSTOP | BS_AUTOCHECKBOX, 10, 44, 200, 20, IDC_REMEMBER);
            ShowWindow(child(window, L"Static", L"(will be remembered)", 0, 220, 44, 170, 20, IDC_REMEMBERED), SW_HIDE);
            child(window, L"Edit", L"Ready", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 10, 74,
                  380, 120, IDC_LOG);
            child(window, L"Button", L"Ask…", WS_TABSTOP, 10, 206, 90, 28, IDC_ASK);
            child(window, L"Button", L"Save", WS_TABSTOP | BS_DEFPUSHBUTTON, 300, 206, 90, 28, IDOK);
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(IDOK, DC_HASDEFID);
        case WM_COMMAND:
            command(window, LOWORD(w), HIWORD(w));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(kExitCode);
            return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

void registerClass(const wchar_t* name, WNDPROC proc) {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = proc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = name;
    RegisterClassW(&cls);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    int argc = 0;
    if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
        if (argc > 1) g_folder = argv[1];
        LocalFree(argv);
    }
    registerClass(kMainClass, mainProc);
    registerClass(kQuestionClass, questionProc);

    // Fixed client size, no maximize box: the tests check both.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame = {0, 0, 400, 244};
    AdjustWindowRect(&frame, style, FALSE);
    const HWND main = CreateWindowExW(0, kMainClass, L"Sample", style, 100, 100, frame.right - frame.left,
                                      frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(main, show);
    SetFocus(GetDlgItem(main, IDC_NAME));

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(main, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return int(msg.wParam);
}
