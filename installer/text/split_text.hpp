// Cutting a text at a separator, every part kept, empty ones too: the lines of the files the
// installer writes for itself, and their fields.
#pragma once

#include <string_view>
#include <vector>

namespace installer {

std::vector<std::string_view> splitText(std::string_view text, char separator);

}  // namespace installer
