// The windows' notes: one short list, searched from its end, where the newest windows are.
#include "window_notes.hpp"

#include <vector>

namespace win {

namespace {
std::vector<WindowNote> notes;
}  // namespace

// The pointer goes into the vector, so it holds only until noteOf adds a note or one of the forget
// functions erases any.
WindowNote* findNote(HWND window) {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        if (it->window == window) return &*it;
    return nullptr;
}

HWND formOf(HWND window) {
    if (const WindowNote* note = findNote(window); note && note->form) return note->form;
    const HWND root = GetAncestor(window, GA_ROOT);
    return root ? root : window;
}

WindowNote& noteOf(HWND window) {
    if (WindowNote* note = findNote(window)) return *note;
    WindowNote note;
    note.window = window;
    // Without WS_CHILD, GetParent could return a window's owner, so such a window counts as its
    // own form.
    const HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    note.form = parent ? formOf(parent) : window;
    // Added only after formOf has searched the list, so no half-filled note is ever found.
    notes.push_back(note);
    return notes.back();
}

void forgetForm(HWND form) {
    std::erase_if(notes, [form](const WindowNote& note) { return note.form == form || note.window == form; });
}

void forgetWindow(HWND window) {
    std::erase_if(notes, [window](const WindowNote& note) { return note.window == window; });
}

}  // namespace win
