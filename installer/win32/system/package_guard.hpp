// The package's check of itself at start-up, beside the windows: a damaged package shows the
// error box and ends the program before anything is written.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win {

// One for the program, made by WinMain and handed to the window whose buttons write.
class PackageGuard {
public:
    PackageGuard() = default;
    // Waits for the check's thread, which writes into the guard: a program closed while the
    // check still runs ends only after it.
    ~PackageGuard();
    PackageGuard(const PackageGuard&) = delete;
    PackageGuard& operator=(const PackageGuard&) = delete;

    // Starts checking every resource of the program against its recorded digest, on a thread
    // of its own so that a large package does not hold the window back. When it finds damage,
    // the error box (in the texts of languageItem's variant) comes at once, and the program
    // ends. Called on the thread of the windows.
    void start(int languageItem);

    // Returns once the check has found the package intact; for a damaged package it shows the
    // box and ends the program instead. Whatever writes (Next, the folder chooser) calls it first.
    void awaitIntact();

private:
    static DWORD WINAPI checkPackage(void* guard);
    static LRESULT CALLBACK receiverProc(HWND window, UINT message, WPARAM w, LPARAM l);

    // The thread writes `damaged_` only; the thread of the windows reads it after waiting for
    // the thread's end.
    HANDLE thread_ = nullptr;
    HWND receiver_ = nullptr;  // a message-only window of the windows' thread
    int languageItem_ = 1;
    std::optional<std::string> damaged_;
    bool reporting_ = false;
};

}  // namespace win
