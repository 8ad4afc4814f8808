// The 3.x declarations as the host uses them: in a namespace of their own,
// since the 32-bit host also speaks the 1.x interface, whose records share
// their names.
#pragma once

#define FAR3_API_NAMESPACE far3
#include "api/far3_api.h"
