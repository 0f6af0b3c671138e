// What each SourceKind tells the host about an event's source, for people reading the catalogue.
#pragma once

#include <cstdint>

namespace eventinfo {

struct SourceKindName {
    std::uint16_t kind;
    const char* refersTo;
};

inline constexpr SourceKindName kSourceKinds[] = {
    {0, "nothing: the text stands alone"},
    {1, "partition and a numbered object (main board, zone, module or keypad)"},
    {2, "partition and user"},
    {3, "expansion module and user"},
    {4, "numbered object alone (main board, zone, module or keypad)"},
    {5, "partition alone"},
    {6, "keypad and user"},
    {7, "user alone"},
    {8, "card reader (module and head A or B)"},
    {9, "telephone list entry"},
    {10, "telephone relay and its output"},
    {11, "partition and communication bus or module"},
    {12, "partition and power output"},
    {13, "partition and door"},
    {30, "network connection"},
    {31, "IP address carried by the event"},
    {32, "partition and wireless device"},
};

inline const char* sourceKindMeaning(std::uint16_t kind) {
    for (const SourceKindName& k : kSourceKinds)
        if (k.kind == kind) return k.refersTo;
    return "undefined";
}

}  // namespace eventinfo
