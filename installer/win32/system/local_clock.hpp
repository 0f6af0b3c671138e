// Today's date from the machine's clock in its own time zone, for the Apps & features entry.
#pragma once

#include "ports.hpp"

namespace win {

class LocalClock : public installer::Clock {
public:
    installer::CalendarDate today() override;
};

}  // namespace win
