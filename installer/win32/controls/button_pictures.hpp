// The small pictures on the installer's buttons, our own: 13 by 13 pixels in colours of the
// 16-colour palette, one letter a pixel, "." letting the button show through.
#pragma once

#include <windows.h>

#include <array>
#include <string_view>

namespace win {

inline constexpr int kPictureSize = 13;

struct ButtonPicture {
    std::array<std::string_view, kPictureSize> rows;
};

// The palette letter's colour; CLR_INVALID for "." and for a letter the palette lacks.
constexpr COLORREF pictureColour(char letter) {
    switch (letter) {
        case 'k': return RGB(0, 0, 0);
        case 'r': return RGB(128, 0, 0);
        case 'g': return RGB(0, 128, 0);
        case 'd': return RGB(128, 128, 128);
        case 's': return RGB(192, 192, 192);
        case 'R': return RGB(255, 0, 0);
        case 'G': return RGB(0, 255, 0);
        case 'W': return RGB(255, 255, 255);
        default: return CLR_INVALID;
    }
}

constexpr bool wellFormed(const ButtonPicture& picture) {
    for (std::string_view row : picture.rows) {
        if (row.size() != kPictureSize) return false;
        for (char c : row)
            if (c != '.' && pictureColour(c) == CLR_INVALID) return false;
    }
    return true;
}

// Next: a green double arrow pointing right.
inline constexpr ButtonPicture kNextArrows{{
    ".............",
    ".............",
    ".g.....g.....",
    ".gg....gg....",
    ".gGg...gGg...",
    ".gGGg..gGGg..",
    ".gGGGg.gGGGg.",
    ".gGGg..gGGg..",
    ".gGg...gGg...",
    ".gg....gg....",
    ".g.....g.....",
    ".............",
    ".............",
}};

// Cancel: a red cross.
inline constexpr ButtonPicture kCancelCross{{
    ".............",
    ".............",
    "..rR.....Rr..",
    "..RRR...RRR..",
    "...RRR.RRR...",
    "....RRRRR....",
    ".....RRR.....",
    "....RRRRR....",
    "...RRR.RRR...",
    "..RRR...RRR..",
    "..rR.....Rr..",
    ".............",
    ".............",
}};

// The English licence dialog's own picture of its cross while the button is disabled.
inline constexpr ButtonPicture kCancelCrossGreyed{{
    ".............",
    ".............",
    "..dd.....dd..",
    "..ddd...dddW.",
    "...ddd.dddW..",
    "....dddddW...",
    ".....dddW....",
    "....dddddW...",
    "...dddWdddW..",
    "..dddW..dddW.",
    "..ddW....ddW.",
    "...W......W..",
    ".............",
}};

// OK and Yes: a green check mark.
inline constexpr ButtonPicture kOkCheck{{
    ".............",
    ".............",
    "..........g..",
    ".........gG..",
    "........gGg..",
    "..g....gGg...",
    ".gGg..gGg....",
    "..gGggGg.....",
    "...gGGg......",
    "....gg.......",
    ".............",
    ".............",
    ".............",
}};

// No: a red circle struck through.
inline constexpr ButtonPicture kNoSign{{
    "....rrrrr....",
    "..rrRRRRRrr..",
    ".rrR.....Rrr.",
    ".rRRR.....Rr.",
    "rR.RRR.....Rr",
    "rR..RRR....Rr",
    "rR...RRR...Rr",
    "rR....RRR..Rr",
    "rR.....RRR.Rr",
    ".rR.....RRRr.",
    ".rrR.....Rrr.",
    "..rrRRRRRrr..",
    "....rrrrr....",
}};

static_assert(wellFormed(kNextArrows) && wellFormed(kCancelCross) && wellFormed(kCancelCrossGreyed) &&
              wellFormed(kOkCheck) && wellFormed(kNoSign));

}  // namespace win
