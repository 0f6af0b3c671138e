// Where a run writes what it does, step by step, for the administrator who reads it afterwards.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ports.hpp"

namespace installer {

class RunLog {
public:
    virtual ~RunLog() = default;
    // One line of plain text, UTF-8; the log adds the time. A log that cannot be written loses
    // the line and nothing else: the installation never stops for it.
    virtual void line(std::string_view text) = 0;
    // Where the log is, for the memo; "" when there is none.
    virtual std::string path() const = 0;
    // One line from a "{}" pattern, as the message texts are formed: one call where a chain of
    // concatenations would be code of its own at every line of the log.
    void note(std::string_view pattern, std::initializer_list<std::string_view> arguments);
};

// A log that keeps nothing, for runs nobody reads afterwards.
class NoLog : public RunLog {
public:
    void line(std::string_view) override {}
    std::string path() const override { return {}; }
};

// A log held in memory until it is known whether anyone needs it: the lines go to another log
// when that is so, stamped then.
class KeptLines : public RunLog {
public:
    void line(std::string_view text) override { lines_.emplace_back(text); }
    std::string path() const override { return {}; }
    void copyTo(RunLog& log) const {
        for (const std::string& l : lines_) log.line(l);
    }

private:
    std::vector<std::string> lines_;
};

// "error N: text", the code before the text, as every system error is written to the log.
std::string describe(const SystemError& error);

}  // namespace installer
