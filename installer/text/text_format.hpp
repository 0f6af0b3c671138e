// Fills the "{}" places of a message text, in order, with the texts given.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace installer {

// Each "{}" takes the next argument; a "{}" without an argument stays as it is, and an
// argument without a "{}" is dropped. Nothing in an argument is taken for a place.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// A number in decimal, at least `width` digits with leading zeros: the log's dates and times,
// without the run-time's printf, which would add its whole formatter to the program.
std::string zeroPadded(unsigned long long value, std::size_t width);

}  // namespace installer
