// The run's log: a UTF-8 text file in the temporary folder of the user who runs setup, one per
// program run, named with the date and a number so that no run overwrites another's.
#pragma once

#include <windows.h>

#include <string>

#include "run_log.hpp"

namespace win {

class FileLog : public installer::RunLog {
public:
    // Opens a new log, NAME-DATE-N.log; without one, lines are dropped.
    explicit FileLog(std::string_view name = "HolmarSetup");
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;
    ~FileLog() override;

    void line(std::string_view text) override;
    std::string path() const override { return path_; }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::string path_;
};

}  // namespace win
