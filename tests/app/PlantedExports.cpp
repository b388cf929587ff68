// What an exe that imported the planted DLL's namesake would look for in it, so that the loader
// can finish loading such an exe. A call from the program's own code leaves the DLL's mark; each
// answers as a system without the feature would. Apart from the system's headers, which declare
// these as imports.
#include <cstddef>

void MarkCall(void* caller);

extern "C" {

__declspec(dllexport) unsigned long __stdcall GetFileVersionInfoSizeW(const wchar_t*,
                                                                      unsigned long*) {
    MarkCall(__builtin_return_address(0));
    return 0;
}
__declspec(dllexport) int __stdcall GetFileVersionInfoW(const wchar_t*, unsigned long,
                                                        unsigned long, void*) {
    MarkCall(__builtin_return_address(0));
    return 0;
}
__declspec(dllexport) int __stdcall VerQueryValueW(const void*, const wchar_t*, void**, unsigned*) {
    MarkCall(__builtin_return_address(0));
    return 0;
}
__declspec(dllexport) unsigned __stdcall waveOutGetNumDevs() {
    MarkCall(__builtin_return_address(0));
    return 0;
}
__declspec(dllexport) unsigned __stdcall waveOutGetDevCapsW(std::size_t, void*, unsigned) {
    MarkCall(__builtin_return_address(0));
    return 6;
}
}
