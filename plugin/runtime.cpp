// The two memory routines the compiler calls on its own (record copies,
// zeroed arrays). The DLL links no C runtime, so that it loads on any
// Windows with nothing but the system's own DLLs, and loads fast.
#include <stddef.h>

extern "C" void *memcpy(void *to, const void *from, size_t size)
{
    unsigned char *out = static_cast<unsigned char *>(to);
    const unsigned char *in = static_cast<const unsigned char *>(from);
    while (size--)
        *out++ = *in++;
    return to;
}

extern "C" void *memset(void *to, int value, size_t size)
{
    unsigned char *out = static_cast<unsigned char *>(to);
    while (size--)
        *out++ = static_cast<unsigned char>(value);
    return to;
}
