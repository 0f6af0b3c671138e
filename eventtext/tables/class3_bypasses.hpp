// Class 3: zone bypasses (new event) and their cancelling (restore).
// One row per event code: code, SourceKind, new-event text, restore text
// (nullptr: that direction does not know the code).
#pragma once

#include "../class_row.hpp"

namespace komunikaty {

inline constexpr ClassRow kBypasses[] = {
    {570, 1, "Odpojení zóny", "Zrušení odpojení zón"},  // a zone bypassed / bypass of zones cancelled
    {571, 1, "Odpojení požární zóny", "Zrušení odpojení požárních zón"},  // a fire zone bypassed / bypass of fire zones cancelled
    {572, 1, "Odpojení zóny 24h", "Zrušení odpojení 24h zón"},  // a 24-hour zone bypassed / bypass of 24-hour zones cancelled
    {573, 1, "Odpojení zóny vloupání", "Zrušení odpojení zóny vloupání"},  // a burglary zone bypassed / bypass of the burglary zone cancelled
    {574, 1, "Odpojení skupiny zón", "Zrušení odpojení skupiny zón"},  // a group of zones bypassed / bypass of the group cancelled
};

}  // namespace komunikaty
