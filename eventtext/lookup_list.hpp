// The fourteen exported lookups, once: X(name, ordinal, event class, direction).
// "ZdarzK" answers a new event, "ZdaRe" a restore; then the class in three binary digits.
// Classes 0 and 1 share the class-0 pair; there is no class 1 table. Read by the DLL's
// source, by Komunikaty's description of the lookups, and by the build's check of Halvery.def.
// In the order the DLL defines them, class by class, which is the order of their code in the
// built library: the ordinals count down from the first.
#pragma once

#define HALVERY_LOOKUPS(X)      \
    X(ZdarzK000, 14, 0, kNew)    \
    X(ZdaRe000, 13, 0, kRestore) \
    X(ZdarzK010, 12, 2, kNew)    \
    X(ZdaRe010, 11, 2, kRestore) \
    X(ZdarzK011, 10, 3, kNew)    \
    X(ZdaRe011, 9, 3, kRestore)  \
    X(ZdarzK100, 8, 4, kNew)     \
    X(ZdaRe100, 7, 4, kRestore)  \
    X(ZdarzK101, 6, 5, kNew)     \
    X(ZdaRe101, 5, 5, kRestore)  \
    X(ZdarzK110, 4, 6, kNew)     \
    X(ZdaRe110, 3, 6, kRestore)  \
    X(ZdarzK111, 2, 7, kNew)     \
    X(ZdaRe111, 1, 7, kRestore)
