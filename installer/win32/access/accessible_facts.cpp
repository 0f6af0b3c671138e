// The facts of the installer's windows for screen readers, by class and style.
#include "accessible_facts.hpp"

#include <oleacc.h>

#include <algorithm>

#include "class_names.hpp"
#include "window_kind.hpp"
#include "window_notes.hpp"

namespace win {

namespace {

enum class Kind { Other, Form, Panel, Gauge, Picture, Button, Edit, Static, List, Combo };

Kind kindOf(HWND window) {
    struct Class {
        const wchar_t* name;
        Kind kind;
    };
    static const Class classes[] = {
        {kFormClass, Kind::Form}, {kPanelClass, Kind::Panel},  {kGaugeClass, Kind::Gauge},
        {kPictureClass, Kind::Picture}, {L"Button", Kind::Button}, {L"Edit", Kind::Edit},
        {L"Static", Kind::Static}, {L"ListBox", Kind::List}, {L"ComboBox", Kind::Combo},
    };
    wchar_t name[32];
    if (GetClassNameW(window, name, 32) <= 0) return Kind::Other;
    for (const Class& c : classes)
        if (lstrcmpiW(name, c.name) == 0) return c.kind;
    return Kind::Other;
}

// A caption as it is read: "&" marks the mnemonic and "&&" stands for "&".
std::wstring spoken(const std::wstring& caption) {
    std::wstring out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

bool isPicture(HWND statik) {
    const LONG type = styleOf(statik) & SS_TYPEMASK;
    return type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE;
}

bool isGroupBox(HWND window) {
    return buttonType(window) == BS_GROUPBOX;
}

// What names a control that has no caption of its own: the text of the label or group box that
// comes before it, else the caption of its window (a memo that fills its form).
std::wstring labelOf(HWND control) {
    for (HWND before = GetWindow(control, GW_HWNDPREV); before; before = GetWindow(before, GW_HWNDPREV))
        if ((kindOf(before) == Kind::Static && !isPicture(before)) || isGroupBox(before)) return spoken(wideText(before));
    return spoken(wideText(GetAncestor(control, GA_ROOT)));
}

LONG buttonRole(HWND button) {
    switch (buttonType(button)) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return ROLE_SYSTEM_CHECKBUTTON;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return ROLE_SYSTEM_RADIOBUTTON;
        case BS_GROUPBOX: return ROLE_SYSTEM_GROUPING;
        default: return ROLE_SYSTEM_PUSHBUTTON;
    }
}

LONG commonState(HWND window, bool focusable) {
    LONG state = 0;
    if (!IsWindowVisible(window)) state |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(window)) state |= STATE_SYSTEM_UNAVAILABLE;
    else if (focusable) state |= STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == window) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

}  // namespace

bool knownToScreenReaders(HWND window) { return kindOf(window) != Kind::Other; }

bool hasListItems(HWND window) { return kindOf(window) == Kind::List; }

AccessibleFacts accessibleFacts(HWND window) {
    AccessibleFacts f;
    const LONG style = styleOf(window);
    switch (kindOf(window)) {
        case Kind::Form:
            // An owned form is a dialog over the main window, which is the program's client.
            f.role = GetWindow(window, GW_OWNER) ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_CLIENT;
            f.name = spoken(wideText(window));
            f.state = commonState(window, false);
            break;
        case Kind::Panel:
            f.role = ROLE_SYSTEM_PANE;
            f.state = commonState(window, false);
            break;
        case Kind::Gauge:
            f.role = ROLE_SYSTEM_PROGRESSBAR;
            f.hasValue = true;
            f.value = wideText(window);  // the percentage, as the gauge shows it
            f.state = commonState(window, false) | STATE_SYSTEM_READONLY;
            break;
        case Kind::Picture:
            f.role = ROLE_SYSTEM_GRAPHIC;
            f.state = commonState(window, false) | STATE_SYSTEM_READONLY;
            break;
        case Kind::Button: {
            f.role = buttonRole(window);
            f.name = spoken(wideText(window));
            f.state = commonState(window, f.role != ROLE_SYSTEM_GROUPING);
            if ((f.role == ROLE_SYSTEM_CHECKBUTTON || f.role == ROLE_SYSTEM_RADIOBUTTON) &&
                SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED)
                f.state |= STATE_SYSTEM_CHECKED;
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) f.state |= STATE_SYSTEM_DEFAULT;
            break;
        }
        case Kind::Edit:
            f.role = ROLE_SYSTEM_TEXT;
            f.name = labelOf(window);
            f.hasValue = true;
            f.value = wideText(window);
            f.state = commonState(window, true) | ((style & ES_READONLY) ? STATE_SYSTEM_READONLY : 0);
            break;
        case Kind::Static:
            f.role = isPicture(window) ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_STATICTEXT;
            // An icon tells what kind of box it is in: the box's caption says that in words.
            f.name = isPicture(window) ? spoken(wideText(GetAncestor(window, GA_ROOT)))
                     : (style & SS_NOPREFIX) ? wideText(window) : spoken(wideText(window));
            f.state = commonState(window, false) | STATE_SYSTEM_READONLY;
            break;
        case Kind::List:
            f.role = ROLE_SYSTEM_LIST;
            f.name = labelOf(window);
            f.state = commonState(window, true);
            break;
        case Kind::Combo:
            f.role = ROLE_SYSTEM_COMBOBOX;
            f.name = labelOf(window);
            f.hasValue = true;
            f.value = wideText(window);
            f.state = commonState(window, true);
            break;
        case Kind::Other:
            break;
    }
    if (const WindowNote* note = findNote(window); note && note->givenName) f.name = *note->givenName;
    return f;
}

int listItemCount(HWND list) {
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    return count > 0 ? int(count) : 0;
}

std::wstring listItemName(HWND list, int index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length <= 0) return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(SendMessageW(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
    // The chooser indents its folders by their depth: the indent is no part of the name.
    return text.substr(std::min(text.find_first_not_of(L' '), text.size()));
}

int listCaretItem(HWND list) { return listItemCount(list) ? int(SendMessageW(list, LB_GETCARETINDEX, 0, 0)) : -1; }

int listSelectedItem(HWND list) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : int(selected);
}

LONG listItemState(HWND list, int index) {
    LONG state = STATE_SYSTEM_SELECTABLE;
    if (!IsWindowEnabled(list)) state |= STATE_SYSTEM_UNAVAILABLE;
    else state |= STATE_SYSTEM_FOCUSABLE;
    if (SendMessageW(list, LB_GETSEL, WPARAM(index), 0) > 0) state |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == list && listCaretItem(list) == index) state |= STATE_SYSTEM_FOCUSED;
    RECT place, client;
    GetClientRect(list, &client);
    if (SendMessageW(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&place)) == LB_ERR ||
        place.bottom <= client.top || place.top >= client.bottom)
        state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    return state;
}

bool listItemPlace(HWND list, int index, RECT& onScreen) {
    if (SendMessageW(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&onScreen)) == LB_ERR) return false;
    MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&onScreen), 2);
    return true;
}

int listItemAt(HWND list, POINT onScreen) {
    POINT p = onScreen;
    ScreenToClient(list, &p);
    RECT client;
    GetClientRect(list, &client);
    if (!PtInRect(&client, p)) return -1;
    const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    return HIWORD(hit) ? -1 : int(LOWORD(hit));
}

}  // namespace win
