// The error of a damaged package: its message in a variant's language, and the exit code.
#pragma once

#include <string>

#include "messages.hpp"

namespace installer {

// The error box (under the platform's error title) names the damaged file.
std::string damagedPackageMessage(installer::Language language, const std::string& fileName);

// The exit code of a program that refused its damaged package.
inline constexpr int kDamagedPackageExitCode = 3;

}  // namespace installer
