// Class 5: troubles (new event) and their end (restore).
// One row per event code: code, SourceKind, new-event text, restore text
// (nullptr: that direction does not know the code).
#pragma once

#include "../class_row.hpp"

namespace komunikaty {

inline constexpr ClassRow kTroubles[] = {
    {78, 1, "Odpojen síťový kabel (NET)", "Síťový (NET) kabel připojen"},  // network cable (NET) unplugged / plugged in again
    {88, 0, "Poruch GSM modulu", "GSM modul ok"},  // GSM module trouble / GSM module ok
    {95, 12, "Přetížení výstupu", "Obnova po přetížení výstupu"},  // output overloaded / back to normal after the overload
    {96, 12, "Výstup nezatížen", "Přítomna zátěž na výstupu"},  // no load on an output / load present again
    {97, 1, "Dlouhé narušení zóny", "Obnova po dlouhém narušení zóny"},  // zone violated too long / back to normal
    {98, 1, "Nenarušení zóny", "Obnova po nenarušení zóny"},  // zone not violated / back to normal
    {301, 4, "Porucha AC napájení", "AC napájení ok"},  // mains (AC) supply trouble / ok
    {302, 4, "Nízké napětí akumulátoru", "Akumulátor ok"},  // low battery voltage / battery ok
    {303, 0, "Chyba paměti RAM", nullptr},  // RAM memory error
    {305, 4, "Restart modulu/syst.", nullptr},  // restart of a module or of the system
    {306, 0, "Reset nastavení ústředny", "Obnovení nastavení systému z paměti FLASH"},  // control panel settings reset / system settings restored from FLASH memory
    {312, 12, "Přetížení výstupu", "Obnovení přetížení výstupu"},  // output overloaded / overload restored
    {330, 8, "Porucha čtečky karet", "čtečka karet ok"},  // card reader trouble / card reader ok
    {333, 11, "Porucha komunikační sběrnice", "Komunikační sběrnice ok"},  // communication bus trouble / bus ok
    {344, 1, "Základnová stanice detekovala zarušení", "Konec zarušení základnové stanice"},  // base station detected jamming / jamming ended
    {350, 0, "Chyba přenosu na monitorovací stanici", "Přenos na monitorovací stanici ok"},  // transmission to the monitoring station failed / ok
    {351, 0, "Porucha tel. linky", "Telefonní linka ok"},  // telephone line trouble / line ok
    {381, 32, "Porucha spojení s bezdrtovým zařízením", "Spojení s bezdát, zař. ok"},  // link to a wireless device faulty / link ok
    {384, 32, "Nízké napětí baterie u bezdrátové zóny", "Napětí baterie na bezdrát. zóně ok"},  // low battery in a wireless zone / battery ok
    {1015, 4, "Chyba časového serveru", "Časový server vpořádku"},  // time server error / time server in order
    {1020, 1, "LCD/KWLO/RVQT-7 chyba inicializace", nullptr},  // start-up (initialisation) of an LCD keypad, KWLO or RVQT-7 module failed
    {1021, 1, "LCD/KWLO/RVQT-7 inicializace ok", nullptr},  // start-up of an LCD keypad, KWLO or RVQT-7 module succeeded
};

}  // namespace komunikaty
