// The folder rule over any text the edit box may hold: the bytes are its UTF-16 text, converted
// to UTF-8 as the window's adapter converts it, and judged with the fake path functions. A folder
// the rule accepts is canonical: it fits MAX_PATH with the package in it and is accepted again,
// unchanged. The folder chooser's answer to the same text is a folder or a refusal.
#include <cstdint>
#include <string>

#include "fakes.hpp"
#include "folder_chooser.hpp"
#include "fuzz_check.hpp"
#include "target_folder.hpp"
#include "utf8.hpp"

namespace {

const std::vector<std::string> kWritten{"Halvery.cz", "file.lst", "Q51_server.exe", "Holmar.cnt",
                                        "Holmar.cz",  "Holmar.exe", "HOLMAR.HLP"};
const std::vector<std::string> kRenamedTo{"Holmar.dll", "Halvery.dll"};

// Folders the chooser is shown: a few.
class Folders : public installer::FolderSource {
public:
    std::vector<std::string> subfolders(const std::string&) const override { return {"Morva"}; }
    std::vector<std::string> files(const std::string&) const override { return {}; }
    std::vector<std::string> drives() const override { return {"C:", "D:"}; }
    bool folderExists(const std::string& path) const override {
        return path == "C:\\" || path == "C:\\Program Files" || path == "C:\\Program Files\\Morva";
    }
};

void checkRule(const std::string& typed) {
    const fakes::FileSystem fs;
    const installer::FolderVerdict verdict = installer::judgeTargetFolder(fs, typed, kWritten, kRenamedTo);
    if (verdict.fault != installer::FolderFault::None) {
        FUZZ_REQUIRE(verdict.folder.empty());
        return;
    }
    FUZZ_REQUIRE(!verdict.folder.empty());
    FUZZ_REQUIRE(installer::wideLength(verdict.folder) <= installer::kMaxFolderChars);
    const installer::FolderVerdict again = installer::judgeTargetFolder(fs, verdict.folder, kWritten, kRenamedTo);
    FUZZ_REQUIRE(again.fault == installer::FolderFault::None);
    FUZZ_REQUIRE(again.folder == verdict.folder);
}

void checkChooser(const std::string& typed) {
    const Folders folders;
    const installer::FolderChooser chooser(folders, "C:\\Program Files");
    const installer::Confirmation answer = chooser.confirm(typed);
    if (answer.kind == installer::Confirmation::Refuse)
        FUZZ_REQUIRE(!answer.message.empty());
    else
        FUZZ_REQUIRE(!answer.path.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed = utf8::fromUtf16Le({data, size});
    checkRule(typed);
    checkChooser(typed);
    return 0;
}
