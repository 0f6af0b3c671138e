// The IAccessible of the installer's windows.
#include "accessible_object.hpp"

#include "accessible_facts.hpp"
#include "dll_search.hpp"

namespace win {

namespace {

// Child id 0 (CHILDID_SELF) is the window itself and the ids from 1 are a list's lines; a VARIANT
// of a type other than VT_I4 is neither.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

void setEmpty(VARIANT* v) {
    v->vt = VT_EMPTY;
    v->lVal = 0;
}

void setLong(VARIANT* v, LONG value) {
    v->vt = VT_I4;
    v->lVal = value;
}

// Each question takes one of three ways: CHILDID_SELF is answered from the window's facts, the id
// of a list's line from the listItem calls, and the rest goes to the proxy. Forwarded calls do not
// test proxy_, so it must not be null.
class AccessibleObject final : public IAccessible {
public:
    AccessibleObject(HWND window, IAccessible* proxy) : window_(window), proxy_(proxy), list_(hasListItems(window)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three. The reference added for the caller is the caller's to release.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIidAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the members are gone after delete this, yet the
        // return value is still needed.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            // The object took over the caller's reference to the proxy when it was made, so it
            // gives it back here, once, with its own last reference.
            proxy_->Release();
            delete this;
        }
        return ULONG(left);
    }

    // IDispatch: screen readers call the methods themselves.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return proxy_->get_accParent(parent); }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        if (!list_) return proxy_->get_accChildCount(count);
        *count = listItemCount(window_);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        if (!list_) return proxy_->get_accChild(child, object);
        *object = nullptr;
        // S_FALSE with a null object tells the client to go on asking this object with the child
        // id. In a list of 3 lines, ids 1 to 3 give that, while 0 and 4 are invalid.
        return item(child) >= 0 ? S_FALSE : E_INVALIDARG;  // a line is a simple element
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        std::wstring text;
        // The window itself must be tested first, since item() returns -1 for CHILDID_SELF as it
        // does for a wrong id. When item() is -1, list_ tells a wrong id in a list from a child of
        // another window, which the proxy knows.
        if (isSelf(child)) text = facts().name;
        else if (const int i = item(child); i >= 0) text = listItemName(window_, i);
        else return list_ ? E_INVALIDARG : proxy_->get_accName(child, name);
        // A window or line without text has no name: S_FALSE, with the string left null.
        if (text.empty()) return S_FALSE;
        *name = newBstr(text);
        return *name ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        // A list's lines have no value of their own, so a valid line gives S_FALSE and an id
        // outside the list an error.
        if (!isSelf(child)) return list_ ? (item(child) >= 0 ? S_FALSE : E_INVALIDARG) : proxy_->get_accValue(child, value);
        const AccessibleFacts f = facts();
        // hasValue, not the text, decides: a value that is present but empty is still returned, as
        // an empty string with S_OK.
        if (!f.hasValue) return S_FALSE;
        *value = newBstr(f.value);
        return *value ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return proxy_->get_accDescription(child, text);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        if (isSelf(child)) setLong(role, facts().role);
        else if (item(child) >= 0) setLong(role, ROLE_SYSTEM_LISTITEM);
        else return list_ ? E_INVALIDARG : proxy_->get_accRole(child, role);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        if (isSelf(child)) setLong(state, facts().state);
        else if (const int i = item(child); i >= 0) setLong(state, listItemState(window_, i));
        else return list_ ? E_INVALIDARG : proxy_->get_accState(child, state);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return proxy_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return proxy_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return proxy_->get_accKeyboardShortcut(child, keys);
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        if (!list_) return proxy_->get_accFocus(focus);
        const int caret = GetFocus() == window_ ? listCaretItem(window_) : -2;
        if (caret >= 0) setLong(focus, caret + 1);
        else if (caret == -1) setLong(focus, CHILDID_SELF);
        else setEmpty(focus);
        return focus->vt == VT_EMPTY ? S_FALSE : S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        if (!list_) return proxy_->get_accSelection(selection);
        const int selected = listSelectedItem(window_);
        // Lines count from 0 but child ids from 1, as 0 is taken by the window itself.
        if (selected >= 0) setLong(selection, selected + 1);
        else setEmpty(selection);
        return selected >= 0 ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return proxy_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return proxy_->accSelect(flags, child); }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        if (isSelf(child) || !list_) return proxy_->accLocation(left, top, width, height, child);
        RECT r;
        const int i = item(child);
        // The order matters: the line is checked before its place is asked, and r is read only
        // after listItemPlace has filled it.
        if (i < 0 || !listItemPlace(window_, i, r)) return E_INVALIDARG;
        *left = r.left, *top = r.top, *width = r.right - r.left, *height = r.bottom - r.top;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        if (!list_) return proxy_->accNavigate(direction, start, end);
        // The target is worked out as an index from 0 and checked against the count in one place
        // below. In an empty list the first child would be 0 and the last -1, and both end as
        // S_FALSE.
        const int count = listItemCount(window_);
        int to = -1;
        if (isSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) to = 0;
            else if (direction == NAVDIR_LASTCHILD) to = count - 1;
            else return proxy_->accNavigate(direction, start, end);
        } else {
            const int from = item(start);
            if (from < 0) return E_INVALIDARG;
            // Other directions leave to at -1, so a line has no neighbour to its left or right.
            if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) to = from + 1;
            else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) to = from - 1;
        }
        // Moving does not wrap round. With 3 lines, NAVDIR_NEXT from id 3 has from 2 and to 3,
        // which is past the end, so the answer is empty.
        if (to < 0 || to >= count) {
            setEmpty(end);
            return S_FALSE;
        }
        setLong(end, to + 1);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        // Lines are tried first; a point on none of them, such as the blank part below the last
        // line, is left to the proxy.
        if (list_)
            if (const int i = listItemAt(window_, POINT{x, y}); i >= 0) {
                setLong(hit, i + 1);
                return S_OK;
            }
        return proxy_->accHitTest(x, y, hit);
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return proxy_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Asked of the window at each call and not kept, so that a moving gauge or a changed text is
    // reported as it stands.
    AccessibleFacts facts() const { return accessibleFacts(window_); }

    // The line a child id names, from 0; -1 for none.
    int item(const VARIANT& child) const {
        // The count is read afresh, as lines may come and go while a client still holds old ids;
        // list_ is tested before it, so that only a list box is asked. With 5 lines, id 5 gives 4
        // and id 6 gives -1.
        if (child.vt != VT_I4 || child.lVal <= 0 || !list_ || child.lVal > listItemCount(window_)) return -1;
        return int(child.lVal - 1);
    }

    // Starts at 1 for the reference that newAccessibleObject hands its caller, which therefore
    // must not add another for itself.
    LONG references_ = 1;
    HWND window_;
    IAccessible* proxy_;
    const bool list_;  // a list box: its lines are the children answered here
};

}  // namespace

// The caller owns the string and frees it with SysFreeString. The function is looked up once, at
// the first call; nullptr means that it was not found or that memory ran out, and the methods
// above report both as E_OUTOFMEMORY.
BSTR newBstr(const std::wstring& text) {
    using AllocFn = BSTR(WINAPI*)(const OLECHAR*, UINT);
    static const AllocFn alloc = entryOf<AllocFn>(loadSystemLibrary(L"oleaut32.dll"), "SysAllocStringLen");
    return alloc ? alloc(text.data(), UINT(text.size())) : nullptr;
}

IAccessible* newAccessibleObject(HWND window, IAccessible* proxy) {
    return new AccessibleObject(window, proxy);
}

}  // namespace win
