// Class 4: access control.
// One row per event code: code, SourceKind, new-event text, restore text
// (nullptr: that direction does not know the code).
#pragma once

#include "../class_row.hpp"

namespace komunikaty {

inline constexpr ClassRow kAccessControl[] = {
    {43, 6, "Kontrola obchůzky", nullptr},  // guard tour check
    {62, 6, "Příchod uživatele", nullptr},  // user arrival
    {63, 6, "Odchod uživtele", nullptr},  // user departure
    {64, 4, "Klávesnice dočasně blokována", nullptr},  // keypad temporarily blocked
    {65, 4, "Čtečka dočasně blokována", nullptr},  // reader temporarily blocked
    {72, 6, "Dveře otevřeny z LCD klávesnice", nullptr},  // door opened from an LCD keypad
    {73, 13, "Dveře otevřeny", nullptr},  // door opened
    {83, 1, "3 chybné přístupové kódy", nullptr},  // three wrong access codes
    {85, 4, "Neoprávněné otevření dveří", nullptr},  // unauthorised opening of a door
    {86, 3, "Odchod uživtele", "Odchod uživatele"},  // user departure (both directions)
    {87, 2, "Blok dočasně blokován", nullptr},  // partition temporarily blocked
    {89, 4, "Dlouhé otevření dveří", "Uzavřeny dlouho otevřené dveře"},  // door held open too long / the long-open door closed
    {421, 3, "Přístup odepřen", "Přístup odepřen"},  // access denied (the same text in both directions)
    {422, 3, "Uživatelský přístup", "Příchod uživatele"},  // user access / user arrival
    {458, 2, "Spuštěno odložení auto zapnutí", nullptr},  // deferral of automatic arming started
    {462, 3, "Kontrola obchůzky", "Kontrola obchůzky"},  // guard tour check (the same text in both directions)
};

}  // namespace komunikaty
