// Class 7: system events.
// One row per event code: code, SourceKind, new-event text, restore text
// (nullptr: that direction does not know the code), and the restore SourceKind where it differs.
#pragma once

#include "../class_row.hpp"

namespace komunikaty {

inline constexpr ClassRow kSystemEvents[] = {
    {75, 0, "Klíč RVQT-7/modemu změněn", nullptr},  // key of the RVQT-7 module or modem changed
    {77, 1, "Zpoždění přenosu poplachu na PCO", nullptr},  // alarm transmission to the monitoring station (PCO) delayed
    {79, 9, "Porucha zasílání zpráv", nullptr},  // messaging trouble
    {80, 9, "Nezaručená zpráva", nullptr},  // message not guaranteed
    {81, 9, "Zpráva ok", nullptr},  // message ok
    {82, 9, "Zpráva potvrzena", nullptr},  // message confirmed
    {90, 0, "Download přerušen", nullptr},  // download interrupted
    {91, 0, "Download spuštěn", nullptr},  // download started
    {411, 0, "Provedeno zpětné volání", nullptr},  // call-back made
    {412, 0, "Download úspěšně ukončen", nullptr},  // download completed successfully
    {413, 0, "Neúspěšný pokus o dálkový download", nullptr},  // remote download attempt failed
    {601, 6, "Test manuálního přenosu", nullptr},  // manual transmission test
    {602, 0, "Test přenosu", nullptr},  // transmission test
    {604, 2, "Test požárních zón", "Konec testu požárních zón", 5},  // fire zone test / end of the fire zone test
    {607, 2, "Test zón vloupání", "Konec testu zón", 5},  // burglary zone test / end of the zone test
    {611, 1, "Test zón ok", nullptr},  // zone test ok
    {612, 1, "Zóna netestována", nullptr},  // zone not tested
    {613, 1, "Test zóny vloupání ok", nullptr},  // burglary zone test ok
    {614, 1, "Test zóny požár ok", nullptr},  // fire zone test ok
    {615, 1, "Test zóny tíseň ok", nullptr},  // panic zone test ok
    {621, 0, "Reset historie událostí", nullptr},  // event log reset
    {622, 0, "Historie událostí z 50% zaplněna", nullptr},  // event log 50% full
    {623, 0, "Historie událostí z 90% zaplněna", nullptr},  // event log 90% full
    {625, 6, "Nastavení systémových RT hodin", "Porucha systémových RT hodin", 0},  // system real-time clock set / system real-time clock trouble
    {627, 4, "Spuštěn servisní režim", nullptr},  // service mode started
    {628, 4, "Servisní režim ukončen", nullptr},  // service mode ended
    {1017, 9, "SMS zpráva OK", nullptr},  // SMS message ok
    {1018, 9, "SMS zpráva nezaslána", nullptr},  // SMS message not sent
    {1022, 0, "Požadavek na DOWNLOAD z RVQT-7 modulu", nullptr},  // DOWNLOAD request from the RVQT-7 module
};

}  // namespace komunikaty
