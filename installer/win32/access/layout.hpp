// Where the installer's controls go and in which font, at any DPI: each control keeps its place
// as designed at 96 dpi and the face it is written in, so that a form can lay itself out again
// for a new DPI; fonts are made once per face and pixel height.
#pragma once

#include <windows.h>

#include "dpi_scale.hpp"

namespace win {

enum class Face {
    Form,        // "MS Sans Serif" of 11 pixels, every control's
    MemoBold,    // bold "MS Sans Serif" of 13 pixels, the welcome memo's
    GaugeBold,   // bold "MS Sans Serif" of 11 pixels, the gauge's percentage
    Agreement,   // "Courier New" in the East European set, 12 pixels unless narrower must do
};

// The face's font at a pixel height (the character height), made at the first asking.
HFONT fontOfHeight(Face face, int pixelHeight);
// The face's designed height scaled to dpi, and its font at that height.
int pixelHeightAt(Face face, int dpi);
HFONT fontAt(Face face, int dpi);

// Gives the control its designed place (in its parent, at 96 dpi) and puts it there at its
// form's DPI; keepDesign only records it, for a control made there already.
void place(HWND control, const installer::Box& design);
void keepDesign(HWND control, const installer::Box& design);
// Writes the control in the face, at its form's DPI, again whenever the form is laid out anew.
void setFace(HWND control, Face face);
// The control's font is its form's to choose (onDpiChanged): layOut leaves it as it is.
void leaveFont(HWND control);

// Lays every control of the form out again for dpi: places and fonts.
void layOut(HWND form, int dpi);

}  // namespace win
