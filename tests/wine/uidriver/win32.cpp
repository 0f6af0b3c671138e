/*
 * Drives the windows of another program and checks its files, for a driver that stays outside that
 * program. Failures come back as a text, empty on success, or as nullopt. Many of those texts end
 * with lastError(), which reads the calling thread's last error and so has to run before another
 * system call replaces it. Questions to a window go through ask() with a time limit. capture()
 * depends on an order: activate() brings the window to the front, settle() waits for it to paint,
 * and only then is the screen copied. writeBmp() and readBmp() keep the bottom-up 24-bit rows that
 * capture() produces.
 */
#include "win32.hpp"

#include <algorithm>
#include <cstring>

#include "remove_tree.hpp"

namespace uidriver::win {

// Turns a Unix path, a path relative to base, or a Windows path into an absolute one. With base
// C:\t, "a\b" becomes C:\t\a\b, while "D:\x" and "\x" do not get the base put before them. With an
// empty base a relative path resolves against the driver's current folder.
std::wstring windowsPath(const std::wstring& path, const std::wstring& base) {
    std::wstring full = path;
    if (!path.empty() && path[0] == L'/') {
        // Wine's own export; Windows has no Unix paths to convert.
        using ToDos = WCHAR*(CDECL*)(const char*);
        const auto toDos = reinterpret_cast<ToDos>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
        if (WCHAR* dos = toDos ? toDos(utf8(path).c_str()) : nullptr) {
            full = dos;
            // The converted name was allocated on the process heap and belongs to the caller.
            HeapFree(GetProcessHeap(), 0, dos);
        }
    } else if (!base.empty() && !(path.size() >= 2 && path[1] == L':') && !(!path.empty() && path[0] == L'\\')) {
        full = base + L"\\" + path;
    }
    std::wstring absolute(MAX_PATH, L'\0');
    DWORD size = GetFullPathNameW(full.c_str(), DWORD(absolute.size()), absolute.data(), nullptr);
    // On success the result is the length without the terminator; when the buffer is too small it
    // is the size needed with it. A path of 300 characters first gives 301, the buffer grows to
    // 301, and the second call gives 300, to which the string is cut below.
    if (size >= absolute.size()) {
        absolute.resize(size);
        size = GetFullPathNameW(full.c_str(), DWORD(absolute.size()), absolute.data(), nullptr);
    }
    // A path the system cannot resolve is returned as it was put together, so the caller's own
    // file call reports the failure.
    if (size == 0) return full;
    absolute.resize(size);
    return absolute;
}

// The separator is left out: "C:\out\a.bmp" gives "C:\out". A bare file name gives ".", the
// current folder.
std::wstring folderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// nullopt means no answer came, by time-out, hung thread or vanished window, which keeps it apart
// from a genuine answer of 0.
std::optional<LRESULT> ask(HWND window, UINT message, WPARAM w, LPARAM l, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG, timeoutMs, &result)) return std::nullopt;
    return LRESULT(result);
}

// Sends two messages, each with the full time limit, so the wait can reach twice timeoutMs.
std::optional<std::wstring> textOf(HWND window, DWORD timeoutMs) {
    const auto length = ask(window, WM_GETTEXTLENGTH, 0, 0, timeoutMs);
    if (!length) return std::nullopt;
    // WM_GETTEXT counts the terminator in the buffer size: a text of 5 characters needs 6.
    std::wstring text(std::size_t(*length) + 1, L'\0');
    const auto copied = ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), timeoutMs);
    if (!copied) return std::nullopt;
    // The text may change between the two messages, so the smaller count wins; this also drops the
    // room for the terminator.
    text.resize(std::min<std::size_t>(std::size_t(*copied), std::size_t(*length)));
    return text;
}

// Empty when the window is gone, so sameClass() then matches no real class name.
std::wstring classOf(HWND window) {
    WCHAR name[256] = {};
    const int size = GetClassNameW(window, name, 256);
    return std::wstring(name, std::max(size, 0));
}

bool sameClass(HWND window, std::wstring_view name) {
    // Windows compares class names without regard to case.
    return lstrcmpiW(classOf(window).c_str(), std::wstring(name).c_str()) == 0;
}

// Goes by style, not by parent: an owned dialog without WS_CHILD counts as top level.
bool isTopLevel(HWND window) { return !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD); }

namespace {

// list is the address of the caller's vector; returning TRUE keeps the enumeration going.
BOOL CALLBACK collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// 0 for a window that no longer exists, which the callers that attach to or suspend the thread
// check for.
DWORD threadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

// Shares the window thread's input state while it lives: focus and activation of another
// thread's windows can only be read and changed that way.
class SharedInput {
public:
    // The members are initialised in the order they are declared, and attached_ needs both thread
    // ids. A thread cannot be attached to itself, hence the comparison.
    explicit SharedInput(HWND window)
        : self_(GetCurrentThreadId()), other_(threadOf(window)),
          attached_(other_ && other_ != self_ && AttachThreadInput(self_, other_, TRUE)) {}
    ~SharedInput() {
        // Undoes only an attachment made here; a failed one leaves nothing to detach.
        if (attached_) AttachThreadInput(self_, other_, FALSE);
    }
    // A copy would detach the threads a second time, while the first object still relies on the
    // attachment.
    SharedInput(const SharedInput&) = delete;
    SharedInput& operator=(const SharedInput&) = delete;

private:
    DWORD self_, other_;
    bool attached_;
};

}  // namespace

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Takes in children at every depth, not just the direct ones.
std::vector<HWND> descendants(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Tells why a user could not operate the window; empty when they could.
std::string unreachable(HWND window) {
    if (!IsWindow(window)) return "it no longer exists";
    if (!IsWindowVisible(window)) return "it is hidden";
    // IsWindowVisible already takes the parents into account, but IsWindowEnabled looks at one
    // window only, so the parents are walked here. The walk stops at the top-level window:
    // GetParent would go on to its owner, which is normally disabled while a modal dialog is open.
    for (HWND w = window; w; w = isTopLevel(w) ? nullptr : GetParent(w)) {
        if (!IsWindowEnabled(w)) return w == window ? "it is disabled" : "the window holding it is disabled";
    }
    return "";
}

// Works on the root window, since a control cannot be the foreground window itself. The attachment
// has to last through SetActiveWindow, which acts only on windows of the calling thread's input
// queue.
void activate(HWND window) {
    const HWND root = GetAncestor(window, GA_ROOT);
    SharedInput shared(root);
    SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(root);
    SetActiveWindow(root);
}

bool focus(HWND window) {
    SharedInput shared(window);
    SetFocus(window);
    // Asks who has the focus rather than using SetFocus's result, which names the previous holder
    // and may be null even on success. This runs while the input is still shared.
    return GetFocus() == window;
}

HWND focusedIn(HWND window) {
    // Read without attaching to the thread's input: attached and detached between two pressed
    // keys, the program lost the Shift held for the next Tab.
    GUITHREADINFO info = {};
    // The call fails unless the size is filled in first.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadOf(window), &info) ? info.hwndFocus : nullptr;
}

void postKey(HWND window, unsigned virtualKey) {
    // The bits a keyboard would set: repeat count 1 and the scan code; key-up also marks the
    // key as down before and being released.
    const LPARAM scan = LPARAM(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    // For Tab, scan code 0x0F, the two values are 0x000F0001 and 0xC00F0001. Posting leaves the
    // keyboard state alone, so no modifier is held for these keys; typeOnKeyboard() is the way to
    // send chords.
    PostMessageW(window, WM_KEYDOWN, virtualKey, scan | 1);
    PostMessageW(window, WM_KEYUP, virtualKey, scan | 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31));
}

namespace {

// Keys a keyboard sends with the extended-key flag (the grey block beside the letters).
bool extendedKey(unsigned key) {
    // The numeric pad shares these scan codes, and the flag is what tells the two apart.
    switch (key) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_HOME: case VK_END:
        case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
            return true;
        default:
            return false;
    }
}

INPUT keyInput(unsigned key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = WORD(key);
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

}  // namespace

// The events go to whatever window has the keyboard focus, so the target must be active and
// focused beforehand. An empty list counts as success.
std::string typeOnKeyboard(const std::vector<Chord>& keys) {
    std::vector<INPUT> inputs;
    for (const Chord& c : keys) {
        // 0 marks a modifier that is not held. "ctrl+shift+END" becomes six events: Ctrl down,
        // Shift down, End down, End up, Shift up, Ctrl up.
        const unsigned held[] = {c.ctrl ? unsigned(VK_CONTROL) : 0u, c.shift ? unsigned(VK_SHIFT) : 0u,
                                 c.alt ? unsigned(VK_MENU) : 0u};
        for (unsigned h : held)
            if (h) inputs.push_back(keyInput(h, false));
        inputs.push_back(keyInput(c.key, false));
        inputs.push_back(keyInput(c.key, true));
        // Released in the reverse order, so the modifiers nest around the key.
        for (int i = 2; i >= 0; --i)
            if (held[i]) inputs.push_back(keyInput(held[i], true));
    }
    // One call for the whole batch keeps other keyboard or mouse input from slipping in between
    // the events.
    const UINT sent = SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size() ? "" : "the system took " + std::to_string(sent) + " of " +
                                            std::to_string(inputs.size()) + " key events: " + lastError();
}

// Suspends the window's thread while post runs, so everything posted is queued before the first
// message is handled. post may only post: a message sent to the suspended thread would wait for an
// answer that cannot come. It also has to return normally, as the resume follows it.
std::string postAllBeforeHandling(HWND window, const std::function<void()>& post) {
    const DWORD thread = threadOf(window);
    const HANDLE handle = thread ? OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread) : nullptr;
    if (!handle) return "cannot hold its thread: " + lastError();
    std::string why;
    if (SuspendThread(handle) == DWORD(-1)) {
        why = "cannot hold its thread: " + lastError();
    } else {
        post();
        ResumeThread(handle);
    }
    CloseHandle(handle);
    return why;
}

void settle(HWND window, DWORD timeoutMs) {
    // A thread answers sent messages before it takes posted ones, and paints only once no
    // posted message is left: when the window has painted what was invalidated after the
    // posting, the posted messages have been handled (or a modal loop they began is running).
    // Twice, since a paint may have been under way at the first invalidation.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    // A window destroyed or hidden during the wait no longer counts as painting, which ends the
    // loop early.
    const auto painting = [&] {
        return IsWindow(window) && IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE);
    };
    // A hidden window gets no paint to wait for, so only the message below is left for it. Both
    // rounds share one deadline.
    for (int round = 0; round < 2 && IsWindowVisible(window); ++round) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
        while (painting() && GetTickCount64() < end) Sleep(1);
    }
    // A last round trip, with a time limit of its own; its outcome is ignored, so settle() does
    // not tell whether time ran out.
    ask(window, WM_NULL, 0, 0, timeoutMs);
}

namespace {

constexpr DWORD kShowPaintedMs = 150;

bool paintPending(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    // The window's own update region leaves out its children, so each is asked in turn. Hidden
    // ones are skipped because their paint would not come and the wait would run to its deadline.
    const auto children = descendants(window);
    return std::any_of(children.begin(), children.end(),
                       [](HWND child) { return IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE); });
}

}  // namespace

// Only an empty result means that picture can be used; width and height, and even bits, may be
// filled in before a failure.
std::string capture(HWND window, bool clientArea, DWORD timeoutMs, Picture& picture) {
    // The pixels come from the screen, so a window lying on top would be copied in place of this
    // one.
    activate(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (paintPending(window) && GetTickCount64() < end) Sleep(20);
    settle(window, timeoutMs);
    // Wine shows what a window painted once its thread is idle again, a moment after it has
    // answered: without this pause a large control sometimes came out erased but not drawn.
    Sleep(kShowPaintedMs);

    RECT rect;
    if (clientArea) {
        if (!GetClientRect(window, &rect)) return "no client area: " + lastError();
        // Treats the rectangle as two points and moves both from client to screen coordinates,
        // which the copy below needs.
        MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    } else if (!GetWindowRect(window, &rect)) {
        return "no rectangle: " + lastError();
    }
    picture.width = rect.right - rect.left;
    picture.height = rect.bottom - rect.top;
    if (picture.width <= 0 || picture.height <= 0) return "the window has no area";

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = picture.height;  // positive: rows bottom-up, as a BMP file stores them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;

    // From the screen rather than PrintWindow: what a user sees, and Wine cannot hand a
    // device context to another process.
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::string why;
    if (!bitmap) {
        why = "no bitmap: " + lastError();
    } else {
        // The old object is kept because a bitmap must be deselected before it can be deleted.
        const HGDIOBJ old = SelectObject(memory, bitmap);
        if (!BitBlt(memory, 0, 0, picture.width, picture.height, screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT))
            why = "copying from the screen failed: " + lastError();
        // GDI may queue drawing calls; the pixels are read directly from memory, so the copy has
        // to be finished first.
        GdiFlush();
        SelectObject(memory, old);
        const auto* first = static_cast<const unsigned char*>(bits);
        // The memory belongs to the bitmap and goes with it, hence the copy before DeleteObject.
        // stride() must equal GDI's row length, which is padded to 4 bytes: 101 pixels take 303
        // bytes, padded to 304.
        picture.bits.assign(first, first + std::size_t(picture.stride()) * std::size_t(picture.height));
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return why;
}

std::string writeBmp(const std::wstring& file, const Picture& picture) {
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = picture.width;
    info.biHeight = picture.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = DWORD(picture.bits.size());
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;  // "BM"
    // 14 + 40 = 54 bytes come before the pixels; 3040 bytes of pixels make a file of 3094.
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + info.biSizeImage;
    const HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    // Stops at the first step that fails, so the error reported is that step's.
    const bool ok = out != INVALID_HANDLE_VALUE && WriteFile(out, &header, sizeof header, &written, nullptr) &&
                    WriteFile(out, &info, sizeof info, &written, nullptr) &&
                    WriteFile(out, picture.bits.data(), info.biSizeImage, &written, nullptr);
    // Built before the handle is closed, which could replace the error code.
    const std::string why = ok ? "" : "cannot write " + utf8(file) + ": " + lastError();
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    return why;
}

std::string readBmp(const std::wstring& file, Picture& picture) {
    const auto bytes = fileBytes(file);
    if (!bytes) return "cannot read " + utf8(file) + ": " + lastError();
    BITMAPFILEHEADER header = {};
    BITMAPINFOHEADER info = {};
    if (bytes->size() < sizeof header + sizeof info) return utf8(file) + " is no bottom-up 24-bit BMP";
    // Copied out rather than cast, since the bytes of a string need not be aligned for these
    // structures.
    std::memcpy(&header, bytes->data(), sizeof header);
    std::memcpy(&info, bytes->data() + sizeof header, sizeof info);
    // A negative height would mean rows stored top-down. The upper limits keep the size computed
    // below within 16384 * 3 * 16384 = 805306368 bytes.
    if (header.bfType != 0x4D42 || info.biBitCount != 24 || info.biCompression != BI_RGB || info.biWidth <= 0 ||
        info.biHeight <= 0 || info.biWidth > 16384 || info.biHeight > 16384)
        return utf8(file) + " is no bottom-up 24-bit BMP";
    picture.width = info.biWidth;
    picture.height = info.biHeight;
    const std::size_t size = std::size_t(picture.stride()) * std::size_t(picture.height);
    // The offset is checked first: the subtraction is unsigned and would wrap round for an offset
    // beyond the end.
    if (header.bfOffBits > bytes->size() || bytes->size() - header.bfOffBits < size)
        return utf8(file) + " ends before its pixels do";
    // Starts where the file header says, so files with a longer header than writeBmp() writes are
    // read too.
    picture.bits.assign(bytes->begin() + header.bfOffBits, bytes->begin() + header.bfOffBits + std::ptrdiff_t(size));
    return {};
}

std::string sendDpiChanged(HWND window, int from, int to, DWORD timeoutMs) {
    RECT client, frame;
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    // The frame as the system draws it now: Wine draws it at the system's DPI whatever the
    // window's, so the new client area is what is left inside the suggestion.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // The thickness of the frame on each side, measured from where the client area really begins
    // on the screen.
    const int left = origin.x - frame.left, top = origin.y - frame.top;
    const int right = frame.right - origin.x - client.right, bottom = frame.bottom - origin.y - client.bottom;
    // Only the client area is scaled, and the top left corner stays. Going from 96 to 144 with a
    // client area of 400 x 300 and a frame of 8 left, right and below and 31 above, the suggestion
    // is 8 + 600 + 8 = 616 wide and 31 + 450 + 8 = 489 high.
    const RECT suggested{frame.left, frame.top, frame.left + left + MulDiv(client.right, to, from) + right,
                         frame.top + top + MulDiv(client.bottom, to, from) + bottom};
    // The rectangle goes by address, which the system passes on as it is between processes: it
    // is written into the program's own memory first.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    void* there = target ? VirtualAllocEx(target, nullptr, sizeof suggested, MEM_COMMIT, PAGE_READWRITE) : nullptr;
    std::string why;
    if (!there || !WriteProcessMemory(target, there, &suggested, sizeof suggested, nullptr)) {
        why = "cannot write into the program: " + lastError();
    } else if (!ask(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(there), timeoutMs)) {
        why = "no answer to WM_DPICHANGED";
    }
    // MEM_RELEASE requires a size of 0 and frees the whole block. It needs the process handle,
    // which is therefore closed afterwards.
    if (there) VirtualFreeEx(target, there, 0, MEM_RELEASE);
    if (target) CloseHandle(target);
    return why;
}

DWORD attributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

std::string makeFolders(const std::wstring& path) {
    // Each missing folder on the way, from the outermost; the drive root always exists.
    for (std::size_t at = path.find_first_of(L"\\/", 3);; at = path.find_first_of(L"\\/", at + 1)) {
        // For C:\a\b the passes test C:\a and then, with at at npos, the whole path. The search
        // starts at index 3, just past "C:\", so the path has to be absolute with a drive letter.
        const std::wstring part = path.substr(0, at);
        const DWORD attributes = attributesOf(part);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (!CreateDirectoryW(part.c_str(), nullptr)) return "cannot make " + utf8(part) + ": " + lastError();
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return utf8(part) + " is a file";
        }
        // Has to come before the loop's step, where npos + 1 would wrap to 0 and start over.
        if (at == std::wstring::npos) return "";
    }
}

std::string removeTree(const std::wstring& path) {
    const auto failure = testfiles::removeTree(path);
    if (!failure) return "";
    // Puts back the error recorded at the point of failure, so that lastError() describes it.
    SetLastError(failure->error);
    return "cannot remove " + utf8(failure->path) + ": " + lastError();
}

// An empty file gives an empty string; nullopt means it could not be opened or read to its end.
std::optional<std::string> fileBytes(const std::wstring& file) {
    // Shared every way, so that reading never stands in the way of the program under test.
    const HANDLE in = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    BOOL read = FALSE;
    while ((read = ReadFile(in, buffer, sizeof buffer, &got, nullptr)) && got) bytes.append(buffer, got);
    CloseHandle(in);
    // The loop ends either on a successful read of 0 bytes, the end of the file, or on a failed
    // read, after which the partial contents are dropped.
    if (!read) return std::nullopt;
    return bytes;
}

// Names of files and folders alike, without their path. An empty folder gives an empty list, an
// unreadable one nullopt.
std::optional<std::vector<std::string>> entriesOf(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::string> names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(utf8(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorted by bytes, so the order does not depend on the file system: "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string lastError() {
    // Read before anything else, as the calls below may change it.
    const DWORD code = GetLastError();
    WCHAR* message = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer through this argument,
    // hence the cast and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 alone, since
    // there are no arguments for them.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<WCHAR*>(&message), 0, nullptr);
    // A code without a system message leaves the pointer null, and the result is then just "error"
    // and the number.
    std::wstring text = message ? message : L"";
    if (message) LocalFree(message);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return "error " + std::to_string(code) + (text.empty() ? "" : " (" + utf8(text) + ")");
}

}  // namespace uidriver::win
