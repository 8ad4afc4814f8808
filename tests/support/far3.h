// The 3.x interface as the tests see it: in namespace far3, so that a test
// may drive the 1.x build beside it.
#pragma once

#ifndef FAR3_API_NAMESPACE
#define FAR3_API_NAMESPACE far3
#endif
#include "api/far3_api.h"
