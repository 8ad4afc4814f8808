// Syncing a written file before it takes the place of config.ini: a file
// on disk syncs; what no disk holds, or no open file, is refused with the
// system's reason, so that the old file stays.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "ports/posix/file_sync.h"

TEST(FileSync, WrittenFileReachesTheDisk)
{
    std::string name = testing::TempDir() + "file_sync.XXXXXX";
    int file = mkstemp(&name[0]);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "x", 1), 1);
    EXPECT_TRUE(SyncFileToDisk(file));
    close(file);
    unlink(name.c_str());
}

TEST(FileSync, WhatNoDiskHoldsIsRefused)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    errno = 0;
    EXPECT_FALSE(SyncFileToDisk(ends[1]));
    EXPECT_EQ(errno, EINVAL);
    close(ends[0]);
    close(ends[1]);

    int closed = open("/dev/null", O_RDONLY);
    ASSERT_GE(closed, 0);
    close(closed);
    errno = 0;
    EXPECT_FALSE(SyncFileToDisk(closed));
    EXPECT_EQ(errno, EBADF);
}
