// The local date by GetLocalTime: the day a person at the machine would say it was installed.
#include "local_clock.hpp"

#include <windows.h>

namespace win {

installer::CalendarDate LocalClock::today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

}  // namespace win
