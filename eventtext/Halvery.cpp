// Halvery: the event-text library the host imports as "Halvery.dll".
// No run-time library is linked: the entry point below is all that runs at load, and
// each export is a leaf that reads constant data and writes the caller's two places.
//
// The host calls with the code in EAX, the SourceKind address in EDX and the text buffer in
// ECX, nothing on the stack, and expects a plain near return: GCC's regparm(3) with the
// caller-cleans convention is exactly that.
#include <windows.h>

#include "../common/halvery_call.hpp"
#include "Komunikaty.hpp"

#define HALVERY_LOOKUP(name, rows, direction)                                                   \
    extern "C" HALVERY_CALL void name(std::uint32_t code, std::uint16_t* kind, \
                                                      std::uint8_t* text) {                    \
        komunikaty::lookup<komunikaty::rows, komunikaty::direction>(code, kind, text);        \
    }

HALVERY_LOOKUP(ZdarzK000, kAlarms, kNew)
HALVERY_LOOKUP(ZdaRe000, kAlarms, kRestore)
HALVERY_LOOKUP(ZdarzK010, kArming, kNew)
HALVERY_LOOKUP(ZdaRe010, kArming, kRestore)
HALVERY_LOOKUP(ZdarzK011, kBypasses, kNew)
HALVERY_LOOKUP(ZdaRe011, kBypasses, kRestore)
HALVERY_LOOKUP(ZdarzK100, kAccessControl, kNew)
HALVERY_LOOKUP(ZdaRe100, kAccessControl, kRestore)
HALVERY_LOOKUP(ZdarzK101, kTroubles, kNew)
HALVERY_LOOKUP(ZdaRe101, kTroubles, kRestore)
HALVERY_LOOKUP(ZdarzK110, kUserFunctions, kNew)
HALVERY_LOOKUP(ZdaRe110, kUserFunctions, kRestore)
HALVERY_LOOKUP(ZdarzK111, kSystemEvents, kNew)
HALVERY_LOOKUP(ZdaRe111, kSystemEvents, kRestore)

// Nothing to set up or tear down: the lookups have no state.
extern "C" BOOL WINAPI HalveryEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
