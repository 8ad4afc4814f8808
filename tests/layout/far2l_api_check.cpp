// Compiled, never run: the far2l declarations hold their static asserts on
// the native architecture and, with -m32, on i386; and the values that moved
// between the generations are the 2.x ones.
#include "api/far2l_api.h"

using namespace far2l_api;

static_assert(FMSG_LEFTALIGN == 0x10 && FMSG_ALLINONE == 0x20, "the 1.x message flags");
static_assert(FCTL_GETPANELDIR == 25 && FCTL_GETPANELITEM == 22, "the 2.x panel commands");
static_assert(DIF_HISTORY == 0x40000 && DIF_USELASTHISTORY == 0x200000 && DIF_GROUP == 0x400,
              "the item flags every generation shares");
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4, "DWORD and LONG are 32 bits");
static_assert(FarMinimumVersion == 0x00020006, "far2l 2.6");
