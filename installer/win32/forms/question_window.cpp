// The question window's layout and answers.
#include "question_window.hpp"

#include "form_base.hpp"
#include "ui_kit.hpp"

namespace win {

namespace {
class QuestionWindow : public FormBase {
public:
    bool run(HWND owner, const std::string& title, const std::string& question, const std::string& yes,
             const std::string& no) {
        createForm(title, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 300, 92, owner, IDYES);
        HWND icon = child(window_, L"STATIC", "", WS_VISIBLE | SS_ICON, 12, 12, 32, 32);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_QUESTION)), 0);
        child(window_, L"STATIC", question, WS_VISIBLE, 56, 18, 236, 30);
        HWND yesButton =
            child(window_, L"BUTTON", yes, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 58, 75, 25, IDYES);
        child(window_, L"BUTTON", no, WS_VISIBLE | WS_TABSTOP, 158, 58, 75, 25, IDNO);
        SetFocus(yesButton);
        const int result = showModal(window_);
        DestroyWindow(window_);
        return result == IDYES;
    }

protected:
    void onCommand(int id, int, HWND) override {
        if (id == IDYES) setModalResult(window_, IDYES);
        else if (id == IDNO || id == IDCANCEL) setModalResult(window_, IDNO);  // IDCANCEL: Escape
    }
    void onClose() override { setModalResult(window_, IDNO); }
};
}  // namespace

bool askYesNo(HWND owner, const std::string& title, const std::string& question, const std::string& yes,
              const std::string& no) {
    QuestionWindow window;
    return window.run(owner, title, question, yes, no);
}

}  // namespace win
