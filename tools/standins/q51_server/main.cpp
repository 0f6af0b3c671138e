// Q51_server.exe stand-in: the package only has to carry and install a working program
// under this name, so it says what it is and ends.
#include <windows.h>

int main() {
    static const char line[] = "Q51 server (stand-in): nothing to serve\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, sizeof line - 1, &written, nullptr);
    return 0;
}
