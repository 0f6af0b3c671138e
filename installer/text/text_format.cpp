// The "{}" formatter of the message texts.
#include "text_format.hpp"

namespace installer {

std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    auto next = arguments.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t place = pattern.find("{}", i);
        if (place == std::string_view::npos || next == arguments.end()) {
            out.append(pattern.substr(i));
            break;
        }
        // The search goes on in the pattern behind the place, not in out, so a "{}" inside an
        // argument is copied as text.
        out.append(pattern.substr(i, place - i)).append(*next++);
        i = place + 2;
    }
    return out;
}

std::string zeroPadded(unsigned long long value, std::size_t width) {
    std::string digits;
    // The body runs before the test so that 0 still gives one digit. Width only pads: 7 at width 2
    // gives "07", 123 stays "123".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace installer
