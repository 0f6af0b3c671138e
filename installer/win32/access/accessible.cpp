// Screen readers' questions answered: the controls' own window procedure in front of theirs.
#include "accessible.hpp"

#include "accessible_facts.hpp"
#include "accessible_object.hpp"
#include "dll_search.hpp"
#include "wide_text.hpp"
#include "window_notes.hpp"

namespace win {

namespace {

// Our procedure goes in front of the control's own, through user32 alone, as the bitmap buttons
// do, since the common controls' subclassing lives in a library that is no known DLL. The own
// one is kept in the window's note, looked up at every message.
WNDPROC previousProcOf(HWND window) {
    const WindowNote* note = findNote(window);
    return note ? note->answeredProc : nullptr;
}

using CreateProxyFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using ResultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

struct Oleacc {
    CreateProxyFn createProxy = nullptr;
    ResultFromObjectFn resultFromObject = nullptr;
};

const Oleacc& oleacc() {
    static const Oleacc functions = [] {
        const HMODULE library = loadSystemLibrary(L"oleacc.dll");
        return Oleacc{entryOf<CreateProxyFn>(library, "CreateStdAccessibleObject"),
                      entryOf<ResultFromObjectFn>(library, "LresultFromObject")};
    }();
    return functions;
}

// The answer to WM_GETOBJECT for the client area; 0 (the system answers) when oleacc is missing.
LRESULT clientObject(HWND window, WPARAM w) {
    const Oleacc& o = oleacc();
    if (!o.createProxy || !o.resultFromObject) return 0;
    void* proxy = nullptr;
    if (FAILED(o.createProxy(window, OBJID_CLIENT, kIidAccessible, &proxy)) || !proxy) return 0;
    IAccessible* object = newAccessibleObject(window, static_cast<IAccessible*>(proxy));
    const LRESULT result = o.resultFromObject(kIidAccessible, w, object);
    object->Release();
    return result > 0 ? result : 0;
}

LRESULT CALLBACK answeringProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    const WNDPROC previous = previousProcOf(window);
    if (!previous) return DefWindowProcW(window, message, w, l);
    if (message == WM_GETOBJECT && static_cast<DWORD>(l) == static_cast<DWORD>(OBJID_CLIENT)) {
        if (const LRESULT object = clientObject(window, w)) return object;
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        forgetWindow(window);
    }
    return CallWindowProcW(previous, window, message, w, l);
}

void answer(HWND window) {
    if (previousProcOf(window) || !knownToScreenReaders(window)) return;
    noteOf(window).answeredProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answeringProc));
}

BOOL CALLBACK answerChild(HWND child, LPARAM) {
    answer(child);
    return TRUE;
}

}  // namespace

void exposeControls(HWND window) {
    answer(window);
    EnumChildWindows(window, answerChild, 0);
}

void setAccessibleName(HWND control, const std::string& utf8Name) {
    answer(control);
    noteOf(control).givenName = wide(utf8Name);
}

void announceValueChange(HWND control) { NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace win
