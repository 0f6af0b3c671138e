// Class 0 (and the host's class 1): alarms.
// One row per event code: code, SourceKind, new-event text, restore text
// (nullptr: that direction does not know the code).
#pragma once

#include "../class_row.hpp"

namespace komunikaty {

inline constexpr ClassRow kAlarms[] = {
    {84, 1, "Poplach - tamper čtečky karet", "Obnovení čtečky karet"},  // card reader tamper alarm / card reader restored
    {92, 1, "Poplach - tamper modulu (chyba verifikace)", "Obnovení tamperu modulu (verifikace ok)"},  // module tamper alarm (verification error) / module tamper restored (verification ok)
    {93, 1, "Poplach - tamper modulu (modul chybí)", "Obnovení tamperu modulu (kont. přítomnosti ok)"},  // module tamper alarm (module missing) / module tamper restored (presence check ok)
    {94, 1, "Poplach - tamper modulu (vst.TMP)", "Obnovení tamperu modulu (vst. TMP)"},  // module tamper alarm (tamper input) / module tamper restored (tamper input)
    {99, 1, "Narušení zóny", "Obnovení zóny"},  // zone violated / zone restored
    {100, 1, "Lékařská pomoc (tlačítko)", "Uvolnění tlačítka lékařské pomoci"},  // medical help (button) / medical help button released
    {101, 1, "Lékařská pomoc (vzdál.)", "Obnení vzdálené žádosti o lékařskou pomoc"},  // medical help (remote) / remote request for medical help restored
    {110, 1, "Požární poplach", "Obnovení zóny požárního poplachu"},  // fire alarm / fire alarm zone restored
    {111, 1, "Požární poplach (kouřový detektor)", "Obnovení zóny kouřového detektoru"},  // fire alarm (smoke detector) / smoke detector zone restored
    {112, 1, "Požární poplach (spalování)", "Obnovení zóny spalování"},  // fire alarm (combustion) / combustion zone restored
    {113, 1, "Požární poplach (voda)", "Obnovení detekce vodního toku"},  // fire alarm (water flow) / water flow detection restored
    {114, 1, "Požární poplach (teplotní senzor)", "Obnovení zóny teplotního senzoru"},  // fire alarm (heat sensor) / heat sensor zone restored
    {115, 1, "Požární poplach (tlačítko)", "Uvolnění tlačítka požární poplach"},  // fire alarm (button) / fire alarm button released
    {116, 1, "Požární poplach (ved.)", "Obnovení zóny vodovodu"},  // fire alarm (duct) / water main zone restored
    {117, 1, "Požární poplach (detekor plamenů)", "Obnovení zóny detekce plamenů"},  // fire alarm (flame detector) / flame detection zone restored
    {120, 1, "TÍSŇOVÝ poplach (klávesnice)", nullptr},  // panic alarm (keypad)
    {121, 2, "NÁTLAKOVÝ poplach", nullptr},  // duress alarm
    {122, 1, "Tichý TÍSŇOVÝ poplach", "Obnovení zóny tichého tísňového poplachu"},  // silent panic alarm / silent panic alarm zone restored
    {123, 1, "Hlasitý TÍSŇOVÝ poplach", "Obnovení zóny hlasitého tísňového poplachu"},  // audible panic alarm / audible panic alarm zone restored
    {126, 5, "Poplach - neprovedena obchůzka", nullptr},  // alarm: guard tour not performed
    {130, 1, "Poplach vloupání", "Obnovení zóny"},  // burglary alarm / zone restored
    {131, 1, "Poplach (obvodová zóna)", "Obnovení zóny perimetru"},  // alarm (perimeter zone) / perimeter zone restored
    {132, 1, "Poplach (vnitřní zóna)", "Obnovení vnitřní zóny"},  // alarm (interior zone) / interior zone restored
    {133, 1, "Poplach (narušena zóna 24h)", "Obnovení zóny 24h narušeno"},  // alarm (24-hour zone violated) / 24-hour zone restored
    {134, 1, "Poplach (zóna příchod/odchod)", "Obnovení zóny příchod/odchod"},  // alarm (entry/exit zone) / entry/exit zone restored
    {135, 1, "Poplach (zóna den/noc)", "Obnovení zóny den/noc"},  // alarm (day/night zone) / day/night zone restored
    {136, 1, "Poplach (vnější zóna)", "Obnovení vnější zóny"},  // alarm (outdoor zone) / outdoor zone restored
    {137, 1, "Poplach (obvod tamperu)", "Obnovení zóny obvodu tamperu"},  // alarm (tamper circuit) / tamper circuit zone restored
    {139, 1, "Kontrola poplachu", nullptr},  // alarm verification
    {143, 11, "Poplach - porucha komunikační sběrnice", "Komunikační sběrnice ok"},  // alarm: communication bus trouble / communication bus ok
    {144, 1, "Poplach (tamper zóny)", "Obnovení tamperu zóny"},  // alarm (zone tamper) / zone tamper restored
    {145, 1, "Poplach (tamper modulu)", "Obnovení tamperu modulu"},  // alarm (module tamper) / module tamper restored
    {150, 1, "Poplach (zóna 24h bez narušení)", "Obnovení zóny 24h bez narušení"},  // alarm (24-hour non-burglary zone) / that zone restored
    {151, 1, "Poplach (plynový detektor)", "Obnovení zóny detekce plynu"},  // alarm (gas detector) / gas detection zone restored
    {152, 1, "Poplach (chlazení)", "Obnovení zóny chlazení"},  // alarm (refrigeration) / refrigeration zone restored
    {153, 1, "Poplach (tepelné ztráty)", "Obnovení zóny ztráty tepla"},  // alarm (loss of heat) / loss-of-heat zone restored
    {154, 1, "Poplach (únik vody)", "Obnovení zóny úniku vody"},  // alarm (water leakage) / water leakage zone restored
    {155, 1, "Poplach (přerušení ochranné smyčky)", "Obnovení zóny přerušení ochranné smyčky"},  // alarm (protective loop broken) / that zone restored
    {156, 1, "Poplach (tamper zóny den/noc)", "Obnovení tamperu zóny den/noc"},  // alarm (day/night zone tamper) / day/night zone tamper restored
    {157, 1, "Poplach (nízká hladina plynu)", "Obnovení zóny nízké hladina plynu"},  // alarm (low gas level) / low gas level zone restored
    {158, 1, "Poplach (vysoká teplota)", "Obnovení zóny vysoké teploty"},  // alarm (high temperature) / high temperature zone restored
    {159, 1, "Poplach (nízká teplota)", "Obnovení zóny nízké teploty"},  // alarm (low temperature) / low temperature zone restored
    {161, 1, "Poplach (žádný proud vzduchu)", "Obnovení zóny žádého proudění vzduchu"},  // alarm (no air flow) / no-air-flow zone restored
    {200, 1, "Poplach (smyčka požární ochrany)", "Obnovení zóny smyčky požární ochrany"},  // alarm (fire protection loop) / fire protection loop zone restored
    {201, 1, "Poplach (nízký tlak vody)", "Obnovení zóny nízkého tlaku vody"},  // alarm (low water pressure) / low water pressure zone restored
    {202, 1, "Poplach (nízký tlak CO2)", "Obnovení zóny nízkého tlaku CO2"},  // alarm (low CO2 pressure) / low CO2 pressure zone restored
    {203, 1, "Poplach (čidlo ventilu)", "Obnovení zóny čidla ventilu"},  // alarm (valve sensor) / valve sensor zone restored
    {204, 1, "Poplach (nízká hladina vody)", "Obnovení zóny nízké hladiny vody"},  // alarm (low water level) / low water level zone restored
    {205, 1, "Poplach (aktivováno čerpadlo)", "Čerpadlo zastaveno"},  // alarm (pump activated) / pump stopped
    {206, 1, "Poplach (porucha čerpadla)", "Čerpadlo ok"},  // alarm (pump failure) / pump ok
    {370, 1, "Poplach (tamper obvodu pomocné zóny)", "Obnovení obvodu tamperu pomocné zóny"},  // alarm (tamper of an auxiliary zone's circuit) / that circuit restored
    {373, 1, "Poplach (tamper požárního dtektoru)", "Obnovení tamperu požárního senzoru"},  // alarm (fire detector tamper) / fire sensor tamper restored
    {423, 1, "Poplach - otevření dveří zapnutého bloku", nullptr},  // alarm: door of an armed partition opened
    {461, 1, "Poplach (3 chybných přístupových kódů)", nullptr},  // alarm (three wrong access codes)
};

}  // namespace komunikaty
