// How a host calls Halvery's lookups: GCC's regparm(3), the code in EAX, the SourceKind address
// in EDX and the text buffer in ECX, the caller cleaning up. That is 32-bit x86 only; the
// 64-bit twin of the test programs passes the same three arguments by the x86-64 convention.
#pragma once

#if defined(__i386__)
#define HALVERY_CALL __attribute__((regparm(3)))
#else
#define HALVERY_CALL
#endif
