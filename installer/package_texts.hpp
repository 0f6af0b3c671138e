// The error of a damaged package in the two variants (item 0 Polish, item 1 Czech), UTF-8.
#pragma once

#include <string>

namespace package {

// The error box (under the platform's error title, as the folder error's) names the damaged
// file. Its message for the variant of a language item, naming the damaged file; the Czech
// variant's (English) for an item without a variant of its own.
std::string damagedPackageMessage(int languageItem, const std::string& fileName);

// The exit code of a program that refused its damaged package.
inline constexpr int kDamagedPackageExitCode = 3;

}  // namespace package
