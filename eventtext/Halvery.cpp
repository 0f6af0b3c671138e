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
#include "lookup_list.hpp"

#define HALVERY_LOOKUP(name, ordinal, eventClass, direction)                                          \
    extern "C" HALVERY_CALL void name(std::uint32_t code, std::uint16_t* kind, std::uint8_t* text) { \
        komunikaty::lookup<eventClass, komunikaty::direction>(code, kind, text);                     \
    }
HALVERY_LOOKUPS(HALVERY_LOOKUP)
#undef HALVERY_LOOKUP

// Nothing to set up or tear down: the lookups have no state.
extern "C" BOOL WINAPI HalveryEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
