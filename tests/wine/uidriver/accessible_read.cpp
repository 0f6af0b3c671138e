// Reading a window as a screen reader does.
#include "accessible_read.hpp"

#include <oleacc.h>

#include "win32.hpp"

namespace uidriver::win {

namespace {

// {618736E0-3C3D-11CF-810C-00AA00389B71}, written out: x86-64 mingw's oleacc import library
// offers IID_IAccessible as a function, so the name links to a jump thunk, and the program
// under test is asked for an interface whose id is the thunk's code.
constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// A BSTR given by a call, as UTF-8; freed.
std::string taken(BSTR text) {
    if (!text) return {};
    const std::string out = utf8(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return out;
}

std::string failed(const char* call, HRESULT result) {
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(result));
    return std::string(call) + " failed with " + code;
}

VARIANT childId(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

}  // namespace

Accessible readAccessible(HWND window) {
    Accessible a;
    IAccessible* object = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), kIidAccessible, reinterpret_cast<void**>(&object));
    if (FAILED(got) || !object) {
        a.failure = failed("AccessibleObjectFromWindow", got);
        return a;
    }
    const VARIANT self = childId(CHILDID_SELF);
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    if (const HRESULT r = object->get_accRole(self, &role); FAILED(r)) a.failure = failed("get_accRole", r);
    else if (role.vt == VT_I4) a.role = role.lVal;
    VariantClear(&role);
    if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4) a.state = state.lVal;
    VariantClear(&state);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text))) a.name = taken(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK && text) {
        a.hasValue = true;
        a.value = taken(text);
    }
    // Children that are windows are read as windows; those that are not are simple elements,
    // named and given a role by their parent. (Wine's proxy counts a window's child windows but
    // gives neither their objects nor roles for them: such children are left to their own reading.)
    LONG count = 0;
    if (SUCCEEDED(object->get_accChildCount(&count)))
        for (long i = 1; i <= count; ++i) {
            IDispatch* child = nullptr;
            const VARIANT id = childId(i);
            if (object->get_accChild(id, &child) == S_OK && child) {
                child->Release();
                continue;
            }
            AccessibleItem item;
            VARIANT itemRole;
            VariantInit(&itemRole);
            const bool hasRole = object->get_accRole(id, &itemRole) == S_OK && itemRole.vt == VT_I4;
            item.role = hasRole ? itemRole.lVal : 0;
            VariantClear(&itemRole);
            if (!hasRole) continue;
            BSTR itemName = nullptr;
            if (SUCCEEDED(object->get_accName(id, &itemName))) item.name = taken(itemName);
            a.items.push_back(item);
        }
    object->Release();
    return a;
}

}  // namespace uidriver::win
