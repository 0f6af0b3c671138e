// Which message says what of a result, and how its lines are joined.
#include "uninstall_texts.hpp"

#include "text_format.hpp"

namespace installer {

namespace {

using Id = MessageId;
constexpr const char* kLineEnd = "\r\n";

// The kind counts only for Changed, where the locale value has a message of its own: its path is a
// value's name, not a full path. The return after the switch is reached only by a number outside
// the enumeration.
Id keptMessage(const KeptItem& kept) {
    switch (kept.because) {
        case KeptItem::Because::Changed:
            return kept.kind == KeptItem::Kind::LocaleValue ? Id::KeptValueChanged : Id::KeptChanged;
        case KeptItem::Because::Unreadable: return Id::KeptUnreadable;
        case KeptItem::Because::NotInstalled: return Id::KeptNotInstalled;
        case KeptItem::Because::NotEmpty: return Id::KeptNotEmpty;
        case KeptItem::Because::PointsElsewhere: return Id::KeptPointsElsewhere;
    }
    return Id::KeptChanged;
}

// With nothing kept, the answer is the first sentence alone. Otherwise two line ends leave an
// empty line before the opening, and each kept item follows on its own line in the order of the
// plan's list.
std::string removedText(Language language, const std::vector<KeptItem>& kept) {
    std::string message = text(language, Id::UninstallDone);
    if (kept.empty()) return message;
    message.append(kLineEnd).append(kLineEnd).append(text(language, Id::UninstallKeptOpening));
    for (const KeptItem& item : kept) message.append(kLineEnd).append(formatText(text(language, keptMessage(item)), {item.path}));
    return message;
}

// The second line depends on notPutBack alone: set, it says that not all was restored; empty, that
// the installation was left as it was. An empty logPath drops the log line.
std::string failedText(Language language, const UninstallResult& result, const std::string& logPath) {
    std::string message = formatText(text(language, Id::UninstallFailed), {result.failure.subject, result.failure.error.text});
    message.append(kLineEnd).append(text(language, result.notPutBack ? Id::NotAllRestored : Id::UninstallLeftAsItWas));
    if (!logPath.empty()) message.append(kLineEnd).append(formatText(text(language, Id::UninstallLogLine), {logPath}));
    return message;
}

std::string noRecordText(Language language, const RecordProblem& problem) {
    // The message names the folder, so the path is cut before its last backslash:
    // "C:\Apps\Holmar\x" gives "C:\Apps\Holmar". With no backslash, rfind gives npos and the whole
    // path is kept.
    if (problem.kind == RecordProblem::Kind::Missing)
        return formatText(text(language, Id::RecordMissing), {std::string_view(problem.path).substr(0, problem.path.rfind('\\'))});
    // Damaged and OtherFolder share this message; problem.reason, which tells them apart, is not
    // shown here and goes to the log in noRecord.
    return formatText(text(language, Id::RecordDamaged), {problem.path});
}

}  // namespace

UninstallTexts uninstallTexts(Language language) {
    // platformText takes no language, so these two titles stay the same whichever language is
    // passed.
    return {text(language, Id::UninstallCaption), platformText(Id::ErrorTitle), platformText(Id::ConfirmCaption),
            text(language, Id::YesKey), text(language, Id::NoKey)};
}

Language uninstallLanguage(RecordedVariant variant) {
    // Every variant but Polish falls to English, so a variant added later would speak English
    // until it is given a case here.
    return variant == RecordedVariant::Polish ? Language::Polish : Language::English;
}

std::string uninstallQuestion(Language language, const std::string& packageVersion, const std::string& folder) {
    return formatText(text(language, Id::UninstallQuestion), {packageVersion, folder});
}

std::string uninstallResultText(Language language, const UninstallResult& result, const std::string& logPath) {
    switch (result.kind) {
        case UninstallResult::Kind::Removed: return removedText(language, result.kept);
        case UninstallResult::Kind::NoRecord: return noRecordText(language, result.problem);
        case UninstallResult::Kind::FilesInUse: {
            std::string message = text(language, Id::FilesInUseOpening);
            for (const std::string& name : result.filesInUse) message.append(kLineEnd).append(name);
            return message.append(kLineEnd).append(text(language, Id::FilesInUseClosing));
        }
        case UninstallResult::Kind::Failed: return failedText(language, result, logPath);
    }
    return {};
}

std::string uninstallAlreadyRunningText(Language language) { return text(language, Id::UninstallAlreadyRunning); }

std::string unknownArgumentText(Language language, const std::string& argument) {
    return formatText(text(language, Id::UnknownArgument), {argument});
}

}  // namespace installer
