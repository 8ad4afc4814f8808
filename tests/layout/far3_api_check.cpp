// Compiled, never run: the 3.x declarations hold their static asserts on the
// architecture of the build tree, on their own and in a namespace beside the
// 1.x declarations, as the stand-in host includes them.
#include "api/far3_api.h"

static_assert(FMSG_LEFTALIGN == 0x8, "left alignment moved in 3.x");
static_assert(DIF_FOCUS == 0x200000000ULL, "focus is a flag above 32 bits");
