// value_probe.dll: the system loads it into the program under test for uidriver's in-context
// WinEvent hook. There, in the program's own thread and at the moment a control announces that
// its value changed, it reads that value through MSAA, as a screen reader's in-process helper
// does (the program may be too busy to answer another process then, copying files, say), and
// appends it to the section the driver made.
#include <windows.h>
#include <oleacc.h>

#include "value_probe.hpp"

namespace {

void record(const char* text, int length) {
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, uidriver::kValueProbeSection);
    if (!mapping) return;
    if (auto* section = static_cast<uidriver::ValueProbeSection*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0))) {
        const LONG at = InterlockedExchangeAdd(&section->used, length + 1);
        if (at >= 0 && at + length + 1 <= LONG(sizeof section->values)) {
            CopyMemory(section->values + at, text, DWORD(length));
            section->values[at + length] = '\n';
        }
        UnmapViewOfFile(section);
    }
    CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) void CALLBACK valueChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object,
                                                            LONG child, DWORD, DWORD) {
    if (event != EVENT_OBJECT_VALUECHANGE) return;
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (FAILED(AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &accessible, &id)) || !accessible) {
        record("(no object)", 11);
        return;
    }
    BSTR value = nullptr;
    if (accessible->get_accValue(id, &value) == S_OK && value) {
        char text[256];
        const int length = WideCharToMultiByte(CP_UTF8, 0, value, int(SysStringLen(value)), text, sizeof text, nullptr, nullptr);
        record(text, length);
        SysFreeString(value);
    } else {
        record("(no value)", 10);
    }
    accessible->Release();
    VariantClear(&id);
}
