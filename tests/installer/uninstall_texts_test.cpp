// The uninstaller's texts, written out in both languages: the question, the box of each result,
// the refusals of the quiet form, and the boxes' titles.
#include <gtest/gtest.h>

#include "uninstall_texts.hpp"

namespace {

using installer::KeptItem;
using installer::Language;
using installer::UninstallResult;

// Compares the uninstaller's messages, word for word and in Polish and English, with what the text
// functions return. No uninstall runs here: each result is filled in by hand with the fields its
// kind needs, and the kind decides which box text is built from them. Lines are joined by \r\n
// with none after the last. The log path below is handed to every result text, but only the box of
// a failed run shows it.
const std::string kLog = "C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarUninstall-1.log";

// Passes the same log path for every kind of result, so the exact comparisons also show that the
// other boxes leave it out.
std::string resultText(Language language, const UninstallResult& result) {
    return installer::uninstallResultText(language, result, kLog);
}

TEST(UninstallTexts, AskTheQuestionWithVersionAndFolder) {
    EXPECT_EQ(installer::uninstallQuestion(Language::Polish, "1.05.000", "C:\\Program Files\\Holmar"),
              "Usunąć Holmar 1.05.000 z C:\\Program Files\\Holmar?");
    EXPECT_EQ(installer::uninstallQuestion(Language::English, "1.05.000", "C:\\Program Files\\Holmar"),
              "Remove Holmar 1.05.000 from C:\\Program Files\\Holmar?");
}

TEST(UninstallTexts, SpeakTheLanguageOfTheVariant) {
    EXPECT_EQ(installer::uninstallLanguage(installer::RecordedVariant::Polish), Language::Polish);
    // There are no Czech texts: a recorded Czech variant is answered in English.
    EXPECT_EQ(installer::uninstallLanguage(installer::RecordedVariant::Czech), Language::English);
}

TEST(UninstallTexts, CloseASuccessWithoutLeftovers) {
    // Relies on the defaults of UninstallResult: a fresh one has the kind Removed and nothing
    // kept.
    const UninstallResult removed;
    EXPECT_EQ(resultText(Language::Polish, removed), "Program Holmar został usunięty.");
    EXPECT_EQ(resultText(Language::English, removed), "Holmar was removed.");
}

TEST(UninstallTexts, NameWhatStayedAndWhy) {
    UninstallResult removed;
    // Changed appears twice on purpose, for a file and for a registry value. The value is named by
    // a program path and would read like a file, so its line has to say what it is.
    removed.kept = {
        {KeptItem::Kind::File, "C:\\H\\Halvery.dll", KeptItem::Because::Changed},
        {KeptItem::Kind::File, "C:\\H\\Holmar.cnt", KeptItem::Because::Unreadable},
        {KeptItem::Kind::File, "C:\\H\\notes.txt", KeptItem::Because::NotInstalled},
        {KeptItem::Kind::Folder, "C:\\H", KeptItem::Because::NotEmpty},
        {KeptItem::Kind::LocaleValue, "C:\\H\\Holmar.exe", KeptItem::Because::Changed},
        {KeptItem::Kind::Link, "C:\\D\\Holmar.lnk", KeptItem::Because::PointsElsewhere},
    };
    // The heading and the blank line before it appear only when something was kept; the test above
    // has neither. The items follow in the order of the kept list, each with its reason in
    // brackets.
    EXPECT_EQ(resultText(Language::Polish, removed),
              "Program Holmar został usunięty.\r\n\r\nPozostały:\r\n"
              "C:\\H\\Halvery.dll (zmieniony po instalacji)\r\n"
              "C:\\H\\Holmar.cnt (nie udało się go odczytać)\r\n"
              "C:\\H\\notes.txt (nie pochodzi z instalacji)\r\n"
              "C:\\H (nie jest pusty)\r\n"
              "C:\\H\\Holmar.exe (wartość rejestru, zmieniona po instalacji)\r\n"
              "C:\\D\\Holmar.lnk (uruchamia inny program)");
    EXPECT_EQ(resultText(Language::English, removed),
              "Holmar was removed.\r\n\r\nThese stayed:\r\n"
              "C:\\H\\Halvery.dll (changed since it was installed)\r\n"
              "C:\\H\\Holmar.cnt (could not be read)\r\n"
              "C:\\H\\notes.txt (not installed by setup)\r\n"
              "C:\\H (not empty)\r\n"
              "C:\\H\\Holmar.exe (registry value, changed since it was installed)\r\n"
              "C:\\D\\Holmar.lnk (starts another program)");
}

TEST(UninstallTexts, TellWhatFailedWithTheSystemsTextAndTheLog) {
    UninstallResult failed;
    failed.kind = UninstallResult::Kind::Failed;
    // The folder that failed, then the system's error as a number and a text. Only the text
    // reaches the box; the number 5 does not.
    failed.failure = {"C:\\H\\help", {5, "Access is denied."}};
    // The system's text is put in as it comes, so it stays English inside the Polish sentence, and
    // its own full stop ends the line.
    EXPECT_EQ(resultText(Language::Polish, failed),
              "Nie udało się usunąć C:\\H\\help: Access is denied.\r\nNic nie zostało usunięte.\r\n"
              "Dziennik deinstalacji: C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarUninstall-1.log");
    EXPECT_EQ(resultText(Language::English, failed),
              "Could not remove C:\\H\\help: Access is denied.\r\nNothing was removed.\r\n"
              "Uninstall log: C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarUninstall-1.log");
    // Setting this swaps only the middle sentence: the claim that nothing was removed would no
    // longer hold. The file named here, C:\H\Holmar.exe, is not shown, as the box refers to the
    // log for it.
    failed.notPutBack = installer::UninstallFailure{"C:\\H\\Holmar.exe", {5, "Access is denied."}};
    EXPECT_EQ(resultText(Language::Polish, failed),
              "Nie udało się usunąć C:\\H\\help: Access is denied.\r\n"
              "Nie wszystko udało się przywrócić; szczegóły w dzienniku.\r\n"
              "Dziennik deinstalacji: C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarUninstall-1.log");
    EXPECT_EQ(resultText(Language::English, failed),
              "Could not remove C:\\H\\help: Access is denied.\r\n"
              "Not everything could be put back; the log says what.\r\n"
              "Uninstall log: C:\\Users\\admin\\AppData\\Local\\Temp\\HolmarUninstall-1.log");
}

TEST(UninstallTexts, SayTheRecordIsMissingOrDamaged) {
    UninstallResult none;
    none.kind = UninstallResult::Kind::NoRecord;
    // The path is that of the record file, but the text for a missing record names only its
    // folder, C:\H. The detail "there is none" is not shown.
    none.problem = {installer::RecordProblem::Kind::Missing, "C:\\H\\~install.record", "there is none"};
    EXPECT_EQ(resultText(Language::Polish, none),
              "W katalogu C:\\H nie ma zapisu instalacji programu Holmar. Nic nie zostało usunięte.");
    EXPECT_EQ(resultText(Language::English, none),
              "There is no installation record of Holmar in C:\\H. Nothing was removed.");
    // Both kinds give the same text, so a sound record that belongs to another folder is also
    // called damaged. Unlike the text for a missing record, this one shows the full path of the
    // file.
    for (const auto kind : {installer::RecordProblem::Kind::Damaged, installer::RecordProblem::Kind::OtherFolder}) {
        none.problem.kind = kind;
        EXPECT_EQ(resultText(Language::Polish, none),
                  "Zapis instalacji C:\\H\\~install.record jest uszkodzony. Nic nie zostało usunięte.");
        EXPECT_EQ(resultText(Language::English, none),
                  "The installation record C:\\H\\~install.record is damaged. Nothing was removed.");
    }
}

TEST(UninstallTexts, NameTheFilesInUse) {
    UninstallResult held;
    held.kind = UninstallResult::Kind::FilesInUse;
    // The files are listed in the order given, one to a line, between the opening sentence and the
    // advice on what to do.
    held.filesInUse = {"C:\\H\\Holmar.exe", "C:\\H\\Halvery.dll"};
    // The advice names the buttons by their captions, so the box that shows this text has to offer
    // Retry and Cancel.
    EXPECT_EQ(resultText(Language::Polish, held),
              "Następujące pliki są używane przez uruchomiony program:\r\nC:\\H\\Holmar.exe\r\nC:\\H\\Halvery.dll\r\n"
              "Zamknij ten program i naciśnij „Ponów próbę” albo naciśnij „Anuluj”.");
    EXPECT_EQ(resultText(Language::English, held),
              "These files are in use by a running program:\r\nC:\\H\\Holmar.exe\r\nC:\\H\\Halvery.dll\r\n"
              "Close the program and press Retry, or press Cancel.");
}

TEST(UninstallTexts, RefuseASecondRunAndAnUnknownArgument) {
    EXPECT_EQ(installer::uninstallAlreadyRunningText(Language::Polish),
              "Program instalacyjny lub deinstalacja programu Holmar jest już uruchomiona. Poczekaj, aż zakończy pracę.");
    EXPECT_EQ(installer::uninstallAlreadyRunningText(Language::English),
              "Setup or uninstall of Holmar is already running. Wait until it has finished.");
    // The argument is repeated exactly as it was given, so the user can see which one was refused.
    EXPECT_EQ(installer::unknownArgumentText(Language::Polish, "/quiet"),
              "Nieznany argument: /quiet. Jedyny dopuszczalny argument to /S.");
    EXPECT_EQ(installer::unknownArgumentText(Language::English, "/quiet"),
              "Unknown argument: /quiet. The only argument accepted is /S.");
}

TEST(UninstallTexts, TitleTheBoxes) {
    const installer::UninstallTexts polish = installer::uninstallTexts(Language::Polish);
    // The members are C strings, so they are compared with STREQ; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(polish.caption, "Deinstalacja programu Holmar");
    EXPECT_STREQ(polish.errorTitle, "Błąd");
    EXPECT_STREQ(polish.confirmTitle, "Potwierdź");
    // The ampersand marks the accelerator letter of a Windows button: T here, and Y for the
    // English one.
    EXPECT_STREQ(polish.yes, "&Tak");
    EXPECT_STREQ(polish.no, "&Nie");
    const installer::UninstallTexts english = installer::uninstallTexts(Language::English);
    EXPECT_STREQ(english.caption, "Uninstall Holmar");
    EXPECT_STREQ(english.errorTitle, "Błąd");  // the platform's, Polish whatever the variant
    // Like the error title, this one is the same in both languages; the caption and the two
    // buttons follow the language.
    EXPECT_STREQ(english.confirmTitle, "Potwierdź");
    EXPECT_STREQ(english.yes, "&Yes");
    EXPECT_STREQ(english.no, "&No");
}

}  // namespace
