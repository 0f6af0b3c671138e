// DialogForm: a form that is shown modally again and again; each time it becomes active the
// keyboard focus goes back where it was (the first time: the first control that can take it).
#pragma once

#include "focus_memory.hpp"
#include "form_base.hpp"

namespace win {

class DialogForm : public FormBase {
protected:
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l) override {
        if (message == WM_ACTIVATE) {
            focus_.onActivate(window_, w);
            return 0;
        }
        return FormBase::onMessage(message, w, l);
    }

private:
    FocusMemory focus_;
};

}  // namespace win
