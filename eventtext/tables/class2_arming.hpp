// Class 2: disarming (new event) and arming (restore).
// One row per event code: code, SourceKind, new-event text, restore text
// (nullptr: that direction does not know the code).
#pragma once

#include "../class_row.hpp"

namespace komunikaty {

inline constexpr ClassRow kArming[] = {
    {400, 2, "Vypnuto", "Zapnuto"},  // disarmed / armed
    {401, 2, "Vypnuto uživatelem", "Zapnuto uživatelem"},  // disarmed by a user / armed by a user
    {402, 2, "Blok vypnutý", "Blok zapnutý"},  // partition disarmed / partition armed
    {403, 5, "Auto-vypnutí", "Auto-zapnutí"},  // automatic disarming / automatic arming
    {404, 2, "Zpožděné zapnutí uživatelem", "Zpožděné zapnutí uživatelem"},  // delayed arming by a user (the same text in both directions)
    {405, 2, "Vypnutí uživatelem odloženo", "Zapnutí uživatelem odloženo"},  // disarming by a user deferred / arming by a user deferred
    {406, 2, "Poplach vymazán", nullptr},  // alarm cleared
    {407, 2, "Vypnuto DOWNLOADem", "Zapnuto DOWNLOADem"},  // disarmed / armed over DOWNLOAD
    {408, 1, nullptr, "Rychlé zapnutí"},  // quick arming
    {409, 1, "Vypnuto zónou", "Zapnuto zónou"},  // disarmed by a zone / armed by a zone
    {441, 2, nullptr, "Zapnuto (režim ZŮSTAT)"},  // armed in STAY mode
    {442, 1, nullptr, "Zapnuto zónou (režim ZŮSTAT)"},  // armed by a zone in STAY mode
};

}  // namespace komunikaty
