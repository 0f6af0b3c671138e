// setup.exe: the installer program. The main window comes next; until then the program only
// carries the payload.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
