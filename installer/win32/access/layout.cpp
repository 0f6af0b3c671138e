// The controls' designed places and faces, and the fonts.
#include "layout.hpp"

#include <vector>

#include "dpi.hpp"
#include "window_notes.hpp"

namespace win {

namespace {

// Heights are in pixels at 96 dpi and are scaled before a font is made.
struct FaceDesign {
    const wchar_t* name;
    int pixelHeight;
    int weight;
    BYTE charset;
    BYTE pitchAndFamily;
};

// Fixed pitch asked for the agreement, so that a system without Courier New still lines its
// indents up in a monospaced font of its own.
constexpr FaceDesign kFaces[] = {
    {L"MS Sans Serif", 11, FW_NORMAL, DEFAULT_CHARSET, DEFAULT_PITCH | FF_DONTCARE},
    {L"MS Sans Serif", 13, FW_BOLD, DEFAULT_CHARSET, DEFAULT_PITCH | FF_DONTCARE},
    {L"MS Sans Serif", 11, FW_BOLD, DEFAULT_CHARSET, DEFAULT_PITCH | FF_DONTCARE},
    {L"Courier New", 12, FW_NORMAL, EASTEUROPE_CHARSET, FIXED_PITCH | FF_MODERN},
};

// The face is the index into kFaces, so the rows must stand in the order of the Face values, and a
// new face needs its row at the same position.
const FaceDesign& design(Face face) { return kFaces[static_cast<int>(face)]; }

// The Z order is left alone because the Tab order and the radio groups are read from it.
void putAt(HWND control, const installer::Box& design, int dpi) {
    const installer::Box b = installer::scaled(design, dpi);
    SetWindowPos(control, nullptr, b.x, b.y, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

struct Made {
    Face face;
    int height;
    HFONT font;
};

// Called for each window inside the form, nested ones too, with the DPI as its parameter. It
// returns TRUE even for a control without a note, since FALSE would end the enumeration.
BOOL CALLBACK layOutControl(HWND control, LPARAM l) {
    const int dpi = int(l);
    const WindowNote* note = findNote(control);
    if (!note) return TRUE;
    if (note->designed) putAt(control, note->design, dpi);
    // The face is kept plus one, so that 0 can mean none: Agreement, 3 in the enum, is stored as
    // 4.
    if (note->face)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontAt(static_cast<Face>(note->face - 1), dpi)), TRUE);
    return TRUE;
}

}  // namespace

HFONT fontOfHeight(Face face, int pixelHeight) {
    // The windows live on one thread, and a font once made serves until the program ends.
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.face == face && m.height == pixelHeight) return m.font;
    const FaceDesign& d = design(face);
    // A negative height asks for the height of the characters; a positive one would count the cell
    // with its internal leading and give smaller letters. The agreement's 12 pixels become 18 at
    // 144 dpi, passed as -18.
    const HFONT font = CreateFontW(-pixelHeight, 0, 0, 0, d.weight, FALSE, FALSE, FALSE, d.charset, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, d.pitchAndFamily, d.name);
    made.push_back({face, pixelHeight, font});
    return font;
}

int pixelHeightAt(Face face, int dpi) { return installer::scaled(design(face).pixelHeight, dpi); }

HFONT fontAt(Face face, int dpi) { return fontOfHeight(face, pixelHeightAt(face, dpi)); }

void keepDesign(HWND control, const installer::Box& box) {
    WindowNote& note = noteOf(control);
    note.designed = true;
    note.design = box;
}

void place(HWND control, const installer::Box& box) {
    keepDesign(control, box);
    putAt(control, box, dpiOf(control));
}

void setFace(HWND control, Face face) {
    noteOf(control).face = static_cast<int>(face) + 1;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontAt(face, dpiOf(control))), FALSE);
}

// With 0 recorded, layOutControl sends no WM_SETFONT; the place is still laid out.
void leaveFont(HWND control) { noteOf(control).face = 0; }

// The DPI is recorded first, so that a control calling dpiOf while it is being moved or given its
// font already gets the new one.
void layOut(HWND form, int dpi) {
    setFormDpi(form, dpi);
    EnumChildWindows(form, layOutControl, dpi);
}

}  // namespace win
