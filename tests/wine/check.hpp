// A minimal test runner for the Windows test programs: the mingw win32 thread model cannot
// build GoogleTest. Tests register themselves; main runs them and prints the tally.
#pragma once

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace check {

struct Test {
    const char* name;
    std::function<void()> body;
};

inline std::vector<Test>& registry() {
    static std::vector<Test> tests;
    return tests;
}
inline int& failures() {
    static int count = 0;
    return count;
}
inline const char*& current() {
    static const char* name = "";
    return name;
}

struct Register {
    Register(const char* name, std::function<void()> body) { registry().push_back({name, std::move(body)}); }
};

inline void fail(const char* file, int line, const std::string& what) {
    ++failures();
    std::printf("  FAIL %s (%s:%d): %s\n", current(), file, line, what.c_str());
}

template <typename A, typename B>
void equal(const A& a, const B& b, const char* as, const char* bs, const char* file, int line) {
    if (a == b) return;
    std::ostringstream m;
    m << as << " == " << bs;
    if constexpr (requires(std::ostream& o) { o << a << b; }) m << "\n    left:  " << a << "\n    right: " << b;
    fail(file, line, m.str());
}

// Runs every test; the exit code is the number of failed tests (0: all passed).
inline int runAll() {
    int failedTests = 0;
    for (const Test& t : registry()) {
        current() = t.name;
        const int before = failures();
        t.body();
        const bool ok = failures() == before;
        failedTests += !ok;
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", t.name);
    }
    std::printf("%d passed, %d failed\n", int(registry().size()) - failedTests, failedTests);
    return failedTests;
}

}  // namespace check

#define CHECK_CONCAT2(a, b) a##b
#define CHECK_CONCAT(a, b) CHECK_CONCAT2(a, b)
#define TEST_CASE(name)                                                          \
    static void name();                                                          \
    static check::Register CHECK_CONCAT(register_, name)(#name, name);           \
    static void name()
#define CHECK(cond) ((cond) ? void() : check::fail(__FILE__, __LINE__, #cond))
#define CHECK_EQ(a, b) check::equal((a), (b), #a, #b, __FILE__, __LINE__)
#define REQUIRE(cond)                                      \
    do {                                                   \
        if (!(cond)) {                                     \
            check::fail(__FILE__, __LINE__, #cond);        \
            return;                                        \
        }                                                  \
    } while (0)
