// The error of a damaged package: its message in a variant's language; the exit codes of a setup
// that ends before it writes anything.
#pragma once

#include <string>

#include "messages.hpp"

namespace installer {

// The error box (under the platform's error title) names the damaged file.
std::string damagedPackageMessage(installer::Language language, const std::string& fileName);

// The exit code of a program that refused its damaged package.
inline constexpr int kDamagedPackageExitCode = 3;
// The exit code of a setup started while another runs on the machine (its box said so).
inline constexpr int kAlreadyRunningExitCode = 4;

}  // namespace installer
