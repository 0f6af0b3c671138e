// The system's errors as the installer reports them: the code and the system's text for it.
#pragma once

#include "ports.hpp"

namespace win {

// The system's text for an error code (an HRESULT or a Win32 error), without its line end.
std::string systemErrorText(unsigned long code);

installer::SystemError systemError(unsigned long code);

// Nothing when the call worked; otherwise the thread's last error, read at once.
installer::Outcome outcomeOf(bool worked);
// Nothing for ERROR_SUCCESS; otherwise that error (the registry's calls return theirs).
installer::Outcome outcomeOfCode(long code);

}  // namespace win
