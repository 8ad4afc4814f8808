/*
 * Copies byte by byte and stops at toSize, so a longer host record is cut short.
 */
#include "host_record.h"

void CopyHostRecord(void *to, size_t toSize, const void *from, size_t fromSize)
{
    unsigned char *out = static_cast<unsigned char *>(to);
    const unsigned char *in = static_cast<const unsigned char *>(from);
    for (size_t i = 0; i < toSize; ++i)
        out[i] = i < fromSize ? in[i] : 0;
}
