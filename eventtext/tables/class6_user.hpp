// Class 6: user and service functions.
// One row per event code: code, SourceKind, new-event text, restore text
// (nullptr: that direction does not know the code).
#pragma once

#include "../class_row.hpp"

namespace komunikaty {

inline constexpr ClassRow kUserFunctions[] = {
    {1, 6, "Zrušena hlasová zpráva", nullptr},  // voice message cancelled
    {2, 3, "Změna uživatelského kódu", "Změna uživatelského přístupového kódu"},  // user code changed / user access code changed
    {3, 6, "Změna uživatelského kódu", nullptr},  // user code changed
    {4, 6, "Odpojení zón", nullptr},  // zones disconnected
    {5, 6, "Reset zón", nullptr},  // zones reset
    {6, 6, "Změna voleb", nullptr},  // options changed
    {7, 6, "Povolení pro servisní přístup", "Odebráno povolení pro servisní přístup"},  // service access permitted / service access permission withdrawn
    {8, 6, "Přidání uživatele", nullptr},  // adding a user
    {9, 6, "Nový uživatel", nullptr},  // new user
    {10, 6, "Editace uživatele", nullptr},  // editing a user
    {11, 6, "Uživatel změněn", nullptr},  // user changed
    {12, 6, "Odstranění uživatele", nullptr},  // removing a user
    {13, 6, "Uživatel odstraněn", nullptr},  // user removed
    {14, 6, "Rozpoznání uživatelského přístupového kódu", nullptr},  // recognising a user access code
    {15, 6, "Uživatelský kód rozpoznán", nullptr},  // user code recognised
    {16, 6, "Přidání administrátora", nullptr},  // adding an administrator
    {17, 6, "Editace administrátora", nullptr},  // editing an administrator
    {18, 6, "Odstranění administrátora", nullptr},  // removing an administrator
    {19, 4, "Start RS-downloadingu", "RS-downloading ukončen"},  // downloading over RS-232 started / ended
    {20, 6, "Start TEL-downloadingu", nullptr},  // downloading over the telephone line started
    {21, 6, "Test monitorovací stanice 1A", nullptr},  // test of monitoring station 1A
    {22, 6, "Test monitorovací stanice 1B", nullptr},  // test of monitoring station 1B
    {23, 6, "Test monitorovací stanice 2A", nullptr},  // test of monitoring station 2A
    {24, 6, "Test monitorovací stanice 2B", nullptr},  // test of monitoring station 2B
    {25, 4, "Servisní režim ukončen", nullptr},  // service mode ended
    {26, 2, "Udělen přístup k bankomatu", nullptr},  // access to the cash machine granted
    {27, 3, "Rozpoznání uživatelského přístupového kódu", "Rozpoznání uživatelského přístupového kódu"},  // recognising a user access code (both directions)
    {28, 3, "Uživatelský přístupový kód rozpoznán", "Uživatelský přístupový kód rozpoznán"},  // user access code recognised (both directions)
    {29, 7, "Automaticky odstraněný dočasný uživatel", nullptr},  // temporary user removed automatically
    {30, 0, "Servisní přístup automaticky blokován", nullptr},  // service access blocked automatically
    {31, 0, "Software ústředny aktualizován", nullptr},  // control panel software updated
    {32, 4, "Nastavení systému uloženo v paměti FLASH", nullptr},  // system settings stored in FLASH memory
    {33, 0, "Starter spuštěn", nullptr},  // starter run
    {34, 0, "Starter spuštěn pomocí jumperu RESET", nullptr},  // starter run by the RESET jumper
    {35, 6, "Testování funkce zón spuštěno", nullptr},  // zone function test started
    {36, 7, "Odstranění jednoho uživatele", nullptr},  // removing one user
    {37, 2, "První přístupový kód zadán", nullptr},  // first access code entered
    {38, 3, "Zrušení hlasové zprávy", "Hlasová zprava zrušena"},  // cancelling a voice message / voice message cancelled
    {39, 1, "Test vibračních senzorů ok", nullptr},  // vibration sensor test ok
    {40, 6, "Změna prefixu", nullptr},  // prefix changed
    {41, 0, "Změna zimního času na letní", nullptr},  // change from winter to summer time
    {42, 0, "Změna letního času na zimní", nullptr},  // change from summer to winter time
    {44, 5, "Vypršela platnost prvního přístupového kódu", nullptr},  // first access code expired
    {45, 2, "První přístupový kód zrušen", nullptr},  // first access code cancelled
    {46, 7, "Spuštěno vzdálené (telefonní) řízení", "Ukončeno vzdálené (telefonní) řízení"},  // remote (telephone) control started / ended
    {47, 10, "Vzdálený spínač sepnut", "Vzdálený spínač vypnut"},  // remote switch on / off
    {48, 30, "Navázáno TCP/IP spojení (Internet)", "Ukončeno TCP/IP spojení (Internet)"},  // TCP/IP connection (Internet) made / ended
    {49, 30, "TCP/IP spojení selhalo (Internet)", nullptr},  // TCP/IP connection (Internet) failed
    {50, 31, "IP adresa", nullptr},  // IP address
    {51, 4, "Neaktuální systémová data ve FLASH paměti", nullptr},  // out-of-date system data in FLASH memory
    {52, 6, "Vymazána servisní poznámka", nullptr},  // service note erased
    {53, 1, "Přerušen test vibračního detektoru", nullptr},  // vibration detector test interrupted
    {54, 30, "Navázáno TCP/IP spojení (Pirvan)", "Ukončeno TCP/IP spojení (Pirvan)"},  // TCP/IP connection (Pirvan) made / ended
    {55, 30, "TCP/IP spojení selhalo (Pirvan)", nullptr},  // TCP/IP connection (Pirvan) failed
    {56, 30, "Navázáno TCP/IP spojení (Holmar)", "Ukončeno TCP/IP spojení (Holmar)"},  // TCP/IP connection (Holmar) made / ended
    {57, 30, "TCP/IP spojení selhalo (Holmar)", nullptr},  // TCP/IP connection (Holmar) failed
    {58, 30, "Navázáno TCP/IP spojení (GSM socket)", "Ukončeno TCP/IP spojení (GSM socket)"},  // TCP/IP connection (GSM socket) made / ended
    {59, 30, "TCP/IP spojení selhalo (GSM socket)", nullptr},  // TCP/IP connection (GSM socket) failed
    {60, 30, "Navázáno TCP/IP spojení (GSM http)", "Ukončeno TCP/IP spojení (GSM http)"},  // TCP/IP connection (GSM http) made / ended
    {61, 30, "TCP/IP spojení selhalo (GSM http)", nullptr},  // TCP/IP connection (GSM http) failed
    {66, 4, "Zapnutí v režimu \"Zůstat\"", nullptr},  // arming in Stay mode
    {67, 4, "Zapnutí v režimu \"Zůstat\", zpoždění=0", nullptr},  // arming in Stay mode with delay 0
    {68, 0, "Nastaveny systémové hodiny", nullptr},  // system clock set
    {69, 6, "Porucha paměti vymazána", nullptr},  // trouble memory cleared
    {70, 6, "Uživatel se přihlásil", nullptr},  // user logged in
    {71, 6, "Uživatel se odhlásil", nullptr},  // user logged out
    {74, 6, "Systém obnoven", nullptr},  // system restored
    {76, 6, "Započat test zasílání zpráv", nullptr},  // messaging test started
    {1016, 6, "Spuštěna synchronizace času", nullptr},  // time synchronisation started
    {1019, 3, "Použit dálkový ovladač", "Použit dálkový ovladač"},  // remote control used (both directions)
    {1023, 6, "Informace o tamperu vymazána", nullptr},  // tamper information cleared
};

}  // namespace komunikaty
