// The entry a folder lists for a file the system found. A file system that
// ignores case or normalizes names finds Foo.h by foo.h and lists only
// Foo.h; here that is the status of Foo.h asked for under the name foo.h.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ports/posix/listed_name.h"

class ListedName : public testing::Test {
protected:
    void SetUp() override
    {
        folder = testing::TempDir() + "listed_name.XXXXXX";
        ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    }
    void TearDown() override
    {
        for (const char *name : {"Foo.h", "foo.h", "Bar.h"})
            unlink((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    }
    void Make(const char *name)
    {
        FILE *file = fopen((folder + "/" + name).c_str(), "w");
        ASSERT_NE(file, nullptr);
        fclose(file);
    }
    PathStatus StatusOf(const char *name)
    {
        PathStatus status = {};
        EXPECT_TRUE(ReadPathStatus((folder + "/" + name).c_str(), &status)) << name;
        return status;
    }
    std::string folder;
    char listed[NAME_MAX + 1] = "untouched";
};

struct ListedCase {
    const char *what;
    std::vector<const char *> files, links;  // links: a second name of Foo.h
    const char *asked, *statusOf;
    const char *listed;  // null: none found
};

class ListedNameCases : public ListedName, public testing::WithParamInterface<ListedCase> {};

TEST_P(ListedNameCases, IsTheEntryOfTheFileFound)
{
    const ListedCase &c = GetParam();
    for (const char *name : c.files)
        Make(name);
    for (const char *name : c.links)
        ASSERT_EQ(link((folder + "/Foo.h").c_str(), (folder + "/" + name).c_str()), 0);
    PathStatus file = StatusOf(c.statusOf);
    bool found = ListedEntryOf(folder.c_str(), c.asked, file, listed);
    EXPECT_EQ(found, c.listed != nullptr);
    EXPECT_STREQ(listed, c.listed ? c.listed : "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ListedNameCases,
    testing::Values(ListedCase{"ListedAsAsked", {"Foo.h", "Bar.h"}, {}, "Foo.h", "Foo.h", "Foo.h"},
                    ListedCase{"FoundByAnotherSpelling", {"Foo.h", "Bar.h"}, {}, "foo.h", "Foo.h",
                               "Foo.h"},
                    // Two links of one file: the one asked for is the one meant.
                    ListedCase{"OtherLinkListedToo", {"Foo.h"}, {"foo.h"}, "foo.h", "Foo.h", "foo.h"}),
    [](const testing::TestParamInfo<ListedCase> &info) { return std::string(info.param.what); });

// A file of another folder, or a folder that cannot be read: no entry.
TEST_F(ListedName, FileOfAnotherFolderOrNoFolderFindsNone)
{
    Make("Foo.h");
    PathStatus foo = StatusOf("Foo.h");
    std::string other = folder + "-other";
    ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
    FILE *bar = fopen((other + "/Bar.h").c_str(), "w");
    ASSERT_NE(bar, nullptr);
    fclose(bar);
    EXPECT_FALSE(ListedEntryOf(other.c_str(), "foo.h", foo, listed));
    unlink((other + "/Bar.h").c_str());
    rmdir(other.c_str());
    EXPECT_FALSE(ListedEntryOf((folder + "/missing").c_str(), "Foo.h", foo, listed));
    EXPECT_STREQ(listed, "untouched");
}
