// Unit3: the shortcut dialog Form3, which asks for the desktop and Start-menu links after an
// installation.
#pragma once

#include <string>
#include <vector>

#include "ports.hpp"
#include "run_log.hpp"
#include "wizard_texts.hpp"
#include "form_base.hpp"

namespace win {

class TForm3 : public FormBase {
public:
    // Yes answers IDOK, No answers IDNO; Enter and Escape press them.
    enum { kBitBtn1 = IDOK, kBitBtn2 = IDNO, kCheckBox1 = 101, kCheckBox2 = 102 };
    // The links are made through the shell, placed by the registry's shell folders.
    TForm3(installer::Shell& shell, installer::Registry& registry, installer::FileSystem& fs, installer::RunLog& log)
        : shell_(shell), registry_(registry), fs_(fs), log_(log) {}
    void create(HWND owner);

    // The texts of the language switch, for the dialog's caption and controls.
    void setTexts(const std::vector<installer::ControlText>& texts);
    // Shows the dialog modally for the program installed in targetFolder.
    void showShortcutDialog(const std::string& targetFolder);

    HWND GroupBox1 = nullptr, CheckBox1 = nullptr, CheckBox2 = nullptr, BitBtn1 = nullptr, BitBtn2 = nullptr;

    // Yes: the checked links to the program in the target folder.
    void BitBtn1Click();

protected:
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;

private:
    HWND control(installer::MessageId id) const;

    installer::Shell& shell_;
    installer::Registry& registry_;
    installer::FileSystem& fs_;
    installer::RunLog& log_;
    std::string targetFolder_;
};

}  // namespace win
