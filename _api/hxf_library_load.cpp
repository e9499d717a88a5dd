// The library-load hook of Windows: the plug-in sets nothing up when it is loaded or unloaded,
// or when a thread starts or ends, so every call reports success.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
