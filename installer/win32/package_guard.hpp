// The package's check of itself at start-up, beside the windows: a damaged package shows the
// error box and ends the program before anything is written.
#pragma once

namespace win {

// Starts checking every resource of the program against its recorded digest, on a thread of
// its own so that a large package does not hold the window back. When it finds damage, the
// error box (in the texts of languageItem's variant) comes at once, and the program ends.
// Called on the thread of the windows.
void startPackageCheck(int languageItem);

// Returns once the check has found the package intact; for a damaged package it shows the box
// and ends the program instead. Whatever writes (Next, the folder chooser) calls it first.
void awaitIntactPackage();

}  // namespace win
