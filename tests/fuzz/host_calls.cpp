// The host's services that the targets' objects name but never reach on
// the paths fuzzed (the panel's folder is the target's own input, and a
// refusal is its return value): a call ends the run.
#include "fuzz_support.h"
#include "module/host_port.h"

PanelFolder GetPanelFolder(TCHAR (&)[MAX_PATH])
{
    FUZZ_REQUIRE(!"the panel is asked");
    return NoPanelFolder;
}

void ShowFailure(const CommandFailure &)
{
    FUZZ_REQUIRE(!"a failure is shown");
}
