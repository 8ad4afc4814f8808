// The tests' main: the process's file functions in the OEM code page before
// anything runs, as the host switches them at its start, so that every name
// a test hands the plugin means what it means to the plugin in the host.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
#ifdef _WIN32
    SetFileApisToOEM();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
