// The message tables: one per language, each text once.
#include "messages.hpp"

#include <iterator>

namespace installer {
namespace {

using Id = MessageId;

// One row of a table. text() compares ids row by row, so the order of the rows has no meaning and
// need not follow MessageId; what counts is that an id stands once in its table. Both tables are
// compile-time constants, which lets the assertion below them check their ids during the build.
struct Entry {
    // Unique within one table, not across the two: Next stands in kPolish as "Dalej" and in
    // kEnglish as "Next".
    Id id;
    // A string literal, so it lives as long as the program; text() hands out this very pointer,
    // and a caller may keep it but must not free it. The "{}" places are filled by position, so a
    // translation has to keep their number and their order: RenameFailed takes the old name, the
    // new name and the system's text in both tables.
    const char* text;
};

// platformText reads this table whatever the language of the run, so the ids asked for through it
// need their row here: ErrorTitle, the chooser's texts, SystemError and OutOfMemory, for instance,
// have none in kEnglish. The reverse holds for CzechSwitchFailed and RegistryFailed, which stand
// in kEnglish alone and come back as "" in Polish. The build does not report an absent row, so a
// new id needs one in each table whose language shows it.
constexpr Entry kPolish[] = {
    {Id::LanguageCaption, "Wersja językowa:"},
    {Id::LanguagePolish, "polska"},
    {Id::LanguageEnglish, "angielska"},
    {Id::TargetFolder, "Katalog docelowy instalacji:"},
    {Id::Browse, "Przeglądaj..."},
    {Id::Next, "Dalej"},
    {Id::Cancel, "Anuluj"},
    {Id::Ok, "OK"},
    {Id::Welcome, " \nWitamy w programie instalacyjnym\nprogramu adnimistarcji i nadzoru\ncentral alarmowych\nTorvane\n"
                  " \nHOLMAR\n "},
    {Id::VersionLine, "wersja {}"},
    {Id::ShortcutCaption, "Skróty"},
    {Id::ShortcutGroup, "Utwórz skrot do progaramu:"},
    {Id::ShortcutDesktop, "na Pulpicie"},
    {Id::ShortcutStartMenu, "w Menu Start"},
    {Id::Yes, "Tak"},
    {Id::No, "Nie"},
    {Id::YesKey, "&Tak"},
    {Id::NoKey, "&Nie"},
    {Id::Copying, "Kopiuje pliki do katalogu docelowego..."},
    {Id::Installed, "Program zainstalowano pomyślnie."},
    {Id::CopyingFailed, "Wystąpił błąd podczas kopiowania."},
    {Id::SetupFailed, "Instalacja nie powiodła się."},
    {Id::Exit, "Koniec"},
    {Id::FolderErrorOpening, "Nie udoło się utworzyć katalogu: "},
    {Id::FolderErrorClosing, "Wybierz inny."},
    // The buttons named as a Polish system labels them.
    {Id::FilesInUseOpening, "Następujące pliki są używane przez uruchomiony program:"},
    {Id::FilesInUseClosing, "Zamknij ten program i naciśnij „Ponów próbę” albo naciśnij „Anuluj”."},
    {Id::DamagedPackage, "Pakiet instalacyjny jest uszkodzony ({}). Pobierz go ponownie."},
    {Id::NotEnoughSpace, "Za mało wolnego miejsca na dysku {}.\r\nPotrzeba: {}\r\nWolne: {}\r\n"
                         "Zwolnij miejsce i naciśnij „Ponów próbę” albo naciśnij „Anuluj”."},
    {Id::AlreadyRunning, "Program instalacyjny jest już uruchomiony. Poczekaj, aż zakończy pracę."},
    {Id::WriteFailed, "Nie udało się zapisać pliku {}: {}"},
    {Id::PlaceFailed, "Nie udało się zastąpić pliku {}: {}"},
    {Id::RenameFailed, "Nie udało się zmienić nazwy pliku {} na {}: {}"},
    {Id::LocaleValueFailed, "Nie udało się zapisać wartości rejestru {}: {}"},
    {Id::LeftAsItWas, "Instalacja pozostała bez zmian."},
    {Id::NotAllRestored, "Nie wszystko udało się przywrócić; szczegóły w dzienniku."},
    {Id::LogLine, "Dziennik instalacji: {}"},
    {Id::UninstallCaption, "Deinstalacja programu Holmar"},
    {Id::UninstallQuestion, "Usunąć Holmar {} z {}?"},
    {Id::UninstallDone, "Program Holmar został usunięty."},
    {Id::UninstallKeptOpening, "Pozostały:"},
    {Id::KeptChanged, "{} (zmieniony po instalacji)"},
    {Id::KeptValueChanged, "{} (wartość rejestru, zmieniona po instalacji)"},
    {Id::KeptUnreadable, "{} (nie udało się go odczytać)"},
    {Id::KeptNotInstalled, "{} (nie pochodzi z instalacji)"},
    {Id::KeptNotEmpty, "{} (nie jest pusty)"},
    {Id::KeptPointsElsewhere, "{} (uruchamia inny program)"},
    {Id::UninstallFailed, "Nie udało się usunąć {}: {}"},
    {Id::UninstallLeftAsItWas, "Nic nie zostało usunięte."},
    {Id::UninstallLogLine, "Dziennik deinstalacji: {}"},
    {Id::RecordMissing, "W katalogu {} nie ma zapisu instalacji programu Holmar. Nic nie zostało usunięte."},
    {Id::RecordDamaged, "Zapis instalacji {} jest uszkodzony. Nic nie zostało usunięte."},
    {Id::UninstallAlreadyRunning, "Program instalacyjny lub deinstalacja programu Holmar jest już uruchomiona. Poczekaj, aż zakończy pracę."},
    {Id::UnknownArgument, "Nieznany argument: {}. Jedyny dopuszczalny argument to /S."},
    {Id::LicenceCaption, "Umowa licencyjna"},
    {Id::LicenceAccept, "akceptuję umowę"},
    {Id::LicenceDecline, "nie akceptuję"},
    {Id::LicenceNext, "&Dalej"},
    // The licence's Cancel has its own id: the English dialog gives it an accelerator.
    {Id::LicenceCancel, "Anuluj"},
    {Id::LicenceQuestion, "Czy akceptujesz umowę licencyjną?"},
    {Id::ErrorTitle, "Błąd"},
    {Id::ChooserCaption, "Wybierz folder"},
    {Id::ChooserName, "&Nazwa folderu:"},
    {Id::ChooserFolders, "&Foldery:"},
    {Id::ChooserFiles, "&Pliki: (*.*)"},
    {Id::ChooserDrives, "Dyski:"},
    {Id::ConfirmCaption, "Potwierdź"},
    {Id::CreateFolderQuestion, "Wybrany folder nie istnieje. Utworzyć go?"},
    {Id::ChooserCannotCreate, "Unable to create directory"},
    {Id::SystemError, "System error {}"},
    {Id::OutOfMemory, "setup: out of memory."},
    {Id::InternalError, "setup: internal error."},
};

// The Czech variant's windows: what they show in English.
constexpr Entry kEnglish[] = {
    {Id::LanguageCaption, "Language version:"},
    {Id::LanguagePolish, "Polish"},
    {Id::LanguageEnglish, "English"},
    {Id::TargetFolder, "Target folder:"},
    {Id::Browse, "Browse..."},
    {Id::Next, "Next"},
    {Id::Cancel, "Cancel"},
    {Id::Welcome, " \n \nThis will install administration\nand supervision software\n"
                  "of security system control panels\n \nMorva Torvane S/M/L/XL\n \n- HOLMAR -\n "},
    {Id::VersionLine, "version {} Czech"},
    {Id::ShortcutCaption, "Shorcut"},
    {Id::ShortcutGroup, "Create program shortcut:"},
    {Id::ShortcutDesktop, "Desktop"},
    {Id::ShortcutStartMenu, "Start Menu"},
    {Id::Yes, "Yes"},
    {Id::No, "No"},
    {Id::YesKey, "&Yes"},
    {Id::NoKey, "&No"},
    {Id::Copying, "Copy files to target folder..."},
    {Id::Installed, "Holmar installed successfully."},
    {Id::CopyingFailed, "Errors encountered during copying."},
    {Id::CzechSwitchFailed, "Errors encountered during installing Czech version."},
    {Id::RegistryFailed, "Errors encountered during creating registry keys."},
    {Id::SetupFailed, "Setup failed."},
    {Id::Exit, "Exit"},
    {Id::FolderErrorOpening, "Unable to create folder: "},
    {Id::FolderErrorClosing, "Chose another one."},
    {Id::FilesInUseOpening, "These files are in use by a running program:"},
    {Id::FilesInUseClosing, "Close the program and press Retry, or press Cancel."},
    {Id::DamagedPackage, "The installation package is damaged ({}). Download it again."},
    {Id::NotEnoughSpace, "There is not enough free space on drive {}.\r\nNeeded: {}\r\nFree: {}\r\n"
                         "Free some space and press Retry, or press Cancel."},
    {Id::AlreadyRunning, "Setup is already running. Wait until it has finished."},
    {Id::WriteFailed, "Could not write {}: {}"},
    {Id::PlaceFailed, "Could not replace {}: {}"},
    {Id::RenameFailed, "Could not rename {} to {}: {}"},
    {Id::LocaleValueFailed, "Could not write the registry value {}: {}"},
    {Id::LeftAsItWas, "The installation was left as it was."},
    {Id::NotAllRestored, "Not everything could be put back; the log says what."},
    {Id::LogLine, "Setup log: {}"},
    {Id::UninstallCaption, "Uninstall Holmar"},
    {Id::UninstallQuestion, "Remove Holmar {} from {}?"},
    {Id::UninstallDone, "Holmar was removed."},
    {Id::UninstallKeptOpening, "These stayed:"},
    {Id::KeptChanged, "{} (changed since it was installed)"},
    {Id::KeptValueChanged, "{} (registry value, changed since it was installed)"},
    {Id::KeptUnreadable, "{} (could not be read)"},
    {Id::KeptNotInstalled, "{} (not installed by setup)"},
    {Id::KeptNotEmpty, "{} (not empty)"},
    {Id::KeptPointsElsewhere, "{} (starts another program)"},
    {Id::UninstallFailed, "Could not remove {}: {}"},
    {Id::UninstallLeftAsItWas, "Nothing was removed."},
    {Id::UninstallLogLine, "Uninstall log: {}"},
    {Id::RecordMissing, "There is no installation record of Holmar in {}. Nothing was removed."},
    {Id::RecordDamaged, "The installation record {} is damaged. Nothing was removed."},
    {Id::UninstallAlreadyRunning, "Setup or uninstall of Holmar is already running. Wait until it has finished."},
    {Id::UnknownArgument, "Unknown argument: {}. The only argument accepted is /S."},
    {Id::LicenceCaption, "Licence agreement"},
    {Id::LicenceAccept, "Accept"},
    {Id::LicenceDecline, "Do not accept"},
    {Id::LicenceNext, "&Next"},
    {Id::LicenceCancel, "C&ancel"},
    {Id::LicenceQuestion, "Do you accept the licence agreement?"},
};

// An id twice in one table would leave the second text unseen.
template <std::size_t N>
constexpr bool eachIdOnce(const Entry (&table)[N]) {
    // j starts one past i, so each pair of rows is compared once and no row with itself, which
    // would make every table fail. Three rows give the pairs 0-1, 0-2 and 1-2; for the last i the
    // inner loop has nothing to do.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].id == table[j].id) return false;
    // No pair had the same id; a table of a single row gets here without a comparison.
    return true;
}
// A second row for Cancel in kPolish, say, stops the build here. At run time it would go
// unnoticed, because the search in text() ends at the first match. Each table is checked by
// itself, so an id present in both passes, and so does an id absent from one: this covers
// duplicates, not completeness.
static_assert(eachIdOnce(kPolish) && eachIdOnce(kEnglish));

}  // namespace

// Looks in the table of the given language and does not fall back to the other: Ok gives "OK" in
// Polish and "" in English. The result is never null, so it can go straight into a std::string or
// to formatText. Its "{}" places are still unfilled.
const char* text(Language language, MessageId id) {
    // A generic lambda, because the two tables are arrays of different lengths and so of different
    // types. Taking the table by reference keeps its length, which the range-based loop needs;
    // taken by value it would decay to a pointer and the loop would not compile.
    const auto find = [id](const auto& table) -> const char* {
        for (const Entry& e : table)
            if (e.id == id) return e.text;
        // No row has the id. A caller that must tell this case from a text to show has to test for
        // the empty string.
        return "";
    };
    // Only Polish is tested for, so a language added to the enum would read kEnglish until it gets
    // a branch of its own.
    return language == Language::Polish ? find(kPolish) : find(kEnglish);
}

}  // namespace installer
