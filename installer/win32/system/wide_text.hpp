// UTF-8 inside the program, UTF-16 at the wide Windows API: the one conversion each way.
#pragma once

#include <string>
#include <string_view>

namespace win {

std::wstring wide(std::string_view utf8Text);
std::string utf8(std::wstring_view text);

}  // namespace win
