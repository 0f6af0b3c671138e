// One setup at a time on the machine: a named mutex that every session sees, held while this
// program runs.
#pragma once

#include <windows.h>

namespace win {

// Made by WinMain before any window; the mutex goes with the object (and with the process,
// however it ends, so a setup that was killed never blocks the next).
class SingleRun {
public:
    SingleRun();
    ~SingleRun();
    SingleRun(const SingleRun&) = delete;
    SingleRun& operator=(const SingleRun&) = delete;

    // False when another setup, of this user or of another session, holds the mutex.
    bool alone() const { return alone_; }
    // True when this token could not create the mutex where every session sees it: then only
    // setups of this session count.
    bool sessionOnly() const { return sessionOnly_; }

private:
    HANDLE mutex_ = nullptr;
    bool alone_ = true;
    bool sessionOnly_ = false;
};

}  // namespace win
