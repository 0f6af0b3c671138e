# Cross build for 64-bit x86 Windows with Debian's mingw-w64 (win32 thread model): the twin of
# the Windows tree that the Wine tests run where 32-bit x86 code cannot run.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
