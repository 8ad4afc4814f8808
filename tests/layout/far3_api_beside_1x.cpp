// Compiled, never run: the 3.x declarations in a namespace of their own next
// to the 1.x ones, as the stand-in host includes them.
#include "api/far_api.h"
#define FAR3_API_NAMESPACE far3
#include "api/far3_api.h"

static_assert(FMSG_LEFTALIGN == 0x10 && far3::FMSG_LEFTALIGN == 0x8, "the two left-alignment flags");
static_assert(sizeof(PluginStartupInfo) != sizeof(far3::PluginStartupInfo), "two startup records");
