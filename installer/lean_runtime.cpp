// The parts of the C++ run-time that setup.exe replaces, so that it carries no exception machinery.
//
// The installer is built without exceptions: the only errors the C++ library would still raise
// are its own, out of memory (operator new, bad_alloc) and a length or range beyond what a
// container holds. In this one-window program none of them can be recovered from: there is no
// operation to give up and retry, only the window that needs memory to go on. So each ends the
// program at once through the system's fatal-error box. Without them the library brings in none
// of its throw helpers, the personality routine, the DWARF unwinder and the exceptions' thread-
// local storage (together some 50 KB), nor the object that also carries a second,
// reference-counted string implementation.
//
// The default terminate handler prints the demangled type of an uncaught exception, which
// links the whole demangler into the program; the installer has no console to print to.
#include <windows.h>

#include <cstdlib>
#include <iterator>
#include <new>

#include "messages.hpp"

namespace {

// The text goes to the wide API through a buffer on the stack: with the memory gone, no
// string may be made on the way.
[[noreturn]] void endProgram(installer::MessageId what) {
    wchar_t text[128];
    if (!MultiByteToWideChar(CP_UTF8, 0, installer::platformText(what), -1, text, int(std::size(text)))) text[0] = 0;
    FatalAppExitW(0, text);
    std::abort();  // not reached: FatalAppExit ends the process
}

[[noreturn]] void outOfMemory() { endProgram(installer::MessageId::OutOfMemory); }
[[noreturn]] void internalError() { endProgram(installer::MessageId::InternalError); }

void* allocate(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    outOfMemory();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
[[noreturn]] void __throw_bad_alloc() { outOfMemory(); }
[[noreturn]] void __throw_bad_array_new_length() { outOfMemory(); }
[[noreturn]] void __throw_bad_cast() { internalError(); }
[[noreturn]] void __throw_bad_typeid() { internalError(); }
[[noreturn]] void __throw_bad_exception() { internalError(); }
[[noreturn]] void __throw_bad_function_call() { internalError(); }
[[noreturn]] void __throw_logic_error(const char*) { internalError(); }
[[noreturn]] void __throw_range_error(const char*) { internalError(); }
[[noreturn]] void __throw_domain_error(const char*) { internalError(); }
[[noreturn]] void __throw_length_error(const char*) { internalError(); }
[[noreturn]] void __throw_out_of_range(const char*) { internalError(); }
[[noreturn]] void __throw_runtime_error(const char*) { internalError(); }
[[noreturn]] void __throw_overflow_error(const char*) { internalError(); }
[[noreturn]] void __throw_underflow_error(const char*) { internalError(); }
[[noreturn]] void __throw_invalid_argument(const char*) { internalError(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { internalError(); }
}  // namespace std
