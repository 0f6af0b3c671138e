// What a fuzz target asserts: a broken promise of the reader stops the run with its reason, in
// every build (assert would vanish where NDEBUG is set).
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition) ((condition) ? void(0) : fuzzcheck::broken(#condition, __FILE__, __LINE__))

namespace fuzzcheck {

[[noreturn]] inline void broken(const char* promise, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
    std::abort();
}

}  // namespace fuzzcheck
