// What the panel's events must read as, class by class: the cases that matter, written out
// independently of the tables the library is built from.
#include <gtest/gtest.h>

#include <string>

#include "eventtext.hpp"

namespace {

using eventtext::Direction;
constexpr Direction N = Direction::NewEvent;
constexpr Direction R = Direction::Restore;
// A null pointer, so the comparison in the test is one of pointers and no real text can equal it.
// Kind 0 would not do as the mark, since some known events have kind 0 as well, such as code 88 of
// class 5.
constexpr const char* kUnknown = nullptr;

struct Case {
    int eventClass;
    Direction direction;
    // Wider than 16 bits so that a case can set higher bits: 84 + 65536 is 65620, whose low 16
    // bits are 84 again, and it must get the answer of 84.
    std::uint32_t code;
    int kind;
    const char* text;  // without its trailing spaces; kUnknown for the unknown-event answer
};

// GoogleTest finds this operator when it prints the parameter of a failed case, so the message
// names class, direction and code instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << "class " << c.eventClass << ' ' << eventtext::directionName(c.direction) << ' ' << c.code;
}

// The text as the library must store it: the words, then spaces up to 46 characters.
std::string paddedTo46(const std::string& words) {
    std::size_t chars = 0;
    // Counts the bytes that do not continue a UTF-8 sequence, which gives characters. "Poplach
    // vloupání" is 18 bytes long but counts as 16, because the second bytes of á and í are
    // skipped.
    for (unsigned char b : words) chars += (b & 0xC0) != 0x80;
    // The comparison guards the unsigned subtraction: with 47 characters, 46 - 47 would wrap to a
    // huge count. A text of 46 gets no spaces.
    return words + std::string(chars < 46 ? 46 - chars : 0, ' ');
}

class KnownAnswer : public ::testing::TestWithParam<Case> {};

// Runs once for each Case of the suites below. The first byte of the image is the length of the
// text: 46 for a known event, 10 for the unknown answer.
TEST_P(KnownAnswer, TextAndSourceKind) {
    const Case& c = GetParam();
    const eventtext::Answer a = eventtext::lookup(c.eventClass, c.direction, c.code);
    if (c.text == kUnknown) {
        EXPECT_EQ(a.image[0], 10);
        EXPECT_EQ(a.utf8(), "??????????");
        EXPECT_EQ(a.sourceKind, 0);
        // The checks below would build a string from the null text, so the unknown case has to end
        // here.
        return;
    }
    EXPECT_EQ(a.image[0], 46);
    EXPECT_EQ(a.utf8(), paddedTo46(c.text));
    EXPECT_EQ(a.sourceKind, c.kind);
}

// Class 0, alarms (the host's class 1 goes to the same pair).
INSTANTIATE_TEST_SUITE_P(Alarms, KnownAnswer, ::testing::Values(
    Case{0, N, 84, 1, "Poplach - tamper čtečky karet"},
    Case{0, N, 84 + 65536, 1, "Poplach - tamper čtečky karet"},
    Case{0, N, 130 + 65536, 1, "Poplach vloupání"},
    Case{0, R, 99, 1, "Obnovení zóny"},
    Case{0, R, 130, 1, "Obnovení zóny"},
    Case{0, N, 121, 2, "NÁTLAKOVÝ poplach"},
    Case{0, N, 126, 5, "Poplach - neprovedena obchůzka"},
    Case{0, N, 143, 11, "Poplach - porucha komunikační sběrnice"},
    Case{0, R, 143, 11, "Komunikační sběrnice ok"},
    Case{0, R, 93, 1, "Obnovení tamperu modulu (kont. přítomnosti ok)"},
    Case{0, N, 120, 1, "TÍSŇOVÝ poplach (klávesnice)"},
    Case{0, N, 461, 1, "Poplach (3 chybných přístupových kódů)"},
    Case{0, R, 101, 1, "Obnení vzdálené žádosti o lékařskou pomoc"},
    Case{0, R, 161, 1, "Obnovení zóny žádého proudění vzduchu"},
    Case{1, N, 110, 1, "Požární poplach"},
    Case{1, R, 205, 1, "Čerpadlo zastaveno"},
    Case{0, R, 120, 0, kUnknown}, Case{0, R, 121, 0, kUnknown}, Case{0, R, 126, 0, kUnknown},
    Case{0, R, 139, 0, kUnknown}, Case{0, R, 423, 0, kUnknown}, Case{0, R, 461, 0, kUnknown},
    Case{0, N, 85, 0, kUnknown}, Case{0, N, 95, 0, kUnknown}, Case{0, R, 118, 0, kUnknown},
    Case{0, N, 124, 0, kUnknown}, Case{0, N, 138, 0, kUnknown}, Case{0, R, 140, 0, kUnknown},
    Case{0, N, 160, 0, kUnknown}, Case{0, N, 207, 0, kUnknown}, Case{0, R, 371, 0, kUnknown},
    Case{0, N, 424, 0, kUnknown}, Case{0, N, 462, 0, kUnknown}, Case{0, N, 400, 0, kUnknown},
    Case{0, N, 570, 0, kUnknown}, Case{0, N, 1023, 0, kUnknown}, Case{1, N, 0, 0, kUnknown}));

// In this class the two directions of a code can say opposite things: for 400 the new event reads
// "Vypnuto" and the restore "Zapnuto", while 404 reads the same both ways. 408, 441 and 442 are
// known only as restores, and 406 only as a new event. 570 is a class 3 code and must stay unknown
// here.
INSTANTIATE_TEST_SUITE_P(Arming, KnownAnswer, ::testing::Values(
    Case{2, N, 404, 2, "Zpožděné zapnutí uživatelem"},
    Case{2, R, 404, 2, "Zpožděné zapnutí uživatelem"},
    Case{2, N, 400, 2, "Vypnuto"}, Case{2, R, 400, 2, "Zapnuto"},
    Case{2, N, 403, 5, "Auto-vypnutí"},
    Case{2, N, 408, 0, kUnknown}, Case{2, R, 408, 1, "Rychlé zapnutí"},
    Case{2, R, 406, 0, kUnknown}, Case{2, N, 406, 2, "Poplach vymazán"},
    Case{2, R, 441, 2, "Zapnuto (režim ZŮSTAT)"}, Case{2, R, 442, 1, "Zapnuto zónou (režim ZŮSTAT)"},
    Case{2, N, 441, 0, kUnknown}, Case{2, N, 442, 0, kUnknown},
    Case{2, R, 410, 0, kUnknown}, Case{2, R, 425, 0, kUnknown}, Case{2, R, 440, 0, kUnknown},
    Case{2, N, 301, 0, kUnknown}, Case{2, R, 570, 0, kUnknown}));

// The listed codes are 570 to 574, so 569 and 575 test the first value beyond each end. 4 is the
// distance from 570 to 574; a lookup that took such an offset for a code would fail here.
INSTANTIATE_TEST_SUITE_P(Bypasses, KnownAnswer, ::testing::Values(
    Case{3, N, 570, 1, "Odpojení zóny"}, Case{3, R, 570, 1, "Zrušení odpojení zón"},
    Case{3, R, 571, 1, "Zrušení odpojení požárních zón"},
    Case{3, N, 574, 1, "Odpojení skupiny zón"}, Case{3, R, 574, 1, "Zrušení odpojení skupiny zón"},
    Case{3, N, 569, 0, kUnknown}, Case{3, R, 569, 0, kUnknown},
    Case{3, N, 575, 0, kUnknown}, Case{3, R, 575, 0, kUnknown}, Case{3, N, 4, 0, kUnknown}));

// Equal texts do not mean equal kinds: 43 and 462 both read "Kontrola obchůzky", but with kinds 6
// and 3. The comparison is exact, so "uživtele" for the new event 86 and "uživatele" for its
// restore are two separate expectations. 84 is an alarm of class 0 and unknown here.
INSTANTIATE_TEST_SUITE_P(AccessControl, KnownAnswer, ::testing::Values(
    Case{4, N, 43, 6, "Kontrola obchůzky"}, Case{4, N, 462, 3, "Kontrola obchůzky"},
    Case{4, R, 462, 3, "Kontrola obchůzky"}, Case{4, R, 43, 0, kUnknown},
    Case{4, N, 63, 6, "Odchod uživtele"}, Case{4, N, 86, 3, "Odchod uživtele"},
    Case{4, R, 86, 3, "Odchod uživatele"},
    Case{4, R, 422, 3, "Příchod uživatele"}, Case{4, N, 62, 6, "Příchod uživatele"},
    Case{4, R, 62, 0, kUnknown},
    Case{4, N, 73, 13, "Dveře otevřeny"}, Case{4, N, 83, 1, "3 chybné přístupové kódy"},
    Case{4, R, 89, 4, "Uzavřeny dlouho otevřené dveře"},
    Case{4, N, 84, 0, kUnknown}, Case{4, N, 88, 0, kUnknown},
    Case{4, R, 64, 0, kUnknown}, Case{4, R, 65, 0, kUnknown}, Case{4, R, 72, 0, kUnknown},
    Case{4, R, 73, 0, kUnknown}, Case{4, R, 85, 0, kUnknown}, Case{4, R, 87, 0, kUnknown},
    Case{4, R, 458, 0, kUnknown}));

// 95 and 312 share the text of the new event but differ in that of the restore, so one cannot
// stand for the other. 88 pairs a real text with kind 0. 1020 is known only as a new event, and
// 400 and 570 belong to classes 2 and 3.
INSTANTIATE_TEST_SUITE_P(Troubles, KnownAnswer, ::testing::Values(
    Case{5, N, 95, 12, "Přetížení výstupu"}, Case{5, N, 312, 12, "Přetížení výstupu"},
    Case{5, R, 95, 12, "Obnova po přetížení výstupu"}, Case{5, R, 312, 12, "Obnovení přetížení výstupu"},
    Case{5, R, 303, 0, kUnknown}, Case{5, R, 305, 0, kUnknown},
    Case{5, R, 1020, 0, kUnknown}, Case{5, R, 1021, 0, kUnknown},
    Case{5, N, 88, 0, "Poruch GSM modulu"}, Case{5, N, 304, 0, kUnknown},
    Case{5, R, 330, 8, "čtečka karet ok"},
    Case{5, N, 1020, 1, "LCD/KWLO/RVQT-7 chyba inicializace"},
    Case{5, R, 333, 11, "Komunikační sběrnice ok"},
    Case{5, R, 381, 32, "Spojení s bezdát, zař. ok"},
    Case{5, R, 1015, 4, "Časový server vpořádku"},
    Case{5, N, 400, 0, kUnknown}, Case{5, R, 570, 0, kUnknown}, Case{5, N, 1022, 0, kUnknown}));

// 43, 62 and 73 are answered in class 4, and 75, 1017 and 1022 in class 7, so they must be unknown
// here. 1025 would turn into 1 if only its low ten bits were used, and 1 is a listed code of this
// class. 2 and 3 share a text but have kinds 3 and 6.
INSTANTIATE_TEST_SUITE_P(UserFunctions, KnownAnswer, ::testing::Values(
    Case{6, N, 0, 0, kUnknown}, Case{6, R, 0, 0, kUnknown},
    Case{6, N, 43, 0, kUnknown}, Case{6, N, 62, 0, kUnknown}, Case{6, N, 65, 0, kUnknown},
    Case{6, N, 72, 0, kUnknown}, Case{6, N, 73, 0, kUnknown}, Case{6, N, 75, 0, kUnknown},
    Case{6, N, 2, 3, "Změna uživatelského kódu"}, Case{6, N, 3, 6, "Změna uživatelského kódu"},
    Case{6, N, 14, 6, "Rozpoznání uživatelského přístupového kódu"},
    Case{6, N, 27, 3, "Rozpoznání uživatelského přístupového kódu"},
    Case{6, R, 2, 3, "Změna uživatelského přístupového kódu"},
    Case{6, R, 49, 0, kUnknown}, Case{6, R, 55, 0, kUnknown}, Case{6, R, 57, 0, kUnknown},
    Case{6, R, 59, 0, kUnknown}, Case{6, R, 61, 0, kUnknown}, Case{6, R, 50, 0, kUnknown},
    Case{6, R, 3, 0, kUnknown},
    Case{6, N, 1016, 6, "Spuštěna synchronizace času"}, Case{6, N, 1017, 0, kUnknown},
    Case{6, N, 1018, 0, kUnknown}, Case{6, N, 1020, 0, kUnknown}, Case{6, N, 1022, 0, kUnknown},
    Case{6, R, 1019, 3, "Použit dálkový ovladač"}, Case{6, N, 1023, 6, "Informace o tamperu vymazána"},
    Case{6, N, 1025, 0, kUnknown},
    Case{6, N, 66, 4, "Zapnutí v režimu \"Zůstat\""},
    Case{6, N, 67, 4, "Zapnutí v režimu \"Zůstat\", zpoždění=0"},
    Case{6, N, 50, 31, "IP adresa"},
    Case{6, R, 48, 30, "Ukončeno TCP/IP spojení (Internet)"},
    Case{6, N, 47, 10, "Vzdálený spínač sepnut"}, Case{6, R, 47, 10, "Vzdálený spínač vypnut"},
    Case{6, N, 25, 4, "Servisní režim ukončen"}, Case{6, N, 29, 7, "Automaticky odstraněný dočasný uživatel"}));

// For 604, 607 and 625 the kind changes with the direction: 2 and 5, 2 and 5, 6 and 0. The restore
// of 625 is therefore a known event with kind 0. 74 lies just below the lowest listed code, 75.
// 1016, 1019 and 1023 are answered in class 6 and must not be answered here.
INSTANTIATE_TEST_SUITE_P(SystemEvents, KnownAnswer, ::testing::Values(
    Case{7, N, 74, 0, kUnknown}, Case{7, R, 74, 0, kUnknown},
    Case{7, N, 75, 0, "Klíč RVQT-7/modemu změněn"},
    Case{7, N, 76, 0, kUnknown}, Case{7, N, 78, 0, kUnknown}, Case{7, N, 410, 0, kUnknown},
    Case{7, N, 603, 0, kUnknown}, Case{7, N, 626, 0, kUnknown}, Case{7, N, 1016, 0, kUnknown},
    Case{7, N, 1017, 9, "SMS zpráva OK"}, Case{7, N, 1022, 0, "Požadavek na DOWNLOAD z RVQT-7 modulu"},
    Case{7, N, 1019, 0, kUnknown}, Case{7, N, 1023, 0, kUnknown},
    Case{7, N, 604, 2, "Test požárních zón"}, Case{7, R, 604, 5, "Konec testu požárních zón"},
    Case{7, N, 607, 2, "Test zón vloupání"}, Case{7, R, 607, 5, "Konec testu zón"},
    Case{7, N, 625, 6, "Nastavení systémových RT hodin"}, Case{7, R, 625, 0, "Porucha systémových RT hodin"},
    Case{7, R, 628, 0, kUnknown}, Case{7, R, 611, 0, kUnknown},
    Case{7, N, 622, 0, "Historie událostí z 50% zaplněna"}, Case{7, N, 623, 0, "Historie událostí z 90% zaplněna"},
    Case{7, N, 628, 4, "Servisní režim ukončen"}, Case{7, N, 81, 9, "Zpráva ok"}));

}  // namespace
